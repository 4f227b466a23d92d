#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/AccordTimeConfig.h"
#include "core/config/GameConfig.h"
#include "core/config/SnakeConfig.h"
#include "core/config/ThunderConfig.h"
#include "core/config/TriggerWinConfig.h"
#include "core/config/UIConfigData.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonText.h"

namespace NorkCore {
class GameApplicationConfig;
}

/// A configuration record that exists but cannot be read; the message names the file and line.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Loads the configuration records once at startup and hands out the shared instances.
class ConfigManager {
public:
    static ConfigManager& GetInstance();

    /// Loads every record from "Config/". A record that is missing keeps its initial values and
    /// logs an error; a record that cannot be read throws ConfigError naming the file and line.
    void Init();
    /// Loads every record as Init does, but goes on past a problem and returns each one, a
    /// missing record included (startup refuses to run without one). Records that read are kept.
    std::vector<std::string> Check();

    /// Loads the record of type T at "Config/" + name (initial values when the file is missing).
    template <typename T>
    std::shared_ptr<T> GetConfig(const std::string& name) {
        auto record = std::make_shared<T>();
        std::string source;
        auto json = ReadJson(name, source);
        if (!json) return record;
        try {
            record->Read(engine::FieldReader(*json, source, name));
        } catch (const engine::TemplateError& e) {
            throw ConfigError(e.what());
        } catch (const nlohmann::json::exception& e) {
            throw ConfigError(source + ": " + engine::JsonText::Reason(e));
        }
        return record;
    }

    SnakeConfig& GetSnakeConfig() { return *_snakeConfig; }
    GameConfig& GetGameConfig() { return *_gameConfig; }
    ThunderConfig& GetDefaultThunderConfig() { return *_defaultThunderConfig; }
    AccordTimeConfig& GetAccordTimeConfig() { return *_accordTimeConfig; }
    TriggerWinConfig& GetTriggerWinConfig() { return *_triggerWinConfig; }
    UiResourceTable GetUiResourceItemDatas() const { return _uiConfig->GetUiResourceItemDatas(); }
    bool IsInited() const { return _inited; }

    /// The framework configuration built from the records: camera, the five UI layers, UI panels.
    std::shared_ptr<NorkCore::GameApplicationConfig> CreateApplicationData() const;

private:
    /// Loads each record in turn; `onMissing` and `onBroken` receive the problem of a record
    /// that is missing or cannot be read (which keeps its previous values).
    void Load(const std::function<void(std::string)>& onMissing,
              const std::function<void(std::string)>& onBroken);

    /// The parsed "Config/" + name, or nothing (logged) when the file is missing; throws
    /// ConfigError for text that is not a JSON object. `source` receives the file's name.
    static std::optional<nlohmann::json> ReadJson(const std::string& name, std::string& source);

    std::shared_ptr<SnakeConfig> _snakeConfig = std::make_shared<SnakeConfig>();
    std::shared_ptr<UIConfigData> _uiConfig = std::make_shared<UIConfigData>();
    std::shared_ptr<GameConfig> _gameConfig = std::make_shared<GameConfig>();
    std::shared_ptr<ThunderConfig> _defaultThunderConfig = std::make_shared<ThunderConfig>();
    std::shared_ptr<AccordTimeConfig> _accordTimeConfig = std::make_shared<AccordTimeConfig>();
    std::shared_ptr<TriggerWinConfig> _triggerWinConfig = std::make_shared<TriggerWinConfig>();
    bool _inited = false;
};
