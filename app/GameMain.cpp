#include "GameMain.h"

#include <cstdio>

#include "CommandLine.h"
#include "GameRunner.h"

namespace loopsnake {

int GameMain(int argc, char** argv) {
    auto parsed = ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::FILE* out = exit->code == 0 ? stdout : stderr;
        std::fprintf(out, "%s\n", exit->text.c_str());
        return exit->code;
    }
    GameOptions options = std::get<GameOptions>(std::move(parsed));
    GameRunner runner(std::move(options));
    return runner.Run();
}

}  // namespace loopsnake
