/*
 * Teaches the component registry to build a LevelNormal from a template. The callback copies the
 * fields one by one and rejects a bad heading or arena size through the reader, so the template is
 * refused at load rather than during play.
 */
#include "core/level/LevelComponents.h"

#include "core/level/LevelNormal.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataLimits.h"

void RegisterLevelComponents() {
    engine::ComponentRegistry::Instance().Register<LevelNormal>(
        "LevelNormal", [](LevelNormal& l, const engine::FieldReader& f) {
            l.levelSize = f.Vec2("levelSize", {26, 26});
            if (f.Has("ThunderData")) {
                // Starts from ThunderConfig's own initial values, not from the default thunder
                // record: a level that omits Interval gets 5. Without the ThunderData key the
                // optional stays empty.
                ThunderConfig thunder;
                thunder.Read(f.Child("ThunderData"));
                l.ThunderData = thunder;
            }
            l.bronPoint = f.Vec3("bronPoint");
            l.passPoint = f.Vec3("passPoint");
            int rot = f.Int("bronRotate", 0);
            // Checked before the cast, so the enum holds one of its four named values; 2, for
            // example, becomes left.
            if (rot < 0 || rot > 3) f.Fail("bronRotate", "must be 0 (up), 1 (down), 2 (left) or 3 (right)");
            l.bronRotate = static_cast<bronRot>(rot);
            l.NextMonsterWaveCondition = f.Int("NextMonsterWaveCondition", 2);
            l.PassStartCount = f.Int("PassStartCount", 1);
            if (l.levelSize.x <= 0 || l.levelSize.y <= 0) f.Fail("levelSize", "must be positive");
            // The spawn grid has a point per square metre of the arena.
            const float side = engine::DataLimits::Current().maxArenaSide;
            // Each side is checked separately against the same limit, so a long, narrow arena is
            // refused too.
            for (float v : {l.levelSize.x, l.levelSize.y}) {
                if (auto why = engine::DataLimits::Check("side", v, side)) f.Fail("levelSize", *why);
            }
        });
}
