/*
 * Tells the component registry how to fill four component types from template data. Each Register
 * call pairs a type name with a function that reads the fields, passing a fallback with the plain
 * values. The PatchGrow and PlantContainer readers also check ranges and report bad values through
 * Fail. At the end, the fields that refer to other templates are listed by name.
 */
#include "elements/ground/GroundComponents.h"

#include <memory>

#include "elements/ground/CreateGround.h"
#include "elements/ground/Painter.h"
#include "elements/ground/PatchGrow.h"
#include "elements/ground/PlantContainer.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataLimits.h"
#include "engine/assets/TemplateReferences.h"

void RegisterGroundComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Painter>("Painter", [](Painter& p, const engine::FieldReader& f) {
        p.brushPivotPath = f.String("brushPivot", "brushPivot");
        p.depth = f.Float("depth", -0.01f);
    });
    reg.Register<CreateGround>("CreateGround", [](CreateGround& g, const engine::FieldReader& f) {
        g.demoGreen = engine::TemplateReferences::Load(f, "demoGreen");
        g.demoThunder = engine::TemplateReferences::Load(f, "demoThunder");
        g.levelSize = f.Vec2("levelSize", {26, 26});
    });
    reg.Register<PatchGrow>("PatchGrow", [](PatchGrow& g, const engine::FieldReader& f) {
        // The fallback is the member's current value, so PatchGrow's defaults are kept in its
        // class and not repeated here.
        g.growTime = f.Float("growTime", g.growTime);
        g.edgeWidth = f.Float("edgeWidth", g.edgeWidth);
        g.punchDistance = f.Float("punchDistance", g.punchDistance);
        g.punchTime = f.Float("punchTime", g.punchTime);
        g.burstEffect = f.String("burstEffect", g.burstEffect);
        g.burstPerPoint = f.Int("burstPerPoint", g.burstPerPoint);
        // Zero is allowed: PatchGrow::progress then returns 1, and the patch is fully grown on its
        // first update.
        if (g.growTime < 0) f.Fail("growTime", "must not be negative");
        // The rim's outer vertices get the distance -edgeWidth, and PatchGrow::Paint makes only
        // negative distances clear. A width of 0 would leave the outer side opaque.
        if (g.edgeWidth <= 0) f.Fail("edgeWidth", "must be above 0");
        if (g.burstPerPoint < 0 || g.burstPerPoint > 100) f.Fail("burstPerPoint", "must be 0 to 100");
    });
    reg.Register<PlantContainer>("PlantContainer", [](PlantContainer& p, const engine::FieldReader& f) {
        p.Grass = engine::TemplateReferences::Load(f, "Grass");
        p.Column = f.Int("Column", 20);
        p.Row = f.Int("Row", 20);
        p.Width = f.Float("Width", 5);
        p.Height = f.Float("Height", 5);
        const auto& limits = engine::DataLimits::Current();
        for (auto [key, value] : {std::pair{"Column", p.Column}, std::pair{"Row", p.Row}}) {
            if (auto why = engine::DataLimits::Check(key, value, limits.maxGridSide)) f.Fail(key, *why);
        }
        // Two sides can each pass their own limit and still give too many cells together. The
        // product is taken in double because an int could overflow: 100000 x 100000 is
        // 10000000000, beyond 32 bits.
        const double cells = static_cast<double>(p.Row) * static_cast<double>(p.Column);
        if (auto why =
                engine::DataLimits::Check("Row x Column", cells, static_cast<double>(limits.maxGridCells)))
            f.Fail("Row", *why);
    });
    reg.AddTemplateField("CreateGround", "demoGreen");
    reg.AddTemplateField("CreateGround", "demoThunder");
    reg.AddTemplateField("PlantContainer", "Grass");
}
