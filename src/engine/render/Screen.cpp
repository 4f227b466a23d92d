#include "engine/render/Screen.h"

namespace engine {
namespace {
int g_width = 540;
int g_height = 960;
int g_drawableWidth = 0;
int g_drawableHeight = 0;
}  // namespace

int Screen::width() {
    return g_drawableWidth > 0 ? g_drawableWidth : g_width;
}
int Screen::height() {
    return g_drawableHeight > 0 ? g_drawableHeight : g_height;
}

void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        g_width = width;
        g_height = height;
    }
}

void Screen::SetDrawableSize(int width, int height) {
    g_drawableWidth = width;
    g_drawableHeight = height;
}

void Screen::ClearDrawableSize() {
    g_drawableWidth = g_drawableHeight = 0;
}

}  // namespace engine
