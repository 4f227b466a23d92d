#include "GameMain.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "AutoplayRunner.h"
#include "CommandLine.h"
#include "GameRunner.h"
#include "core/validate/DataValidator.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/MainLoop.h"

namespace loopsnake {

int GameMain(int argc, char** argv) {
    auto parsed = ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::FILE* out = exit->code == 0 ? stdout : stderr;
        std::fprintf(out, "%s\n", exit->text.c_str());
        return exit->code;
    }
    GameOptions options = std::get<GameOptions>(std::move(parsed));
    if (options.validateData) {
        engine::Log::SetQuiet(true);
        engine::Log::SetEnabled(false);
        auto root = options.assetsDir.empty() ? engine::Resources::DefaultRoot()
                                              : std::filesystem::path(options.assetsDir);
        return DataValidator::Run(root, std::cout);
    }
    if (options.autoplay) return AutoplayRunner(std::move(options)).Run();
    if constexpr (engine::MainLoop::kReturnsEarly) {
        // The page's frame loop outlives this call: the runner stays for the life of the page.
        return (new GameRunner(std::move(options)))->Run();
    }
    GameRunner runner(std::move(options));
    return runner.Run();
}

}  // namespace loopsnake
