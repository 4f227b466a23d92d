#include "units/UnitComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "units/BiteUnitCD.h"
#include "units/BiteUnitCmd.h"
#include "units/CirclePatrolCD.h"
#include "units/CirclePatrolCmd.h"
#include "units/CmdExecuterAffect.h"
#include "units/CmdExecuterCD.h"
#include "units/CmdMoveBuffAffect.h"
#include "units/CmdMoveBuffCD.h"
#include "units/LineMoveRigiAffect.h"
#include "units/LineMoveRigiCD.h"
#include "units/LinePatrolCD.h"
#include "units/LinePatrolCmd.h"
#include "units/LookAtMoverAffect.h"
#include "units/LookAtMoverCD.h"
#include "units/TrackTargetCD.h"
#include "units/TrackTargetCmd.h"
#include "units/Unit.h"
#include "units/UnitAnalyze.h"
#include "units/UnitConfigData.h"

namespace {

// A template may name another affect in `typeName`; without the key the type's own stays.
void ReadTypeName(BaseConfigData& cd, const engine::FieldReader& f) {
    // The current value serves as the default, so a LinePatrolCD without the key still names
    // LinePatrolCmd, as its constructor set it.
    cd.typeName = f.String("typeName", cd.typeName);
}

template <typename T>
void RegisterConfig(engine::ComponentRegistry& reg, const char* name,
                    void (*more)(T&, const engine::FieldReader&) = nullptr) {
    // The reader pointer is captured by value because the lambda is kept by the registry and runs
    // after this function has returned.
    reg.Register<T>(name, [more](T& cd, const engine::FieldReader& f) {
        ReadTypeName(cd, f);
        // Null for configurations without settings of their own, such as LineMoveRigiCD; they read
        // only typeName.
        if (more) more(cd, f);
    });
}

}  // namespace

void RegisterUnitComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Unit>("Unit", [](Unit& u, const engine::FieldReader& f) { u.unitID = f.Int("unitID", 0); });
    reg.Register<UnitAnalyze>("UnitAnalyze");
    reg.Register<UnitConfigData>("UnitConfigData", [](UnitConfigData& c, const engine::FieldReader& f) {
        c.uName = f.String("uName");
    });

    RegisterConfig<CmdExecuterCD>(reg, "CmdExecuterCD");
    RegisterConfig<CmdMoveBuffCD>(reg, "CmdMoveBuffCD");
    RegisterConfig<LineMoveRigiCD>(reg, "LineMoveRigiCD");
    RegisterConfig<BiteUnitCD>(reg, "BiteUnitCD");
    RegisterConfig<LookAtMoverCD>(reg, "LookAtMoverCD", [](LookAtMoverCD& cd, const engine::FieldReader& f) {
        cd.MaxSpeed = f.Float("MaxSpeed", 5);
        if (!(cd.MaxSpeed > 0)) f.Fail("MaxSpeed", "must be above 0");
    });
    RegisterConfig<LinePatrolCD>(reg, "LinePatrolCD", [](LinePatrolCD& cd, const engine::FieldReader& f) {
        cd.speed = f.Float("speed", 10);
        cd.idleTime = f.Float("idleTime", 6);
    });
    RegisterConfig<CirclePatrolCD>(reg, "CirclePatrolCD",
                                   [](CirclePatrolCD& cd, const engine::FieldReader& f) {
                                       cd.moveSpeed = f.Float("moveSpeed", 10);
                                       cd.angleSpeed = f.Vec3("angleSpeed", {0, 80, 0});
                                       cd.idleTime = f.Float("idleTime", 3.5f);
                                   });
    RegisterConfig<TrackTargetCD>(reg, "TrackTargetCD", [](TrackTargetCD& cd, const engine::FieldReader& f) {
        cd.radius = f.Float("radius", 10);
        cd.radiusOut = f.Float("radiusOut", 20);
        cd.isEscape = f.Bool("isEscape", false);
        cd.moveSpeed = f.Float("moveSpeed", 5);
        cd.idleTime = f.Float("idleTime", 5);
    });

    reg.Register<GS2::CmdExecuterAffect>("GS2.CmdExecuterAffect");
    reg.Register<LineMoveRigiAffect>("LineMoveRigiAffect");
    reg.Register<CmdMoveBuffAffect>("CmdMoveBuffAffect");
    reg.Register<LookAtMoverAffect>("LookAtMoverAffect");
    reg.Register<LinePatrolCmd>("LinePatrolCmd");
    reg.Register<CirclePatrolCmd>("CirclePatrolCmd");
    reg.Register<TrackTargetCmd>("TrackTargetCmd");
    reg.Register<BiteUnitCmd>("BiteUnitCmd");
    // Configuration components hold only what their readers set until woken; the pool clones
    // monsters carrying them.
    reg.AllowCopy<CmdExecuterCD>("CmdExecuterCD");
    reg.AllowCopy<CmdMoveBuffCD>("CmdMoveBuffCD");
    reg.AllowCopy<LookAtMoverCD>("LookAtMoverCD");
    reg.AllowCopy<LinePatrolCD>("LinePatrolCD");
    reg.AllowCopy<CirclePatrolCD>("CirclePatrolCD");
    reg.AllowCopy<TrackTargetCD>("TrackTargetCD");
    reg.AllowCopy<UnitAnalyze>("UnitAnalyze");
}
