#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/AppendFile.h"

TEST(AppendFile, AddsWholeLinesAndClosesATornOneBeforeTheNext) {
    TempDir dir;
    const struct {
        const char* before;  // what an earlier run left (nullptr: no file)
        const char* after;
    } cases[] = {
        {nullptr, "a\nb\n"},
        {"old\n", "old\na\nb\n"},
        // A line cut off by a crash stays as it is, on its own line; the new ones read whole.
        {"{\"cut", "{\"cut\na\nb\n"},
        {"", "a\nb\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "log" + std::to_string(n++);
        if (c.before) dir.Write(name, c.before);
        engine::AppendFile file;
        ASSERT_FALSE(file.Open(dir / name)) << name;
        EXPECT_FALSE(file.AppendLine("a"));
        file.Close();
        // A second run appends to what the first left.
        ASSERT_FALSE(file.Open(dir / name));
        EXPECT_FALSE(file.AppendLine("b"));
        EXPECT_FALSE(file.Sync());
        EXPECT_EQ(dir.Read(name), c.after) << (c.before ? c.before : "(none)");
    }
}

TEST(AppendFile, RefusesWhatIsNotARegularFileAndWritesNothingClosed) {
    TempDir dir;
    engine::AppendFile file;
    std::filesystem::create_directory(dir / "folder");
    EXPECT_TRUE(file.Open(dir / "folder"));
    EXPECT_TRUE(file.Open(dir / "missing" / "log")) << "the folder is not made";
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.AppendLine("x"));
    std::filesystem::create_symlink(dir / "target", dir / "link");
    EXPECT_TRUE(file.Open(dir / "link")) << "a link is not followed";
    EXPECT_FALSE(dir.Has("target"));
}
