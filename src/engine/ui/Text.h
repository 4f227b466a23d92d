#pragma once
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// A UTF-8 label (Chinese and Latin), drawn at `fontSize` canvas units, aligned inside its rect.
/// Lines break at '\n' only; text past the rect is not cut.
class Text : public Graphic {
public:
    std::string_view TypeName() const override { return "Text"; }

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) {
        if (size == _fontSize) return;
        _widthValid = false;
        _fontSize = size;
        MarkUiDrawChanged();
    }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) {
        if (a == _alignment) return;
        _alignment = a;
        MarkUiDrawChanged();
    }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) {
        if (s == _lineSpacing) return;
        _lineSpacing = s;
        MarkUiDrawChanged();
    }

    /// Width of the widest line at the font size, from the font's metrics.
    float preferredWidth() const;
    /// Height of all lines at the font size.
    float preferredHeight() const;
    /// The size the text is drawn at: the font size grown by the UI's text scale as far as the
    /// text's own rect leaves room, never below the font size. So a larger scale cannot push a
    /// text out of the space the panel gives it, and at 100 % every text is drawn as designed.
    float DrawnFontSize() const;
    /// Width and height of the lines at DrawnFontSize (canvas units).
    Vector2 DrawnSize() const;
    /// The lines as code points.
    const std::vector<std::u32string>& lines() const { return _lines; }
    /// The font used (the default UI font unless set).
    std::shared_ptr<const Font> font() const;
    void SetFont(std::shared_ptr<const Font> font) {
        _font = std::move(font);
        _widthValid = false;
        MarkUiDrawChanged();
    }

private:
    std::string _text;
    std::vector<std::u32string> _lines{std::u32string{}};
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.0f;
    std::shared_ptr<const Font> _font;
    mutable float _width = 0.0f;
    mutable bool _widthValid = false;
};

}  // namespace engine::ui
