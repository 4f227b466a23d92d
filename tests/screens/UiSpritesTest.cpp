// The UI sprites are drawn by a tool; the shipped PNGs are exactly its output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(UiSprites, RegeneratingTheSpritesChangesNothing) {
    const fs::path source = LOOPSNAKE_TEST_SOURCE_DIR;
    const fs::path out = fs::temp_directory_path() / ("ls_uisprites_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string cmd = "python3 '" + (source / "tools" / "uisprites" / "uisprites.py").string() +
                            "' --out '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        const fs::path shipped = source / "assets" / "UI" / "Sprites" / entry.path().filename();
        EXPECT_TRUE(fs::exists(shipped)) << entry.path().filename() << " is not shipped";
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(shipped)) << entry.path().filename() << " differs";
        ++count;
    }
    EXPECT_GE(count, 8);  // joystick base and thumb, coin, diamond, energy, button, add, dot
    fs::remove_all(out);
}
