#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// The metrics of the UI font (TrueType outlines read with stb_truetype): advances, line height
/// and text widths at a pixel size. Metrics need no window, so layout and preferred widths are
/// the same headless and on screen.
class Font {
public:
    /// The font the UI uses: WenQuanYi Micro Hei from the system's font folder (Chinese and Latin).
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    /// The font at `path` (index `faceIndex` of a collection), loaded once per process; null
    /// with an error logged when the file is missing or not a TrueType font.
    static std::shared_ptr<const Font> Load(const std::string& path, int faceIndex = 0);
    /// The default font, or null when it cannot be read.
    static std::shared_ptr<const Font> Default();

    const std::string& path() const { return _path; }
    int faceIndex() const { return _faceIndex; }
    /// Sizes are em sizes in pixels. Horizontal advance of one code point at `size` (kerning is not applied).
    float Advance(char32_t codepoint, float size) const;
    /// Distance between baselines at `size` pixels.
    float LineHeight(float size) const;
    /// Height above the baseline at `size` pixels.
    float Ascent(float size) const;
    /// Width of one line (no line breaks) at `size` pixels.
    float LineWidth(std::u32string_view line, float size) const;
    /// Ascent minus descent at `size`: the height a renderer that sizes fonts that way must use.
    float PixelHeightForSize(float size) const;
    /// Whether the font has a glyph for the code point.
    bool HasGlyph(char32_t codepoint) const;
    const std::vector<unsigned char>& data() const { return _data; }

    ~Font();

private:
    Font() = default;
    float Scale(float size) const;

    std::string _path;
    int _faceIndex = 0;
    std::vector<unsigned char> _data;
    struct Info;
    std::unique_ptr<Info> _info;
    int _ascent = 0;
    int _descent = 0;
    int _lineGap = 0;
};

}  // namespace engine::ui
