#include "elements/stars/StarComponents.h"

#include "elements/effects/GetStarEffect.h"
#include "elements/effects/StarToUIEffect.h"
#include "elements/effects/StoneBreakEffect.h"
#include "elements/ground/Flower.h"
#include "elements/ground/GroundTile.h"
#include "elements/ground/GroundTileCommon.h"
#include "elements/ground/GroundTileGrass.h"
#include "elements/stars/Star.h"
#include "elements/stone/Stone.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterStarComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Star>("Star");
    reg.Register<Stone>("Stone");
    reg.Register<Flower>("Flower");
    reg.Register<GroundTile>("GroundTile", [](GroundTile& t, const engine::FieldReader& f) {
        t.BurnName = f.String("Burn", t.BurnName);
        t.GrassName = f.String("Grass", t.GrassName);
        t.EmptyName = f.String("Empty", t.EmptyName);
    });
    reg.Register<GroundTileCommon>("GroundTileCommon");
    reg.Register<GroundTileGrass>("GroundTileGrass", [](GroundTileGrass& g, const engine::FieldReader& f) {
        g.GrassList = f.Strings("GrassList");
    });
    reg.Register<GetStarEffect>("GetStarEffect");
    reg.Register<StoneBreakEffect>("StoneBreakEffect");
    reg.Register<StarToUIEffect>("StarToUIEffect");
    // The pool clones its stock of stars and effects from one copy of each template.
    reg.AllowCopy<Star>("Star");
    reg.AllowCopyOfRead<GetStarEffect>("GetStarEffect", [](GetStarEffect&, const GetStarEffect&) {});
    reg.AllowCopyOfRead<StoneBreakEffect>("StoneBreakEffect",
                                          [](StoneBreakEffect&, const StoneBreakEffect&) {});
    reg.AllowCopy<StarToUIEffect>("StarToUIEffect");
}
