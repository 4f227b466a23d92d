/*
 * Fills the six shared configuration records from JSON text. Load walks them in a fixed order and
 * has GetConfig parse each into a fresh object, which is then copied over the shared one. Init and
 * Check differ in the callbacks they hand to Load: Init logs a missing record and throws at the
 * first broken one, while Check collects both kinds and carries on.
 */
#include "core/config/ConfigManager.h"

#include <fmt/format.h>

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

ConfigManager& ConfigManager::GetInstance() {
    return engine::Context::Current().Service<ConfigManager>();
}

// The extension goes into `source` for messages, while the load itself uses the bare path.
// `source` is set before anything can fail, so each error can name the file.
std::optional<nlohmann::json> ConfigManager::ReadJson(const std::string& name, std::string& source) {
    const std::string path = "Config/" + name;
    source = path + ".json";
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("configuration record {} is missing; using its initial values", source);
        return std::nullopt;
    }
    std::string why;
    auto json = engine::JsonText::Parse(*text, source, &why);
    if (!json) throw ConfigError(why);
    if (!json->is_object()) throw ConfigError(fmt::format("{}:1: expected a JSON object", source));
    return json;
}

void ConfigManager::Load(const std::function<void(std::string)>& onMissing,
                         const std::function<void(std::string)>& onBroken) {
    // Assigned in place: whoever already holds a record keeps seeing the live one.
    auto one = [&](auto& held, const char* name) {
        using Record = std::decay_t<decltype(*held)>;
        // Tested here although ReadJson tests it too: GetConfig answers a missing file with a
        // default record, and copying that would overwrite the values already held.
        if (!engine::Resources::LoadText(std::string("Config/") + name)) {
            onMissing(fmt::format("Config/{}.json: the configuration record is missing", name));
            return;
        }
        // The copy happens after a complete read, so a record that fails halfway leaves the held
        // values as they were.
        try {
            *held = *GetConfig<Record>(name);
        } catch (const ConfigError& e) {
            onBroken(e.what());
        }
    };
    one(_snakeConfig, "snake_config");
    one(_uiConfig, "ui_list_data");
    one(_gameConfig, "game_config");
    one(_defaultThunderConfig, "default_thunder_config");
    one(_accordTimeConfig, "AccordTimeConfig");
    one(_triggerWinConfig, "TriggerWinConfig");
}

void ConfigManager::Init() {
    Load([](const std::string& missing) { engine::Log::Error("{}; using its initial values", missing); },
         [](std::string broken) { throw ConfigError(std::move(broken)); });
    _inited = true;
}

std::vector<std::string> ConfigManager::Check() {
    std::vector<std::string> problems;
    auto add = [&](std::string problem) { problems.push_back(std::move(problem)); };
    Load(add, add);
    _inited = true;
    return problems;
}
