#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "units/AffectConfigData.h"
#include "units/AffectData.h"

class Unit;

/// A behaviour attached to a `Unit`: a component on the unit's object that hooks into the
/// unit's fixed-step and contact events instead of receiving engine callbacks itself. Made by
/// `GS2System::AddAffect`, removed by `Unit::ReturnGOAff`.
class IMoverBuff;

class AffectBase : public engine::Component {
public:
    /// Detach work; the base destroys the component (at the end of the frame).
    virtual void ReturnGo();
    /// Set-up once the configuration and the owner are known, before the affect is attached.
    virtual void Initial(AffectData& msg);
    /// Set-up once the affect is in the unit's list; returns the affect to report as new (null
    /// reports nothing).
    virtual AffectBase* InitialAfterAttach(AffectData& msg);
    /// Keeps the configuration the affect was made from (null for affects made by type).
    virtual void InitialAffectCData(AffectConfigData* cData);

    /// Runs the creation steps on `owner`: configuration, target, id, `Initial`, attach,
    /// `InitialAfterAttach` (whose result it returns).
    AffectBase* HandleAffect(Unit& owner, AffectData& msg);

    void SetID(std::int32_t value) { id = value; }
    std::int32_t ID() const { return id; }
    void SetTarget(Unit* unit);
    Unit* GetTarget() const { return target.Get(); }
    /// This affect as a contribution to its unit's velocity, or null: what the unit's mover asks
    /// of every affect each step, answered without a cross-cast.
    virtual IMoverBuff* AsMoverBuff() { return nullptr; }

    std::int32_t id = 0;
    /// The unit this affect is attached to.
    engine::Ref<Unit> target;
    /// The configuration it was made from, if any.
    engine::Ref<AffectConfigData> selfCData;
};
