#include "screens/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "screens/start/CoinItem.h"
#include "screens/start/DiamondItem.h"
#include "screens/start/PlayerWarring.h"
#include "screens/start/StartGame.h"
#include "screens/start/TopItems.h"
#include "screens/start/VigorItem.h"

void RegisterScreenComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<StartGame>("StartGame");
    reg.Register<TopItems>("TopItems");
    reg.Register<PlayerWarring>("PlayerWarring");
    reg.Register<CoinItem>("CoinItem", [](CoinItem& c, const engine::FieldReader& f) {
        c.CountText = f.String("CountText", c.CountText);
    });
    reg.Register<DiamondItem>("DiamondItem", [](DiamondItem& c, const engine::FieldReader& f) {
        c.CountText = f.String("CountText", c.CountText);
    });
    reg.Register<VigorItem>("VigorItem");
}
