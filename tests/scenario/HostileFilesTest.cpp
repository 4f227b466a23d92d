// Files that are not what they claim to be, through the real binary: a FIFO, a link to a device
// or a file past the size limit in place of each kind of file the game or the data check reads.
// Nothing may block or read without end; each is refused with a line that names it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProcessRunner.h"

using testsupport::RunGame;
using testsupport::TempDir;

namespace {
namespace fs = std::filesystem;

/// Long enough for a slow machine, short enough that a run blocked on a FIFO fails the test.
constexpr int kKillAfter = 60;
/// Past the largest file the game reads whole.
constexpr std::uintmax_t kOversize = (64u << 20) + 1;

enum class Kind { Fifo, DeviceLink, Oversize };

const char* Name(Kind k) {
    return k == Kind::Fifo ? "FIFO" : k == Kind::DeviceLink ? "link to /dev/zero" : "oversize";
}

/// Puts a `kind` at `path` (in place of what is there).
void Plant(const fs::path& path, Kind kind) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (kind != Kind::Oversize) fs::remove(path, ec);
    switch (kind) {
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
            break;
        case Kind::DeviceLink:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::Oversize:
            // The real content, padded (sparse) past the limit.
            if (!fs::exists(path)) std::ofstream(path) << "{}";
            fs::resize_file(path, kOversize);
            break;
    }
}

const Kind kKinds[] = {Kind::Fifo, Kind::DeviceLink, Kind::Oversize};

/// The reason a refusal gives: a link is followed where the reader takes any path, and refused
/// as leading out where it reads resources inside the assets folder.
bool GivesTheReason(const std::string& text, Kind kind) {
    auto has = [&](const char* words) { return text.find(words) != std::string::npos; };
    switch (kind) {
        case Kind::Fifo:
            return has("not a regular file");
        case Kind::DeviceLink:
            return has("not a regular file") || has("leaves the assets folder");
        case Kind::Oversize:
            return has("larger than 64 MiB");
    }
    return false;
}

}  // namespace

// The files of the data folder: the run goes on without them, saying so, and leaves them as
// they are (a profile that cannot be read is not written over).
TEST(HostileFiles, InTheDataFolderAreRefusedAndTheGameRuns) {
    // The device id's temporary is the one file the game writes first under a name of its own.
    const char* files[] = {"player_data", "settings.json", "analytics.jsonl", "analytics_settings.json",
                           "analytics_device_id.tmp"};
    for (const char* file : files) {
        for (Kind kind : kKinds) {
            // The analytics log is only ever appended to, a temporary only written: their size is
            // no reason to refuse them.
            const std::string name = file;
            if (kind == Kind::Oversize && (name == "analytics.jsonl" || name.ends_with(".tmp"))) continue;
            SCOPED_TRACE(std::string(file) + " as " + Name(kind));
            TempDir dir;
            const fs::path path = fs::path(dir.path()) / file;
            Plant(path, kind);
            auto r = RunGame("--headless --no-debug --frames 30 --dump - --data-dir " + dir.path(), {},
                             kKillAfter);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            EXPECT_NE(r.err.find(path.string()), std::string::npos) << r.err;
            auto dump = nlohmann::json::parse(r.out, nullptr, false);
            ASSERT_TRUE(dump.is_object()) << r.out.substr(0, 200);
            // A temporary of the game's own is cleared away; every other file is left as it was.
            if (name.ends_with(".tmp")) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
            } else if (kind == Kind::Fifo) {
                EXPECT_TRUE(fs::is_fifo(path)) << "left as it was";
            } else if (kind == Kind::DeviceLink) {
                EXPECT_TRUE(fs::is_symlink(path)) << "left as it was";
            }
            if (name == "player_data" && kind != Kind::Oversize) {
                EXPECT_FALSE(dump["profile"]["run"]["savingOff"].get<std::string>().empty());
            }
        }
    }
}

// The shipped data: the game stops at startup (or at the level) and the data check reports the
// file, both with the same size limit.
TEST(HostileFiles, InTheAssetsStopTheGameAndFailTheDataCheck) {
    TempDir dir;
    const fs::path root = fs::path(dir.path()) / "assets";
    fs::copy(fs::path(LOOPSNAKE_TEST_SOURCE_DIR) / "assets", root, fs::copy_options::recursive);
    const struct {
        const char* file;
        const char* extra;  // what makes the game read it
    } files[] = {
        {"Localization/Strings.json", ""},
        {"DataTables/Level_1.csv", ""},
        {"Levels/1.json", " --level 1"},
    };
    for (const auto& f : files) {
        const fs::path path = root / f.file;
        const fs::path kept = fs::path(dir.path()) / "kept";
        fs::copy_file(path, kept, fs::copy_options::overwrite_existing);
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(f.file) + " as " + Name(kind));
            Plant(path, kind);
            auto game = RunGame("--headless --no-debug --frames 30 --assets-dir " + root.string() + f.extra,
                                {}, kKillAfter);
            EXPECT_EQ(game.exitCode, 1) << game.err;
            EXPECT_NE(game.err.find(fs::path(f.file).filename().string()), std::string::npos) << game.err;
            EXPECT_TRUE(GivesTheReason(game.err, kind)) << game.err;
            auto check = RunGame("--data-dir " + dir.path() + " validate-data --assets-dir " + root.string(),
                                 {}, kKillAfter);
            EXPECT_EQ(check.exitCode, 1) << check.out << check.err;
            EXPECT_NE((check.out + check.err).find(fs::path(f.file).filename().string()), std::string::npos)
                << check.out << check.err;
            EXPECT_TRUE(GivesTheReason(check.out + check.err, kind)) << check.out << check.err;
            fs::remove(path);
            fs::copy_file(kept, path);
        }
    }
}
