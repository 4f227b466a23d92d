// Feeds arbitrary text to the headless script parser: it either gives actions in time order with
// finite, non-negative times, or one error line naming the file.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = loopsnake::ParseScript(text, "fuzz.txt");
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        Check(fuzzing::IsOneLineNaming(*error, "fuzz.txt:"), "an error is one line naming file and line");
        return 0;
    }
    const auto& actions = std::get<loopsnake::Script>(parsed).actions;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        Check(std::isfinite(actions[i].time) && actions[i].time >= 0, "times are finite and not negative");
        Check(i == 0 || actions[i - 1].time <= actions[i].time, "actions are in time order");
        Check(actions[i].line >= 1, "every action has its line");
    }
    return 0;
}
