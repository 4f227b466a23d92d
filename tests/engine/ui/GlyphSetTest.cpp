/*
 * Checks that a glyph set collects characters from text files under a directory, from UTF-8
 * strings and from list files, and reports them as range pairs. One set grows through the
 * temporary files and strings, so the later size checks build on what was added before. A second,
 * small set isolates the merging of ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/ui/GlyphSet.h"

namespace {

using engine::ui::GlyphSet;

TEST(GlyphSet, GathersCharactersFromTextFilesAndMergesRanges) {
    auto dir = std::filesystem::temp_directory_path() / "ls_glyphset_test";
    // A run that stopped early may have left files here, which would upset the count of two below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Localization");
    // Each stream is a temporary that closes at the end of its statement, so the text is written
    // out before the scan reads it.
    std::ofstream(dir / "Localization" / "strings.csv") << "key,Chinese,English\nplay,开始游戏,Play\n";
    std::ofstream(dir / "panel.json") << R"({"text": "兄台你钱不够啊"})";
    std::ofstream(dir / "image.png") << "鬼";  // not a text file

    GlyphSet glyphs;
    EXPECT_EQ(glyphs.AddFilesUnder(dir), 2);
    EXPECT_EQ(glyphs.AddFilesUnder(dir / "missing"), 0);
    for (char32_t c : std::u32string(U"开始游戏兄台你钱不够啊")) EXPECT_TRUE(glyphs.Contains(c));
    EXPECT_FALSE(glyphs.Contains(U'鬼'));
    glyphs.AddText("籤");  // outside the usual common-character range, registered by code
    EXPECT_TRUE(glyphs.Contains(U'籤'));
    const std::size_t before = glyphs.size();
    glyphs.AddText("\xE5\xBC\x80\xE5\xBC\xE5\xBC\x80\xFF\xE5");  // 开, a cut sequence, 开 again, stray bytes
    EXPECT_EQ(glyphs.size(), before) << "malformed UTF-8 adds nothing, repeats count once";
    glyphs.AddText("\xF0\x9F\x98\x80");  // beyond the Basic Multilingual Plane: kept, not in the ranges
    EXPECT_TRUE(glyphs.Contains(0x1F600));
    EXPECT_EQ(glyphs.size(), before + 1);

    std::ofstream(dir / "list.txt") << "鬼怪\n";
    EXPECT_TRUE(glyphs.AddListFile(dir / "list.txt"));
    EXPECT_TRUE(glyphs.Contains(U'鬼'));
    EXPECT_FALSE(glyphs.AddListFile(dir / "no-list.txt"));
    std::filesystem::remove_all(dir);

    GlyphSet small;
    small.AddCodepoint(0x4E00);
    small.AddCodepoint(0x4E01);
    small.AddCodepoint(0x4E03);
    std::vector<std::uint32_t> ranges = small.Ranges();
    ASSERT_GE(ranges.size(), 5u);
    EXPECT_EQ(ranges.front(), 0x20u);  // printable ASCII is always in, as one range
    EXPECT_EQ(ranges[1], 0x7Eu);
    EXPECT_EQ(ranges.back(), 0u);
    auto at = std::find(ranges.begin(), ranges.end(), 0x4E00u);
    ASSERT_LE(at + 4, ranges.end());
    // Pairs are inclusive: the neighbours 0x4E00 and 0x4E01 share one, while 0x4E03 is both first
    // and last of its own.
    EXPECT_EQ(std::vector<std::uint32_t>(at, at + 4),
              (std::vector<std::uint32_t>{0x4E00, 0x4E01, 0x4E03, 0x4E03}));
}

}  // namespace
