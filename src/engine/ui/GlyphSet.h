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
    /// Starts with printable ASCII and common Chinese punctuation.
    GlyphSet();

    void AddText(std::string_view utf8);
    void AddCodepoint(char32_t c);
    void Add(const std::set<char32_t>& codepoints);
    /// Adds every character of the text files (.csv, .json, .txt) under `dir`, recursively;
    /// returns how many files were read (a missing folder reads none).
    int AddFilesUnder(const std::filesystem::path& dir);

    bool Contains(char32_t c) const { return _codepoints.count(c) != 0; }
    std::size_t size() const { return _codepoints.size(); }
    const std::set<char32_t>& codepoints() const { return _codepoints; }
    /// Inclusive [first, last] pairs followed by a 0, within the Basic Multilingual Plane.
    std::vector<std::uint32_t> Ranges() const;

private:
    std::set<char32_t> _codepoints;
};

}  // namespace engine::ui
