#include "elements/stars/StarFallComponent.h"

#include <algorithm>
#include <cmath>

#include "elements/base/StageServices.h"
#include "elements/movement/GroundProbe.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Time.h"
#include "profile/PlayerManager.h"
#include "snake/Snake.h"
#include "snake/SnakeHead.h"
#include "tables/ModelManager.h"
#include "tables/snake_skill_money_rangeModel.h"

namespace MovementTrack {

namespace {
constexpr float kFenceLookAhead = 0.9f;
constexpr int kStepsPerSpeedUp = 10;
constexpr float kSpeedUp = 0.5f;
}  // namespace

void StarFallComponent::StartFall(engine::Vector3 initPos, engine::Vector3 shootDirection) {
    _isStart = true;
    _isStop = false;
    _shootMove = true;
    transform().SetPosition(initPos);
    transform().SetLocalScale(engine::Vector3::one());
    _currentSpeed = InitSpeed;
    _shootDirection = shootDirection.normalized();
}

float StarFallComponent::Range() {
    if (!_isStop) return 0;
    StageServices& stage = StageServices::Current();
    if (stage.GetIsRange()) return stage.GetRangeValue();
    int level = PlayerManager::GetInstance().GetrangevalueLevel();
    const auto* row = Tables::ModelManager::Instance().getModel<Tables::snake_skill_money_rangeModel>(
        "snake_skill_money_range", level);
    return row ? row->money_range_value : 0.0f;
}

void StarFallComponent::Attract(float dt) {
    if (!snakeHeadGo) {
        Snake* snake = StageServices::Current().GetSnake();
        SnakeHead* head = snake ? snake->GetSnakeHead() : nullptr;
        if (head) snakeHeadGo = &head->gameObject();
    }
    engine::GameObject* head = snakeHeadGo.Get();
    if (!head) return;
    engine::Vector3 target = head->transform().position();
    engine::Vector3 pos = transform().position();
    if (engine::Vector3::Distance(pos, target) > Range()) return;
    float f = std::min(1.0f, Rangspeed * dt);
    transform().SetPosition(engine::Vector3::Lerp(pos, target, f));
    if (++index >= kStepsPerSpeedUp) {
        index = 0;
        Rangspeed += kSpeedUp;
    }
}

void StarFallComponent::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    Attract(dt);
    if (!_isStart || _isStop) return;

    const float v = _currentSpeed;
    engine::Vector3 p = transform().position();
    if (const engine::RaycastHit* hit = GroundBelow(p, v, dt, _cacheColliders)) {
        _shootMove = false;
        transform().SetPosition({p.x, hit->point.y + kGroundRestHeight, p.z});
        float rebound = std::fabs(v) - Reduction;
        if (rebound <= 0) {
            _isStop = true;
        } else {
            _currentSpeed = rebound;
        }
        return;
    }
    if (_shootMove) {
        engine::RaycastHit ahead;
        bool fence = engine::Physics::Raycast(p, _shootDirection, ahead, kFenceLookAhead,
                                              1u << engine::LayerMask::Wall) &&
                     ahead.collider && ahead.collider->CompareTag("Fence");
        if (!fence) {
            p.x += _shootDirection.x * ShootSpeed * dt;
            p.z += _shootDirection.z * ShootSpeed * dt;
        }
    }
    _currentSpeed += Acc * dt;
    transform().SetPosition({p.x, p.y + v * dt, p.z});
}

}  // namespace MovementTrack
