#include "snake/SnakeLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "snake/Snake.h"
#include "snake/SnakeBody.h"
#include "snake/SnakeBodyState.h"
#include "snake/SnakeHead.h"

namespace {
constexpr const char* kPupils[2] = {"eye_left/pupil", "eye_right/pupil"};
constexpr float kBodyGap = 0.9f;  // spacing of the bob wave's samples; the look needs no exact gap
}  // namespace

float SnakeLook::HurtSwell(float share) {
    return 0.12f * (1.0f - std::clamp(share, 0.0f, 1.0f));
}

float SnakeLook::HurtBeatRate(float share) {
    return 1.5f + 3.0f * (1.0f - std::clamp(share, 0.0f, 1.0f));
}

float SnakeLook::Throb(float share) const {
    if (share >= 1.0f) return 1.0f;
    const float beat =
        0.5f + 0.5f * std::sin(_beatClock * HurtBeatRate(share) * 2.0f * std::numbers::pi_v<float>);
    return 1.0f + HurtSwell(share) * beat * beat;
}

float SnakeLook::TaperAt(int index, int count) const {
    if (index <= 0 || count <= 2) return 1.0f;
    const float k = static_cast<float>(index - 1) / static_cast<float>(count - 2);
    // Full for the first third, then narrowing to the tail.
    const float t = std::clamp((k - 0.3f) / 0.7f, 0.0f, 1.0f);
    return 1.0f + (tailScale - 1.0f) * t * t * (3.0f - 2.0f * t);
}

void SnakeLook::Start() {
    // The look costs nothing where nothing is drawn.
    if (!engine::Window::Exists()) {
        SetEnabled(false);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (engine::Transform* p = transform().Find(kPupils[i])) _pupilBase[i] = p->localPosition();
    }
}

void SnakeLook::LookWhereSteering(const engine::Vector3& steer) {
    engine::Vector3 local = transform().InverseTransformDirection(steer);
    local.y = 0.0f;
    if (local.sqrMagnitude() > 1.0f) local = local.normalized();
    for (int i = 0; i < 2; ++i) {
        if (engine::Transform* p = transform().Find(kPupils[i]))
            p->SetLocalPosition(_pupilBase[i] + engine::Vector3{local.x * pupilTravel, 0.0f, 0.0f});
    }
}

void SnakeLook::LateUpdate() {
    auto* head = GetComponent<SnakeHead>();
    Snake* snake = head ? head->GetSnake() : nullptr;
    if (!snake) return;
    const float now = engine::Time::time();
    const float dt = engine::Time::deltaTime();
    const int count = snake->ChainLength();
    _beatClock = std::fmod(_beatClock + engine::Time::unscaledDeltaTime(), 60.0f);
    if (snake->IsMoving && bobWavelength > 0) {
        _bobPhase += dt * head->GetSpeed() / bobWavelength * 2.0f * std::numbers::pi_v<float>;
        _bobPhase = std::fmod(_bobPhase, 2.0f * std::numbers::pi_v<float>);
    }
    LookWhereSteering(snake->TargetRotation());

    const engine::Vector3 headPosition = head->Position();
    for (int i = 1; i < count; ++i) {
        SnakeSegment* segment = snake->GetSegment(i);
        auto* r = segment ? segment->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!r) continue;
        auto [it, fresh] = _seen.try_emplace(segment, Seen{segment, now});
        if (!fresh && !it->second.segment) it->second = {segment, now};  // an address reused
        const float age = now - it->second.since;
        float grow = growTime > 0 ? std::clamp(age / growTime, 0.0f, 1.0f) : 1.0f;
        grow = 0.25f + 0.75f * (1.0f - (1.0f - grow) * (1.0f - grow));
        // A folding segment shrinks as it nears the head, so it is gone before it is removed.
        float fold = 1.0f;
        if (segment->IsFolding()) {
            fold =
                std::clamp(engine::Vector3::Distance(segment->Position(), headPosition) / 2.0f, 0.2f, 1.0f);
        }
        const float s = TaperAt(i, count) * grow * fold;
        const float wave = std::sin(_bobPhase - static_cast<float>(i) * kBodyGap / bobWavelength * 2.0f *
                                                    std::numbers::pi_v<float>);
        r->drawScale = s * Throb(segment->HPShare());
        // Smaller segments sink with their size, so the chain keeps lying on the ground.
        r->drawOffset = {0.0f, bobHeight * (0.5f + 0.5f * wave) - 0.42f * (1.0f - s), 0.0f};
        const float k = count > 2 ? static_cast<float>(i - 1) / static_cast<float>(count - 2) : 0.0f;
        r->tint = engine::Color::Lerp(engine::Color::white(), tailTint, k);
        r->shadowRadius = 0.48f * s;
    }
    // The segment waiting to join sits inside the head until it does: small, not in the way.
    if (SnakeBody* waiting = snake->CurrentCheck()) {
        if (auto* r = waiting->GetComponent<engine::MeshRenderer>()) {
            r->drawScale = 0.25f;
            r->shadowRadius = 0.0f;
        }
    }
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->drawScale = Throb(head->HPShare());
    // The head rides the front of the wave, its eyes with it.
    const engine::Vector3 headBob{0.0f, bobHeight * 0.6f * (0.5f + 0.5f * std::sin(_bobPhase)), 0.0f};
    // Only the head's own parts: a monster biting the head hangs under it too.
    for (const char* part : {"", "eye_left", "eye_right", "eye_left/pupil", "eye_right/pupil"}) {
        engine::Transform* t = *part ? transform().Find(part) : &transform();
        if (auto* r = t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr)
            r->drawOffset = headBob;
    }
    std::erase_if(_seen, [](const auto& e) { return !e.second.segment; });
}
