// Feeds arbitrary text to the configuration records through the game's own reader. The input's
// first line names the record ("snake_config", ...), the rest is its file; the record loads or is
// refused with a ConfigError naming the file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/config/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

namespace {

/// A private assets root holding only Config/, so the reader runs as in the game, from a file.
struct ConfigRoot {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("loopsnake-config-fuzz-" + std::to_string(::getpid()));
    ConfigRoot() { std::filesystem::create_directories(dir / "Config"); }
    ~ConfigRoot() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const std::filesystem::path& Root() {
    static const ConfigRoot root;
    return root.dir;
}

template <typename T>
void Read(ConfigManager& configs, const std::string& name) {
    try {
        configs.GetConfig<T>(name);
    } catch (const ConfigError& e) {
        fuzzing::Check(fuzzing::IsOneLineNaming(e.what(), "Config/" + name + ".json"),
                       "an error is one line naming the record's file");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    engine::Log::Reset();
    const auto [first, text] = fuzzing::SplitFirstLine({reinterpret_cast<const char*>(data), size});
    const std::string name(first);
    using Reader = void (*)(ConfigManager&, const std::string&);
    const struct {
        const char* name;
        Reader read;
    } records[] = {
        {"snake_config", &Read<SnakeConfig>},
        {"ui_list_data", &Read<UIConfigData>},
        {"game_config", &Read<GameConfig>},
        {"default_thunder_config", &Read<ThunderConfig>},
        {"AccordTimeConfig", &Read<AccordTimeConfig>},
        {"TriggerWinConfig", &Read<TriggerWinConfig>},
    };
    for (const auto& r : records) {
        if (name != r.name) continue;
        std::ofstream(Root() / "Config" / (name + ".json"), std::ios::binary | std::ios::trunc) << text;
        engine::Context context;
        engine::Resources::SetRoot(Root());
        r.read(context.Service<ConfigManager>(), name);
    }
    return 0;
}
