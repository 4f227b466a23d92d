/*
 * Flies an object to the UI along a sampled curve. Init converts the start point, builds the path
 * and starts the tween, whose completion hides the object and returns it to the pool.
 */
#include "elements/effects/StarToUIEffect.h"

#include "core/config/ConfigManager.h"
#include "core/config/GameConfig.h"
#include "core/pool/ObjectPool.h"
#include "core/tools/Tools.h"
#include "elements/effects/BezierUtils.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"

void StarToUIEffect::Init(engine::Vector3 starPos, engine::Vector3 endPos) {
    static const GameConfig defaults;
    ConfigManager& configs = ConfigManager::GetInstance();
    // Default settings stand in until the configuration is initialised.
    const GameConfig& config = configs.IsInited() ? configs.GetGameConfig() : defaults;
    engine::Vector3 start = Tools::CalculateDesPoint(starPos);
    // Start and end share one depth, so the line between them lies in a single plane.
    start.z = endPos.z;
    transform().SetPosition(start);
    const engine::Vector3 line = endPos - start;
    // The line turned by 90 degrees: (3, 4) becomes (-4, 3), the direction of the bend.
    horizontal = {-line.y, line.x, 0};
    k = engine::Context::Current().random().Range(0.0f, 1.0f) > 0.5f ? 1 : -1;
    // With a FromStartRatio of 0.5 this is the midpoint, pushed Deviate units to the side k
    // picked.
    const engine::Vector3 control = (start + endPos) * config.FromStartRatio +
                                    horizontal.normalized() * (static_cast<float>(k) * config.Deviate);
    path = BezierUtils::GetBeizerList(start, control, endPos, kPathPoints);
    gameObject().SetActive(true);
    // An earlier flight still running would compete with the new one for the position.
    if (_flight) _flight->Kill();
    // The callback holds a Ref, so it does nothing if the component is gone by then.
    engine::Ref<StarToUIEffect> self(this);
    _flight = engine::DOPath(transform(), path, config.FlyDuration, engine::PathType::Linear, 10)
                  ->SetEase(config.RewardEase)
                  ->SetUpdate(true)
                  ->OnComplete([self] {
                      if (StarToUIEffect* e = self.Get()) e->DestoryStarToUIEffect();
                  });
}

void StarToUIEffect::DestoryStarToUIEffect() {
    if (_flight) _flight->Kill();
    _flight.reset();
    gameObject().SetActive(false);
    ObjectPool::Instance().DestoryGetGetStarToUI(&gameObject());
}
