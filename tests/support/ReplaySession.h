#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameRunner.h"
#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "support/ProcessRunner.h"
#include "support/ReturningPlayer.h"

namespace testsupport {

/// A session played in this process with the devices' input, and what it left.
struct PlayedSession {
    bool ok = false;
    std::string error;
    std::string recording;  ///< the --record file's text
    nlohmann::json dump;    ///< the --dump at its end
    std::string startProfile;
    int firstLevel = -1;  ///< the level playing 10 s in
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline constexpr const char* kReplaySeed = "7";

/// Plays a session the way a player would: a drag of the start screen's level strip from level 2
/// to level 1, a mouse click on Play, a tap of Space, drags that steer the snake round in
/// circles, one way and then the other, letting go between them. Records it (--record) and dumps its end
/// state (--dump).
inline PlayedSession PlayRecordedSession(const TempDir& dir, bool headless, long frames = 36000) {
    PlayedSession s;
    s.startProfile = ReturningPlayer(R"({"GameLevel": 2})");
    std::filesystem::create_directories(dir.path() + "/play");
    std::ofstream(dir.path() + "/play/player_data") << s.startProfile;
    const std::string rec = dir.path() + "/session.txt", dump = dir.path() + "/played.json";
    std::vector<std::string> args = {
        "loopsnake", "--seed", kReplaySeed, "--no-debug", "--frames",   std::to_string(frames),
        "--record",  rec,      "--dump",    dump,         "--data-dir", dir.path() + "/play"};
    if (headless) args.push_back("--headless");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    auto parsed = loopsnake::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (auto* exit = std::get_if<loopsnake::CommandLineExit>(&parsed)) {
        s.error = exit->text;
        return s;
    }
    engine::Log::Reset();
    loopsnake::GameRunner runner(std::get<loopsnake::GameOptions>(std::move(parsed)));
    std::string problem;
    runner.SetFrameObserver([&problem, &s](engine::Context& ctx) {
        engine::Input& in = engine::Input::Instance();
        const long f = ctx.time().frameCount;
        if (f == 600) s.firstLevel = PlayManager::GetInstance().GetCurrentLevelId();
        const float h = in.screenSize().y;
        // Drag the level strip one level to the right (from level 2, the profile's, to 1).
        constexpr long kStripDown = 10, kStripUp = 40;
        if (f >= kStripDown && f <= kStripUp) {
            auto* list = ctx.scene().FindObjectOfType<engine::ui::LoopListView>();
            auto* rt = list ? engine::ui::AsRect(list->transform()) : nullptr;
            if (!rt) {
                problem = "no level strip to drag";
                return;
            }
            const engine::Vector2 c = rt->ScreenCenter();
            const float x = c.x + 120.0f * static_cast<float>(f - kStripDown) / (kStripUp - kStripDown);
            if (f == kStripDown) in.PointerDown(0, {x, h - c.y});
            if (f > kStripDown && f < kStripUp) in.PointerMove(0, {x, h - c.y});
            if (f == kStripUp) in.PointerUp(0, {x, h - c.y});
        }
        if (f == 100 || f == 103) {
            auto* es = engine::ui::EventSystem::current();
            engine::Transform* play = es ? es->FindPath("StartGame/Play") : nullptr;
            auto* rt = play ? engine::ui::AsRect(*play) : nullptr;
            if (!rt) {
                problem = "no StartGame/Play button to click";
                return;
            }
            const engine::Vector2 c = rt->ScreenCenter();
            const engine::Vector2 p{c.x, h - c.y};  // window pixels run down
            if (f == 100) in.PointerDown(0, p);
            if (f == 103) in.PointerUp(0, p);
        }
        // In play, where Space means nothing to the menus (on the start screen it presses Play).
        if (f == 1000) in.KeyDown("Space");
        if (f == 1004) in.KeyUp("Space");
        // Drags of 300 frames with 20 frames' rest between them, turning one way, then the other.
        constexpr long kFirstDrag = 240, kDrag = 300, kRest = 20;
        if (f < kFirstDrag) return;
        const long phase = (f - kFirstDrag) / (kDrag + kRest), at = (f - kFirstDrag) % (kDrag + kRest);
        const engine::Vector2 base{270, 720};
        const float turn = (phase % 2 == 0 ? 1.0f : -1.0f) * 0.03f * static_cast<float>(at);
        const engine::Vector2 thumb{base.x + 80 * std::cos(turn), base.y - 80 * std::sin(turn)};
        if (at == 0) in.PointerDown(0, base);
        if (at > 0 && at < kDrag) in.PointerMove(0, thumb);
        if (at == kDrag) in.PointerUp(0, thumb);
    });
    if (int code = runner.Run(); code != 0) {
        s.error = "the played session exited with " + std::to_string(code);
        return s;
    }
    if (!problem.empty()) {
        s.error = problem;
        return s;
    }
    s.recording = ReadAll(rec);
    s.dump = nlohmann::json::parse(ReadAll(dump), nullptr, false);
    s.ok = !s.dump.is_discarded() && !s.recording.empty();
    if (!s.ok) s.error = "no recording or no dump";
    return s;
}

/// The dump of a headless replay of the session's recording, from the profile it started with.
struct ReplayedSession {
    bool ok = false;
    std::string error;
    nlohmann::json dump;
};

inline ReplayedSession ReplayHeadless(const TempDir& dir, const PlayedSession& played) {
    ReplayedSession r;
    std::filesystem::create_directories(dir.path() + "/replay");
    std::ofstream(dir.path() + "/replay/player_data") << played.startProfile;
    auto run = RunGame(std::string("--headless --no-debug --seed ") + kReplaySeed + " --script " +
                       dir.path() + "/session.txt --dump - --data-dir " + dir.path() + "/replay");
    if (run.exitCode != 0) {
        r.error = "the replay exited with " + std::to_string(run.exitCode) + ": " + run.err;
        return r;
    }
    r.dump = nlohmann::json::parse(run.out, nullptr, false);
    r.ok = !r.dump.is_discarded();
    if (!r.ok) r.error = "the replay's stdout is not JSON: " + run.out.substr(0, 300);
    return r;
}

}  // namespace testsupport
