#include "screens/hud/HudComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "screens/hud/LevelPausPanel.h"
#include "screens/hud/PlayGame.h"
#include "screens/hud/PromptCenter.h"
#include "screens/hud/RewardProgress.h"
#include "screens/hud/SpawnCoin.h"
#include "screens/hud/UIBloodList.h"
#include "screens/hud/UIBloodText.h"
#include "screens/hud/UIGoldDoubleHit.h"
#include "screens/hud/UIMiniMap.h"
#include "screens/hud/UIPropItem.h"
#include "screens/hud/UIPropList.h"

void RegisterHudComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<RewardProgress>("RewardProgress", [](RewardProgress& p, const engine::FieldReader& f) {
        p.CoinSliderPath = f.String("CoinSlider", p.CoinSliderPath);
        p.CoinTextPath = f.String("CoinText", p.CoinTextPath);
        p.CoinProgressPath = f.String("CoinProgress", p.CoinProgressPath);
    });
    reg.Register<UIGoldDoubleHit>("UIGoldDoubleHit");
    reg.Register<PlayGame>("PlayGame");
    reg.Register<UIBloodList>("UIBloodList");
    reg.Register<UIBloodText>("UIBloodText");
    reg.Register<UIPropList>("UIPropList");
    reg.Register<UIPropItem>("UIPropItem");
    reg.Register<UIMiniMap>("UIMiniMap", [](UIMiniMap& m, const engine::FieldReader& f) {
        m.ArenaPath = f.String("ArenaPath", m.ArenaPath);
        m.ArenaSide = f.Float("ArenaSide", m.ArenaSide);
        if (m.ArenaSide <= 0) f.Fail("ArenaSide", "must be above 0");
    });
    reg.Register<LevelPausPanel>("LevelPausPanel");
    reg.Register<PromptCenter>("PromptCenter");
    reg.Register<SpawnCoin>("SpawnCoin", [](SpawnCoin& c, const engine::FieldReader& f) {
        c.outListPaths = f.Strings("outList");
        c.ExpandTime = f.Float("ExpandTime", c.ExpandTime);
        c.FlyTime = f.Float("FlyTime", c.FlyTime);
        if (c.ExpandTime < 0) f.Fail("ExpandTime", "must not be negative");
        if (c.FlyTime < 0) f.Fail("FlyTime", "must not be negative");
    });
}
