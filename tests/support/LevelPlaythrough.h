#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/stage/SpawnManager.h"
#include "core/stage/StageManager.h"
#include "elements/monster/Monster.h"
#include "elements/stars/Star.h"
#include "elements/stars/StarFallComponent.h"
#include "engine/core/Context.h"
#include "engine/core/ScriptActions.h"
#include "engine/scene/GameObject.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"

namespace testsupport {

/// A square loop of half-size `r` around `p`.
inline std::vector<engine::Vector3> LoopAround(engine::Vector3 p, float r = 1.5f) {
    return {{p.x - r, 0, p.z - r}, {p.x + r, 0, p.z - r}, {p.x + r, 0, p.z + r}, {p.x - r, 0, p.z + r}};
}

/// Plays the running level until its gate shows: every half second a loop (the stage's
/// enclosure pass, as a closed loop of the snake runs it) around each monster that can be
/// enclosed, then one around each star that has come to rest. `step(seconds)` advances the game.
/// Returns the monsters killed; stops early (returning -1) when the snake dies.
inline int PlayUntilGate(const std::function<void(double)>& step, int rounds = 240) {
    StageManager& stage = StageManager::GetInstance();
    int kills = 0;
    for (int round = 0; round < rounds && !stage.GateShown(); ++round) {
        for (Monster* m : stage.GetAllMoster()) {
            if (!m->CanCheckCircle()) continue;
            const bool alive = m->gameObject().activeInHierarchy();
            stage.OnCircle(LoopAround(m->transform().position()));
            if (alive && !m->gameObject().activeInHierarchy()) ++kills;
        }
        step(0.5);
        std::vector<engine::Vector3> resting;
        for (const auto& ref : SpawnManager::Instance().allStar) {
            Star* star = ref.Get();
            if (star && star->CanGetReward() && star->starFallComponent && star->starFallComponent->IsStop())
                resting.push_back(star->transform().position());
        }
        for (engine::Vector3 p : resting) stage.OnCircle(LoopAround(p, 0.8f));
        if (stage.GetSnake()->IsDead) return -1;
    }
    return kills;
}

/// Steers the snake's head toward `target` with the joystick (the script's "joystick" action),
/// re-aiming every 0.1 s, until `done()` or `seconds` have passed; true when `done()`.
inline bool SteerHeadTo(engine::Vector3 target, const std::function<void(double)>& step,
                        const std::function<bool()>& done, double seconds = 20) {
    const auto* joystick = engine::Context::Current().Service<engine::ScriptActions>().Find("joystick");
    if (!joystick) return false;
    for (double t = 0; t < seconds; t += 0.1) {
        if (done()) return true;
        SnakeHead* head = StageManager::GetInstance().GetSnake()->GetSnakeHead();
        engine::Vector3 to = target - head->transform().position();
        to.y = 0;
        to = to.normalized();
        (*joystick)({std::to_string(to.x), std::to_string(to.z)});
        step(0.1);
    }
    return done();
}

}  // namespace testsupport
