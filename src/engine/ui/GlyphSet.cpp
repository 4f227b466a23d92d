#include "engine/ui/GlyphSet.h"

#include <string>

#include "engine/platform/RegularFile.h"

namespace engine::ui {

namespace {

bool ReadFile(const std::filesystem::path& file, std::string& text) {
    return !RegularFile::Read(file, text);
}

}  // namespace

GlyphSet::GlyphSet() {
    for (char32_t c = 0x20; c < 0x7F; ++c) AddCodepoint(c);
    for (char32_t c : std::u32string_view(U"，。、；：？！“”‘’（）《》【】…—·～￥％＋－×÷")) AddCodepoint(c);
}

void GlyphSet::AddCodepoint(char32_t c) {
    // Control characters (line breaks and tabs included), the replacement character and the byte
    // order mark get no bit. The limit test also keeps the index inside `_bits`, since a four-byte
    // sequence can decode to as much as 0x1FFFFF.
    if (c < 0x20 || c == 0xFFFD || c == 0xFEFF || c >= kLimit) return;
    std::uint64_t& word = _bits[c / 64];
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    // Counting only newly set bits keeps `_count` equal to the number of distinct characters.
    if (!(word & bit)) {
        word |= bit;
        ++_count;
    }
}

void GlyphSet::AddText(std::string_view utf8) {
    // Decodes as DecodeUtf8 does (a malformed sequence is one U+FFFD, which is never added), but
    // without building the decoded string.
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            AddCodepoint(c);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of continuation bytes: 110 means 1, 1110 means
        // 2, 11110 means 3. A stray continuation byte gives -1.
        const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= n) {
            ++i;
            continue;
        }
        char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Skipping just the lead byte lets a valid character that follows a broken sequence still
        // be found.
        if (!ok) {
            ++i;
            continue;
        }
        AddCodepoint(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

void GlyphSet::Add(const std::set<char32_t>& codepoints) {
    for (char32_t c : codepoints) AddCodepoint(c);
}

int GlyphSet::AddFilesUnder(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    int files = 0;
    std::string text;
    // An iterator error ends the walk, and the files read so far still count. The extension test
    // is case-sensitive.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto& path = it->path();
        const auto ext = path.extension();
        if (ext != ".csv" && ext != ".json" && ext != ".txt") continue;
        if (!ReadFile(path, text)) continue;
        AddText(text);
        ++files;
    }
    return files;
}

bool GlyphSet::AddListFile(const std::filesystem::path& file) {
    std::string text;
    if (!ReadFile(file, text)) return false;
    AddText(text);
    return true;
}

std::set<char32_t> GlyphSet::codepoints() const {
    std::set<char32_t> out;
    for (char32_t word = 0; word < kLimit / 64; ++word) {
        // `bits & (bits - 1)` clears the lowest set bit, so the loop runs once per character
        // present. Bit 1 of word 1 is 64 + 1 = 65, 'A'.
        for (std::uint64_t bits = _bits[word]; bits; bits &= bits - 1) {
            out.insert(word * 64 + static_cast<char32_t>(__builtin_ctzll(bits)));
        }
    }
    return out;
}

std::vector<std::uint32_t> GlyphSet::Ranges() const {
    std::vector<std::uint32_t> out;
    for (std::uint32_t c = 0; c <= 0xFFFF; ++c) {
        if (!Contains(c)) continue;
        // The last element is the end of the open range, so a consecutive character only moves it.
        // 0x41, 0x42, 0x44 give 0x41, 0x42, 0x44, 0x44, 0. The final 0 cannot be mistaken for a
        // range, as nothing below 0x20 is ever added.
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
