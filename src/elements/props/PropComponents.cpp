#include "elements/props/PropComponents.h"

#include "elements/props/ApProp.h"
#include "elements/props/InvincibleProp.h"
#include "elements/props/MosterSpeedProp.h"
#include "elements/props/PropItem.h"
#include "elements/props/PropKindRegistry.h"
#include "elements/props/PropManager.h"
#include "elements/props/RangeProp.h"
#include "elements/props/SpeedProp.h"
#include "elements/props/TailSpeedProp.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"

namespace {
// The defaults are the object's current values, so a derived pick-up with other initial values
// would keep them.
void ReadPropItem(PropItem& p, const engine::FieldReader& f) {
    p.InitSpeed = f.Float("InitSpeed", p.InitSpeed);
    p.Acc = f.Float("Acc", p.Acc);
    p.Reduction = f.Float("Reduction", p.Reduction);
    // The three signs belong together: an upward start, a downward pull and a loss at each landing
    // make the bounce end.
    if (p.InitSpeed <= 0) f.Fail("InitSpeed", "must be above 0 (the prop pops up)");
    if (p.Acc >= 0) f.Fail("Acc", "must be below 0 (the prop falls back)");
    if (p.Reduction <= 0) f.Fail("Reduction", "must be above 0 (the prop comes to rest)");
}
}  // namespace

void RegisterPropComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<PropItem>("PropItem", ReadPropItem);
    reg.Register<MosterSpeedProp>(
        "MosterSpeedProp", [](MosterSpeedProp& p, const engine::FieldReader& f) { ReadPropItem(p, f); });
    reg.Register<SpeedProp>("SpeedProp");
    reg.Register<ApProp>("ApProp");
    reg.Register<TailSpeedProp>("TailSpeedProp");
    reg.Register<RangeProp>("RangeProp");
    reg.Register<InvincibleProp>("InvincibleProp");

    // What each prop kind's pick-up starts.
    auto& kinds = PropKindRegistry::Instance();
    kinds.AddEffect<SpeedProp>("speed", PropHost::Snake);
    kinds.Add("mosterspeed", [](PropManager& m) { m.MosterSpeedProp(); });
    kinds.AddEffect<ApProp>("ap", PropHost::Snake);
    kinds.AddEffect<TailSpeedProp>("tailspeed", PropHost::Snake);
    kinds.AddEffect<RangeProp>("range", PropHost::SpawnContainer);
    kinds.Add("invincible", [](PropManager& m) { m.InvincibleProp(); });
}
