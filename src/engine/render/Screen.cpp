/*
 * Answers how large the render surface is from two sizes kept per context: the configured one and
 * the window's drawable, which wins while it is positive. Reads fall back to a constant default
 * and create nothing, while the setters go through the context's service.
 */
#include "engine/render/Screen.h"

#include "engine/core/Context.h"

namespace engine {
namespace {

// The screen of one context: a test or a second run starts again from 540 x 960.
struct ScreenState {
    int width = 540;
    int height = 960;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

const ScreenState kDefaultScreen;

const ScreenState& Read() {
    if (!Context::HasCurrent()) return kDefaultScreen;
    const ScreenState* s = Context::Current().FindService<ScreenState>();
    return s ? *s : kDefaultScreen;
}

ScreenState& Write() {
    return Context::Current().Service<ScreenState>();
}

}  // namespace

int Screen::width() {
    const ScreenState& s = Read();
    // With SetSize(800, 600) and a drawable of 1600 x 1200 this gives 1600; after
    // ClearDrawableSize it gives 800 again.
    return s.drawableWidth > 0 ? s.drawableWidth : s.width;
}
int Screen::height() {
    const ScreenState& s = Read();
    return s.drawableHeight > 0 ? s.drawableHeight : s.height;
}

void Screen::SetSize(int width, int height) {
    // A zero or negative side rejects the whole call, keeping the previous pair.
    if (width > 0 && height > 0) {
        ScreenState& s = Write();
        s.width = width;
        s.height = height;
    }
}

void Screen::SetDrawableSize(int width, int height) {
    ScreenState& s = Write();
    s.drawableWidth = width;
    s.drawableHeight = height;
}

void Screen::ClearDrawableSize() {
    // Does nothing without a context or stored state, so closing a window needs neither.
    if (!Context::HasCurrent()) return;
    if (ScreenState* s = Context::Current().FindService<ScreenState>())
        s->drawableWidth = s->drawableHeight = 0;
}

}  // namespace engine
