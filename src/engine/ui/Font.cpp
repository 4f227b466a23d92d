#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <map>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/platform/RegularFile.h"

namespace engine::ui {

// stb_truetype keeps a raw pointer to the file bytes in here, so _data must not be resized or
// freed while this is in use.
struct Font::Info {
    stbtt_fontinfo font{};
};

Font::~Font() = default;

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xE4 >> 4 is 14, so two
        // follow. A stray continuation byte gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so E4 41 yields U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::shared_ptr<const Font> Font::Load(const std::string& path, int faceIndex) {
    // Font files are immutable data: one copy per process is shared by every context.
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::shared_ptr<const Font>> cache;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(path, faceIndex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::string bytes;
    if (const std::error_code ec = RegularFile::Read(path, bytes)) {
        Log::Error("{}: cannot open the UI font ({})", path, RegularFile::Describe(ec));
        cache[key] = nullptr;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    font->_faceIndex = faceIndex;
    font->_data.assign(bytes.begin(), bytes.end());
    font->_info = std::make_unique<Info>();
    int offset = stbtt_GetFontOffsetForIndex(font->_data.data(), faceIndex);
    if (offset < 0 || !stbtt_InitFont(&font->_info->font, font->_data.data(), offset)) {
        Log::Error("{}: not a TrueType font (face {})", path, faceIndex);
        cache[key] = nullptr;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->_info->font, &font->_ascent, &font->_descent, &font->_lineGap);
    cache[key] = font;
    return font;
}

std::shared_ptr<const Font> Font::Default() {
    static const std::shared_ptr<const Font> font = Load(kDefaultPath, 0);
    return font;
}

// Sizes are em sizes: an ideograph at size 40 is about 40 units wide.
float Font::Scale(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&_info->font, size);
}

// Descent is normally negative, so subtracting it adds the part below the baseline: 880 and -120
// give 1000 units.
float Font::PixelHeightForSize(float size) const {
    return static_cast<float>(_ascent - _descent) * Scale(size);
}

float Font::Advance(char32_t cp, float size) const {
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&_info->font, static_cast<int>(cp), &advance, &lsb);
    return static_cast<float>(advance) * Scale(size);
}

float Font::LineHeight(float size) const {
    return static_cast<float>(_ascent - _descent + _lineGap) * Scale(size);
}

float Font::Ascent(float size) const {
    return static_cast<float>(_ascent) * Scale(size);
}

// Sums whole font units and scales once, avoiding rounding per character; kerning is not applied.
float Font::LineWidth(std::u32string_view line, float size) const {
    float scale = Scale(size);
    int total = 0;
    for (char32_t cp : line) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&_info->font, static_cast<int>(cp), &advance, &lsb);
        total += advance;
    }
    return static_cast<float>(total) * scale;
}

bool Font::HasGlyph(char32_t cp) const {
    // Glyph index 0 is the font's missing-character glyph.
    return stbtt_FindGlyphIndex(&_info->font, static_cast<int>(cp)) != 0;
}

}  // namespace engine::ui
