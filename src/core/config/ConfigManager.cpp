#include "core/config/ConfigManager.h"

#include <fmt/format.h>

#include "engine/assets/JsonErrorLocation.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

ConfigManager& ConfigManager::GetInstance() {
    return engine::Context::Current().Service<ConfigManager>();
}

std::optional<nlohmann::json> ConfigManager::ReadJson(const std::string& name, std::string& source) {
    const std::string path = "Config/" + name;
    source = path + ".json";
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("configuration record {} is missing; using its initial values", source);
        return std::nullopt;
    }
    try {
        auto json = nlohmann::json::parse(*text);
        if (!json.is_object()) throw ConfigError(fmt::format("{}:1: expected a JSON object", source));
        return json;
    } catch (const nlohmann::json::parse_error& e) {
        const int line = engine::JsonErrorLocation::Of(e, *text).line;
        std::string what = e.what();
        auto colon = what.rfind(": ");
        throw ConfigError(fmt::format("{}:{}: {}", source, line,
                                      colon == std::string::npos ? what : what.substr(colon + 2)));
    }
}

void ConfigManager::Init() {
    // Assigned in place: whoever already holds a record keeps seeing the live one.
    *_snakeConfig = *GetConfig<SnakeConfig>("snake_config");
    *_uiConfig = *GetConfig<UIConfigData>("ui_list_data");
    *_gameConfig = *GetConfig<GameConfig>("game_config");
    *_defaultThunderConfig = *GetConfig<ThunderConfig>("default_thunder_config");
    *_accordTimeConfig = *GetConfig<AccordTimeConfig>("AccordTimeConfig");
    *_triggerWinConfig = *GetConfig<TriggerWinConfig>("TriggerWinConfig");
    _inited = true;
}
