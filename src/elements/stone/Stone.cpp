#include "elements/stone/Stone.h"

#include "core/pool/ObjectPool.h"
#include "elements/base/StageServices.h"
#include "elements/props/PropManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/audio/SoundHelp.h"

namespace {
constexpr float kBreakEffectHeight = 1;
}  // namespace

void Stone::Awake() {
    soundHelp = GetComponent<NorkCore::SoundHelp>();
    // The flag keeps a repeated `Awake` from adding the handler twice, which would generate two
    // props per break.
    if (!_subscribed) {
        OnGenerateProp.Add({&PropManager::Instance(), &PropManager::GenerateProp});
        _subscribed = true;
    }
    gameObject().SetActive(true);
}

void Stone::OnDestroy() {
    if (_subscribed) OnGenerateProp.Remove({&PropManager::Instance(), &PropManager::GenerateProp});
    _subscribed = false;
}

void Stone::SetMonsetInfo(int propid, const MonsterDataInfo* info) {
    propID = propid;
    if (info) {
        dataInfo = *info;
    } else {
        // Null clears the monster left by an earlier call.
        dataInfo.reset();
    }
}

void Stone::BeCircled(float) {
    // The stone goes back to the pool deactivated before this returns, which would stop its own
    // source at once: the break plays as a one-shot that outlives it.
    if (auto* sound = soundHelp.Get()) sound->PlaySoundPoint(0);
    gameObject().SetActive(true);
    const engine::Vector3 position = transform().position();
    OnGenerateProp.Invoke(position, propID);
    StageServices& stage = StageServices::Current();
    if (dataInfo) stage.StoneMonsterBron(position, *dataInfo);
    ObjectPool::Instance().GetStoneEffectEffect(position + engine::Vector3{0, kBreakEffectHeight, 0});
    stage.RemoveStone(*this);
    ObjectPool::Instance().DestoryStone(&gameObject());
}
