/*
 * Guards the shipped glyph list from three sides. Characters found in the asset texts must be on
 * the list, listed characters must have a glyph in the default UI font, and running the generator
 * script again must reproduce the list byte for byte.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphSet.h"

namespace {

using engine::ui::GlyphSet;

const std::filesystem::path kSource = LOOPSNAKE_TEST_SOURCE_DIR;

// Binary mode keeps line endings as they are, so the comparison is exact; a file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedGlyphs, EveryTextTheAssetsCanShowIsOnTheListAndInTheFont) {
    GlyphSet listed;
    ASSERT_TRUE(listed.AddListFile(kSource / "assets" / GlyphSet::kListPath));
    // Everything the game reads as text: tables, localisation, templates, configuration.
    GlyphSet used;
    // The lower bound stops a wrong asset path from passing with nothing to check.
    ASSERT_GT(used.AddFilesUnder(kSource / "assets"), 100);
    std::string missing;
    for (char32_t c : used.codepoints()) {
        if (!listed.Contains(c)) missing += " U+" + std::to_string(static_cast<unsigned>(c));
    }
    EXPECT_TRUE(missing.empty()) << "not on the list (run tools/glyphlist/glyphlist.py):" << missing;

    auto font = engine::ui::Font::Default();
    // Comes after the list check, so that result counts even on a machine without the font.
    if (!font) GTEST_SKIP() << "the UI font is not installed";
    std::string noGlyph;
    for (char32_t c : listed.codepoints()) {
        if (!font->HasGlyph(c)) noGlyph += " U+" + std::to_string(static_cast<unsigned>(c));
    }
    EXPECT_TRUE(noGlyph.empty()) << "the UI font cannot draw:" << noGlyph;
}

TEST(ShippedGlyphs, RegeneratingChangesNothing) {
    // The process id keeps test runs going on at the same time from sharing one output file.
    const auto out =
        std::filesystem::temp_directory_path() / ("ls_glyphlist_" + std::to_string(::getpid()) + ".txt");
    const auto script = kSource / "tools" / "glyphlist" / "glyphlist.py";
    const std::string cmd = "python3 '" + script.string() + "' --assets '" + (kSource / "assets").string() +
                            "' --src '" + (kSource / "src").string() + "' --out '" + out.string() +
                            "' > /dev/null";
    // A failed script ends the test here, before its output is compared.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_EQ(ReadFile(out), ReadFile(kSource / "assets" / GlyphSet::kListPath))
        << "assets/UI/Glyphs.txt is out of date: run tools/glyphlist/glyphlist.py";
    std::filesystem::remove(out);
}

}  // namespace
