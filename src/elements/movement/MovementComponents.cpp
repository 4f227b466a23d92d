#include "elements/movement/MovementComponents.h"

#include "elements/movement/MonsterMovement.h"
#include "elements/movement/MovementLine.h"
#include "elements/movement/MovementRoundAndLine.h"
#include "elements/movement/StarFallComponent.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterMovementComponents() {
    using namespace MovementTrack;
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<MovementRoundAndLine>(
        "MovementRoundAndLine", [](MovementRoundAndLine& m, const engine::FieldReader& f) {
            m.AngleDirection = f.Int("AngleDirection", 0);
            if (m.AngleDirection != 0 && m.AngleDirection != 1 && m.AngleDirection != -1) {
                f.Fail("AngleDirection", "must be -1, 0 or 1");
            }
            m.Speed = f.Float("Speed", 10);
            m.AngleSpeed = f.Float("AngleSpeed", 80);
            m.AngleContinueTime = f.Float("AngleContinueTime", 6);
            m.LineContinueTime = f.Float("LineContinueTime", 3.5f);
        });
    reg.Register<MovementLine>(
        "MovementLine", [](MovementLine& m, const engine::FieldReader& f) { m.Speed = f.Float("Speed", 0); });
    reg.Register<MonsterMovement>("MonsterMovement", [](MonsterMovement& m, const engine::FieldReader& f) {
        m.Speed = f.Float("Speed", 10);
        m.AngleContinueTime = f.Float("AngleContinueTime", 6);
        m.LineContinueTime = f.Float("LineContinueTime", 3.5f);
        m.R = f.Float("R", 1);
        if (m.R == 0) f.Fail("R", "must not be 0");
    });
    reg.Register<StarFallComponent>("StarFallComponent",
                                    [](StarFallComponent& s, const engine::FieldReader& f) {
                                        s.Acc = f.Float("Acc", -14);
                                        s.InitSpeed = f.Float("InitSpeed", 7);
                                        s.Reduction = f.Float("Reduction", 3.6f);
                                        s.ShootSpeed = f.Float("ShootSpeed", 1);
                                        s.Rangspeed = f.Float("Rangspeed", 4.5f);
                                    });
    reg.AllowCopyOfRead<StarFallComponent>("StarFallComponent",
                                           [](StarFallComponent& s, const StarFallComponent& o) {
                                               s.Acc = o.Acc;
                                               s.InitSpeed = o.InitSpeed;
                                               s.Reduction = o.Reduction;
                                               s.ShootSpeed = o.ShootSpeed;
                                               s.Rangspeed = o.Rangspeed;
                                           });
}
