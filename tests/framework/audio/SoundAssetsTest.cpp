// The sound clips are synthesised by a tool; the shipped WAVs are exactly its output, and the
// templates name only clips that exist, while every clip the tool makes is played somewhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged for the comparison. A file that cannot be opened reads as
// an empty string, not as an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kSource = LOOPSNAKE_TEST_SOURCE_DIR;

}  // namespace

TEST(SoundAssets, RegeneratingTheClipsChangesNothing) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const fs::path out = fs::temp_directory_path() / ("ls_soundgen_" + std::to_string(::getpid()));
    // Files left by an earlier run would be counted and compared as if the tool had just made
    // them.
    fs::remove_all(out);
    // The single quotes keep a path with spaces as one shell argument. Only standard output is
    // dropped, so the tool's error messages still show.
    const std::string cmd = "python3 '" + (kSource / "tools" / "soundgen" / "soundgen.py").string() +
                            "' --out '" + out.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        const fs::path shipped = kSource / "assets" / "Audio" / entry.path().filename();
        ASSERT_TRUE(fs::exists(shipped)) << entry.path().filename() << " is not shipped";
        // Comparing inside EXPECT_TRUE keeps the raw audio bytes out of the failure message.
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(shipped)) << entry.path().filename() << " differs";
        ++count;
    }
    // With an empty output directory the loop would pass without comparing anything, so a least
    // number of clips is required.
    EXPECT_GE(count, 13);
    fs::remove_all(out);
}

TEST(SoundAssets, EveryNamedClipIsShippedAndEveryShippedClipIsNamed) {
    // Both quotes belong to the match, so the whole JSON string must be Audio/ plus one plain
    // name: "Audio/star" gives star, while a name with a dot or a further slash is passed over.
    const std::regex clip(R"re("Audio/([A-Za-z0-9_]+)")re");
    std::set<std::string> named;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "assets")) {
        if (entry.path().extension() != ".json") continue;
        // The regex iterator points into this string, so it has to be a named variable that
        // outlives the loop.
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), clip), end; it != end; ++it) {
            const std::string name = (*it)[1];
            if (name == "Audio") continue;  // the "Audio/Audio" template, not a clip
            named.insert(name);
            EXPECT_TRUE(fs::exists(kSource / "assets" / "Audio" / (name + ".wav")))
                << entry.path().filename() << " names the missing clip Audio/" << name;
        }
    }
    // This is the opposite direction: named is complete only after the walk above, so this loop
    // has to come second.
    for (const auto& entry : fs::directory_iterator(kSource / "assets" / "Audio")) {
        if (entry.path().extension() != ".wav") continue;
        EXPECT_TRUE(named.count(entry.path().stem().string()))
            << entry.path().filename() << " is never played";
    }
}
