#include "engine/ui/GlyphSet.h"

#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/Font.h"

namespace engine::ui {

GlyphSet::GlyphSet() {
    for (char32_t c = 0x20; c < 0x7F; ++c) _codepoints.insert(c);
    for (char32_t c : U"，。、；：？！“”‘’（）《》【】…—·～￥％＋－×÷") _codepoints.insert(c);
    _codepoints.erase(U'\0');
}

void GlyphSet::AddCodepoint(char32_t c) {
    if (c >= 0x20 && c != 0xFFFD && c != 0xFEFF) _codepoints.insert(c);
}

void GlyphSet::AddText(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8)) AddCodepoint(c);
}

void GlyphSet::Add(const std::set<char32_t>& codepoints) {
    for (char32_t c : codepoints) AddCodepoint(c);
}

int GlyphSet::AddFilesUnder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    int files = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (ext != ".csv" && ext != ".json" && ext != ".txt") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        AddText(text);
        ++files;
    }
    return files;
}

std::vector<std::uint32_t> GlyphSet::Ranges() const {
    std::vector<std::uint32_t> out;
    for (char32_t c : _codepoints) {
        if (c > 0xFFFF) break;
        if (!out.empty() && out.back() + 1 == c) {
            out.back() = c;
        } else {
            out.push_back(c);
            out.push_back(c);
        }
    }
    out.push_back(0);
    return out;
}

}  // namespace engine::ui
