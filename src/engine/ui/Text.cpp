#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    MarkUiDrawChanged();
    _widthValid = false;
    _lines.clear();
    std::u32string all = DecodeUtf8(_text);
    std::u32string line;
    for (char32_t c : all) {
        if (c == U'\n') {
            _lines.push_back(std::move(line));
            line.clear();
        } else if (c != U'\r') {
            line.push_back(c);
        }
    }
    _lines.push_back(std::move(line));
}

std::shared_ptr<const Font> Text::font() const {
    return _font ? _font : Font::Default();
}

float Text::preferredWidth() const {
    if (_widthValid) return _width;
    auto f = font();
    float w = 0;
    for (const auto& line : _lines) {
        // Without a font each code point counts as half the font size: four of them at size 14
        // give 28.
        w = std::max(w, f ? f->LineWidth(line, static_cast<float>(_fontSize))
                          : static_cast<float>(line.size()) * static_cast<float>(_fontSize) * 0.5f);
    }
    _width = w;
    _widthValid = true;
    return w;
}

float Text::preferredHeight() const {
    auto f = font();
    float lh = f ? f->LineHeight(static_cast<float>(_fontSize)) : static_cast<float>(_fontSize) * 1.2f;
    return lh * _lineSpacing * static_cast<float>(_lines.size());
}

float Text::DrawnFontSize() const {
    const auto size = static_cast<float>(_fontSize);
    const UiSystem* ui = UiSystem::Find();
    const float scale = ui ? ui->textScale() : 1.0f;
    if (scale <= 1.0f || size <= 0.0f) return size;
    float grow = scale;
    if (auto* rt = AsRect(transform())) {
        // A grown text keeps a small margin, so it does not touch the edges of its button.
        constexpr float kRoom = 0.94f;
        const Rect r = rt->rect();
        const float w = preferredWidth(), h = preferredHeight();
        // With size 20, scale 1.5, width 100 and a rect 120 wide, grow falls to 1.128 and the
        // result is 22.56, if the height leaves room.
        if (w > 0.0f) grow = std::min(grow, r.width * kRoom / w);
        if (h > 0.0f) grow = std::min(grow, r.height * kRoom / h);
    }
    return size * std::max(1.0f, grow);
}

Vector2 Text::DrawnSize() const {
    const auto size = static_cast<float>(_fontSize);
    const float k = size > 0.0f ? DrawnFontSize() / size : 1.0f;
    return {preferredWidth() * k, preferredHeight() * k};
}

}  // namespace engine::ui
