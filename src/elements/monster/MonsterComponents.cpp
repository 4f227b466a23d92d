#include "elements/monster/MonsterComponents.h"

#include "elements/effects/MonsterBombEffect.h"
#include "elements/effects/MonsterBronEffect.h"
#include "elements/effects/MonsterDieEffect.h"
#include "elements/monster/Monster.h"
#include "elements/monster/MonsterColor.h"
#include "elements/stars/AwardStar.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterMonsterComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Monster>("Monster", [](Monster& m, const engine::FieldReader& f) {
        m.attackInterval = f.Float("attackInterval", 2);
        if (m.attackInterval <= 0) f.Fail("attackInterval", "must be above 0");
    });
    reg.Register<MonsterColor>("MonsterColor");
    reg.Register<AwardStar>("AwardStar", [](AwardStar& a, const engine::FieldReader& f) {
        std::int32_t* counts[] = {&a.backupCount,   &a.star_blueCount, &a.star_greenCount, &a.star_rbCount,
                                  &a.star_redCount, &a.starCount,      &a.whiteCount};
        const char* keys[] = {"backupCount",   "star_blueCount", "star_greenCount", "star_rbCount",
                              "star_redCount", "starCount",      "whiteCount"};
        for (std::size_t i = 0; i < 7; ++i) {
            *counts[i] = f.Int(keys[i], 0);
            if (*counts[i] < 0) f.Fail(keys[i], "must not be negative");
        }
    });
    reg.Register<MonsterBronEffect>("MonsterBronEffect");
    reg.Register<MonsterDieEffect>("MonsterDieEffect", [](MonsterDieEffect& e, const engine::FieldReader& f) {
        e.initiScale = f.Float("initiScale", 2);
    });
    reg.Register<MonsterBombEffect>("MonsterBombEffect");
    // The pool clones its stock of monsters and effects from one copy of each template.
    reg.AllowCopyOfRead<Monster>("Monster",
                                 [](Monster& m, const Monster& o) { m.attackInterval = o.attackInterval; });
    reg.AllowCopy<AwardStar>("AwardStar");
    reg.AllowCopyOfRead<MonsterBronEffect>("MonsterBronEffect",
                                           [](MonsterBronEffect&, const MonsterBronEffect&) {});
    reg.AllowCopyOfRead<MonsterDieEffect>(
        "MonsterDieEffect",
        [](MonsterDieEffect& e, const MonsterDieEffect& o) { e.initiScale = o.initiScale; });
    reg.AllowCopyOfRead<MonsterBombEffect>("MonsterBombEffect",
                                           [](MonsterBombEffect&, const MonsterBombEffect&) {});
}
