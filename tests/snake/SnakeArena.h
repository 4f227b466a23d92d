#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/LayerMask.h"
#include "framework/audio/AudioFrameworkComponents.h"
#include "framework/timer/TimerDriver.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeComponents.h"
#include "snake/SnakeHead.h"
#include "support/TestContext.h"

/// A walled 20 x 20 arena (ground box, four fences tagged "Fence" on "Wall") with the framework
/// timer running and a known snake record. Steps whole fixed steps of 0.02 s.
class SnakeArena {
public:
    static constexpr float kHalf = 10.0f;

    explicit SnakeArena(int initLength = 3) {
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAudioComponents();
        NorkCore::RegisterFrameworkAudioComponents();
        RegisterSnakeComponents();
        _timer = std::make_unique<NorkCore::TimerDriver>(ctx.context());
        SnakeConfig& c = config();
        c.HP = 3;
        c.Speed = 6;
        c.TurnRadius = 1.6f;
        c.FoldSpeed = 24;
        c.InitLength = initLength;
        c.BodyGap = 0.9f;
        c.AP = 10;
        c.HitSpeed = 5;
        Box("Ground", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}, engine::LayerMask::Floor, "Ground");
        Box("FenceNorth", {0, 0.5f, kHalf}, {2 * kHalf, 1, 0.4f});
        Box("FenceSouth", {0, 0.5f, -kHalf}, {2 * kHalf, 1, 0.4f});
        Box("FenceEast", {kHalf, 0.5f, 0}, {0.4f, 1, 2 * kHalf});
        Box("FenceWest", {-kHalf, 0.5f, 0}, {0.4f, 1, 2 * kHalf});
    }

    static SnakeConfig& config() { return ConfigManager::GetInstance().GetSnakeConfig(); }

    engine::BoxCollider& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                             int layer = engine::LayerMask::Wall, const std::string& tag = "Fence") {
        engine::GameObject& go = ctx.CreateObject(name, position);
        go.SetLayer(layer);
        go.SetTag(tag);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    /// A stone as the level's stone template makes it: a sphere of radius 0.85 whose centre is
    /// at the head's height, tagged "Stone" on "GroundElement".
    engine::SphereCollider& Stone(const std::string& name, engine::Vector3 position) {
        engine::GameObject& go = ctx.CreateObject(name, position);
        go.SetLayer(engine::LayerMask::GroundElement);
        go.SetTag("Stone");
        auto& sphere = go.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.85f);
        sphere.SetCenter({0, 0.5f, 0});
        return sphere;
    }

    /// The stage's snake object with its head made from the template.
    Snake& MakeSnake() {
        snake = &ctx.CreateWith<Snake>("Snake");
        return *snake;
    }
    /// A snake set up at `start` heading `bronRotate`, bodies waiting in the cache.
    Snake& CreatedSnake(engine::Vector3 start = {0, 0, -6}, int bronRotate = 0) {
        Snake& s = MakeSnake();
        s.Create({start, bronRotate});
        return s;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            if (beforeStep) beforeStep();
            ctx.context().Step(0.02);
        }
    }
    /// Keeps the head on a circle of `radius` about the arena's middle, counter-clockwise seen
    /// from above, by steering before every step (the first body must have joined).
    void CircleTheMiddle(float radius) {
        beforeStep = [this, radius] {
            engine::Vector3 p = head().Position();
            engine::Vector2 out = engine::Vector2{p.x, p.z}.normalized();
            float r = engine::Vector2{p.x, p.z}.magnitude();
            engine::Vector2 along{-out.y, out.x};
            snake->FaceTo(along + out * ((radius - r) * 0.5f));
        };
    }
    /// Steps until `done` holds (at most `limit` steps); returns the steps taken or -1.
    template <typename F>
    int StepUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Steps(1);
        }
        return done() ? limit : -1;
    }

    SnakeBody* Body(int chainIndex) const { return dynamic_cast<SnakeBody*>(snake->GetSegment(chainIndex)); }
    SnakeHead& head() const { return *snake->GetSnakeHead(); }

    TestContext ctx;
    Snake* snake = nullptr;
    /// Runs before every step (a scripted stick).
    std::function<void()> beforeStep;

private:
    std::unique_ptr<NorkCore::TimerDriver> _timer;
};
