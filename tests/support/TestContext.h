#pragma once
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

/// A fresh game run for one test: owns an `engine::Context` (headless), steps it in exact 1/60 s
/// frames and reads resources from the repository's assets. Log output is off; the counters and
/// recent lines stay readable through `engine::Log`.
class TestContext {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    TestContext() {
        engine::Log::SetEnabled(false);
        _context.SetHeadless(true);
        _context.SetSeeded(true);
        _context.random().Seed(1);
        engine::Resources::SetRoot(AssetsDir());
    }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    /// The source tree: `$LOOPSNAKE_SOURCE_DIR` (set by CTest), else the working directory.
    static std::filesystem::path SourceDir() {
        if (const char* env = std::getenv("LOOPSNAKE_SOURCE_DIR"); env && *env) return env;
        return std::filesystem::current_path();
    }
    static std::filesystem::path AssetsDir() { return SourceDir() / "assets"; }

    engine::Context& context() { return _context; }
    engine::Scene& scene() { return _context.scene(); }
    engine::TimeState& time() { return _context.time(); }

    /// Runs `n` frames of exactly 1/60 s real time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _context.Step(kFrameSeconds);
    }
    /// Runs as many 1/60 s frames as fit in `seconds` (rounded to the nearest frame).
    void Simulate(double seconds) { Frames(static_cast<int>(std::llround(seconds / kFrameSeconds))); }

    /// A new active object, as a root or under `parent`, at a local position.
    engine::GameObject& CreateObject(std::string name, engine::Vector3 position = {},
                                     engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene().CreateGameObject(std::move(name), parent);
        go.transform().SetLocalPosition(position);
        return go;
    }
    /// A new active object carrying a component of type T (made from `args`).
    template <typename T, typename... Args>
    T& CreateWith(std::string name, Args&&... args) {
        return CreateObject(std::move(name)).template AddComponent<T>(std::forward<Args>(args)...);
    }
    /// Loads a template by resource path and instantiates it (null when either fails).
    engine::GameObject* Spawn(std::string_view path, engine::Transform* parent = nullptr) {
        return engine::Instantiate(engine::Resources::Load(path), parent);
    }

private:
    engine::Context _context;
};
