#include "engine/platform/MainLoop.h"

#include <cstdlib>
#include <memory>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> done;
};

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    const int code = loop->done();
    EM_ASM(
        {
            if (Module.onGameExit) Module.onGameExit($0);
        },
        code);
    delete loop;
}

}  // namespace

int MainLoop::Run(std::function<bool()> frame, std::function<int()> done) {
    // 0 frames per second: the browser's animation frames pace the loop.
    emscripten_set_main_loop_arg(&Tick, new Loop{std::move(frame), std::move(done)}, 0, 1);
    return 0;  // not reached: the call above unwinds to the page
}

bool MainLoop::HasDisplay() {
    return true;
}
#else
int MainLoop::Run(std::function<bool()> frame, std::function<int()> done) {
    while (frame()) {
    }
    return done();
}

bool MainLoop::HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}
#endif

}  // namespace engine
