#pragma once
#include "elements/effects/TimedEffect.h"

/// The flash where a wave's monster appears.
class MonsterBronEffect : public TimedEffect {
public:
    std::string_view TypeName() const override { return "MonsterBronEffect"; }
    /// Starts at the position the pool gave it.
    void Initi();
    void EffectDestory();

    void OnTakenFromPool(const PoolRequest&) override { Initi(); }

protected:
    void ReturnToPool() override;
};
