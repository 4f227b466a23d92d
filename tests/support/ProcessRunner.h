#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

/// Output and exit code of a finished child process.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Path of the game binary under test: $LOOPSNAKE_BINARY, else the one this build made.
inline std::string GameBinary() {
    if (const char* b = std::getenv("LOOPSNAKE_BINARY")) return b;
    return LOOPSNAKE_TEST_BINARY;
}

/// Runs the game with `args` (a shell-quoted argument text), capturing stdout and stderr. Unless
/// the arguments name one, the run gets a fresh private data dir, so tests never touch the
/// player's real profile.
/// A profile whose first-play pages are done, for runs that play level 1 without them.
inline constexpr const char* kTutorialDone = R"({"isNewPlay": false})";

/// `profile`, when given, is written as the fresh data dir's profile first. With `killAfter`
/// seconds the run is killed at that time (exit code 137), for runs that must not hang.
inline ProcessResult RunGame(const std::string& args, const std::string& profile = {}, int killAfter = 0) {
    static int counter = 0;
    std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string errFile = "/tmp/loopsnake-test-err-" + tag;
    std::string dataDir = "/tmp/loopsnake-test-data-" + tag;
    bool ownData = args.find("--data-dir") == std::string::npos;
    if (ownData && !profile.empty()) {
        std::system(("mkdir -p '" + dataDir + "'").c_str());
        std::ofstream(dataDir + "/player_data") << profile;
    }
    const std::string kill = killAfter > 0 ? "timeout -s KILL " + std::to_string(killAfter) + " " : "";
    std::string cmd = kill + GameBinary() + " " + args +
                      (ownData ? " --data-dir " + dataDir : std::string()) + " 2>" + errFile;
    ProcessResult r;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        std::size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::ifstream e(errFile);
    std::stringstream ss;
    ss << e.rdbuf();
    r.err = ss.str();
    std::remove(errFile.c_str());
    if (ownData) std::system(("rm -rf '" + dataDir + "'").c_str());
    return r;
}

/// A fresh temporary directory, removed when the object goes.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/loopsnake-test-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        _path = made ? made : "/tmp";
    }
    ~TempDir() { std::system(("rm -rf '" + _path + "'").c_str()); }
    const std::string& path() const { return _path; }
    std::string File(const std::string& name, const std::string& text) const {
        std::string p = _path + "/" + name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::string _path;
};

}  // namespace testsupport
