#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

namespace engine::ui {

/// The characters the font atlas must cover, gathered from the texts really used (data files,
/// localisation tables, texts registered by code) rather than a fixed Unicode block, which
/// misses common Chinese characters.
class GlyphSet {
public:
    /// Where the shipped assets keep the list of the characters their texts use, written by
    /// `tools/glyphlist` (relative to the assets root).
    static constexpr std::string_view kListPath = "UI/Glyphs.txt";

    /// Starts with printable ASCII and common Chinese punctuation.
    GlyphSet();

    void AddText(std::string_view utf8);
    void AddCodepoint(char32_t c);
    void Add(const std::set<char32_t>& codepoints);
    /// Adds every character of the text files (.csv, .json, .txt) under `dir`, recursively;
    /// returns how many files were read (a missing folder reads none).
    int AddFilesUnder(const std::filesystem::path& dir);
    /// Adds the characters of a list written by `tools/glyphlist`; false when it cannot be read.
    bool AddListFile(const std::filesystem::path& file);

    bool Contains(char32_t c) const { return c < kLimit && (_bits[c / 64] >> (c % 64) & 1u) != 0; }
    std::size_t size() const { return _count; }
    /// Every character, in code point order.
    std::set<char32_t> codepoints() const;
    /// Inclusive [first, last] pairs followed by a 0, within the Basic Multilingual Plane.
    std::vector<std::uint32_t> Ranges() const;

private:
    static constexpr char32_t kLimit = 0x110000;

    // One bit per code point: adding a character is a bit set, not a tree insert, which matters
    // when megabytes of text are scanned at startup.
    std::vector<std::uint64_t> _bits = std::vector<std::uint64_t>(kLimit / 64);
    std::size_t _count = 0;
};

}  // namespace engine::ui
