#include "GameMain.h"

#include <cstdio>
#include <cstdlib>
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
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LOOPSNAKE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LOOPSNAKE_LEAK_CHECKED 1
#endif

/// Whether a run may end without tearing the game down. Everything that must reach disk has by
/// the time the runner returns (the profile and the analytics log are written as they change, the
/// recording, the dump and the screenshot when the run finishes), and the OS takes back the
/// memory, the window and the audio device faster than the scene's teardown. Debug builds and
/// leak-checked ones tear down, so that teardown stays correct.
#if defined(NDEBUG) && !defined(LOOPSNAKE_LEAK_CHECKED)
constexpr bool kOsTearsDown = true;
#else
constexpr bool kOsTearsDown = false;
#endif

/// Ends the process with `code` once standard output and error are out.
[[noreturn]] void EndProcess(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace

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
    if (options.autoplay) {
        AutoplayRunner autoplay(std::move(options));
        const int code = autoplay.Run();
        if constexpr (kOsTearsDown) EndProcess(code);
        return code;
    }
    if constexpr (engine::MainLoop::kReturnsEarly) {
        // The page's frame loop outlives this call: the runner stays for the life of the page.
        return (new GameRunner(std::move(options)))->Run();
    }
    GameRunner runner(std::move(options));
    const int code = runner.Run();
    if constexpr (kOsTearsDown) EndProcess(code);
    return code;
}

}  // namespace loopsnake
