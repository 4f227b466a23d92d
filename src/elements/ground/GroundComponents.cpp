#include "elements/ground/GroundComponents.h"

#include <memory>

#include "elements/ground/CreateGround.h"
#include "elements/ground/Painter.h"
#include "elements/ground/PlantContainer.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace {

// A template named by resource path in a field; a missing one is logged with the file.
std::shared_ptr<const engine::Template> TemplateField(const engine::FieldReader& f, const char* key) {
    std::string path = f.String(key);
    if (path.empty()) return nullptr;
    auto t = engine::Resources::Load(path);
    if (!t) engine::Log::Error("{}: {} names \"{}\", which cannot be loaded", f.source(), key, path);
    return t;
}

}  // namespace

void RegisterGroundComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Painter>("Painter", [](Painter& p, const engine::FieldReader& f) {
        p.brushPivotPath = f.String("brushPivot", "brushPivot");
        p.depth = f.Float("depth", -0.01f);
    });
    reg.Register<CreateGround>("CreateGround", [](CreateGround& g, const engine::FieldReader& f) {
        g.demoGreen = TemplateField(f, "demoGreen");
        g.demoThunder = TemplateField(f, "demoThunder");
        g.levelSize = f.Vec2("levelSize", {26, 26});
    });
    reg.Register<PlantContainer>("PlantContainer", [](PlantContainer& p, const engine::FieldReader& f) {
        p.Grass = TemplateField(f, "Grass");
        p.Column = f.Int("Column", 20);
        p.Row = f.Int("Row", 20);
        p.Width = f.Float("Width", 5);
        p.Height = f.Float("Height", 5);
        if (p.Column < 0 || p.Row < 0) f.Fail(p.Column < 0 ? "Column" : "Row", "must not be negative");
    });
}
