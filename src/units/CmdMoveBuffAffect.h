#pragma once
#include <string_view>

#include "engine/math/Vector3.h"
#include "units/AffectBase.h"
#include "units/IMoverBuff.h"

/// The velocity a running movement command wants; the mover applies it.
class CmdMoveBuffAffect : public AffectBase, public IMoverBuff {
public:
    std::string_view TypeName() const override { return "CmdMoveBuffAffect"; }
    IMoverBuff* AsMoverBuff() override { return this; }

    std::int32_t weight() const override { return _weight; }
    void SetWeight(std::int32_t weight) override { _weight = weight; }
    void UpdateSpeed(IMover& mover) override;

    void SetSpeed(engine::Vector3 value) { speed = value; }
    engine::Vector3 Speed() const { return speed; }

    /// The desired velocity.
    engine::Vector3 speed;

private:
    std::int32_t _weight = 0;
};
