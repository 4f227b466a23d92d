#include "GameBoot.h"

#include "engine/core/Context.h"

namespace loopsnake {

bool BootGame(engine::Context& context, const GameOptions& options, std::string& error) {
    context.SetHeadless(true);
    (void)options;
    (void)error;
    return true;
}

}  // namespace loopsnake
