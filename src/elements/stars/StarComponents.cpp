#include "elements/stars/StarComponents.h"

#include "elements/effects/GetStarEffect.h"
#include "elements/effects/StarToUIEffect.h"
#include "elements/effects/StoneBreakEffect.h"
#include "elements/ground/GroundTile.h"
#include "elements/ground/GroundTileCommon.h"
#include "elements/ground/GroundTileGrass.h"
#include "elements/stars/Flower.h"
#include "elements/stars/Star.h"
#include "elements/stars/StarFallComponent.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterStarComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<Star>("Star");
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
    reg.Register<MovementTrack::StarFallComponent>(
        "StarFallComponent", [](MovementTrack::StarFallComponent& s, const engine::FieldReader& f) {
            s.Acc = f.Float("Acc", -14);
            s.InitSpeed = f.Float("InitSpeed", 7);
            s.Reduction = f.Float("Reduction", 3.6f);
            s.ShootSpeed = f.Float("ShootSpeed", 1);
            s.Rangspeed = f.Float("Rangspeed", 4.5f);
        });
    // The pool clones its stock of stars and effects from one copy of each template.
    reg.AllowCopy<Star>("Star");
    reg.AllowCopyOfRead<GetStarEffect>("GetStarEffect", [](GetStarEffect&, const GetStarEffect&) {});
    reg.AllowCopyOfRead<StoneBreakEffect>("StoneBreakEffect",
                                          [](StoneBreakEffect&, const StoneBreakEffect&) {});
    reg.AllowCopy<StarToUIEffect>("StarToUIEffect");
    reg.AllowCopyOfRead<MovementTrack::StarFallComponent>(
        "StarFallComponent",
        [](MovementTrack::StarFallComponent& s, const MovementTrack::StarFallComponent& o) {
            s.Acc = o.Acc;
            s.InitSpeed = o.InitSpeed;
            s.Reduction = o.Reduction;
            s.ShootSpeed = o.ShootSpeed;
            s.Rangspeed = o.Rangspeed;
        });
}
