#include "screens/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "screens/diamonds/DiamondToOther.h"
#include "screens/diamonds/GetDiamondPanel.h"
#include "screens/income/UIGetCoins.h"
#include "screens/income/UIGetCoinsAds.h"
#include "screens/levelend/LevelComplete.h"
#include "screens/levelend/RevivePanel.h"
#include "screens/levels/LevelLoopListItem.h"
#include "screens/levels/LevelSelectList.h"
#include "screens/settings/SelectLanguage.h"
#include "screens/settings/SettingPanel.h"
#include "screens/signin/SignInItem.h"
#include "screens/signin/UISignIn.h"
#include "screens/skills/CoinsUPComItem.h"
#include "screens/skills/ShoppingBtnEvetn.h"
#include "screens/skills/SkillUpComItem.h"
#include "screens/skills/SkillUpGroup.h"
#include "screens/skills/SkillUpgradeBtnEvetn.h"
#include "screens/skills/UICoinsUP.h"
#include "screens/skills/UISkillUp.h"
#include "screens/start/DiamondItem.h"
#include "screens/start/PlayerWarring.h"
#include "screens/start/StartGame.h"
#include "screens/start/TopItems.h"
#include "screens/start/VigorItem.h"
#include "screens/tutorial/NewAttack.h"
#include "screens/tutorial/NewPlay.h"
#include "screens/tutorial/NewPlayer.h"
#include "screens/tutorial/NewPlayerCanvas.h"
#include "screens/widgets/CoinItem.h"
#include "slots/SlotComponents.h"

void RegisterScreenComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterSlotComponents();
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
    reg.Register<UIGetCoins>("UIGetCoins");
    reg.Register<UIGetCoinsAds>("UIGetCoinsAds");
    reg.Register<SkillUpGroup>("SkillUpGroup");
    reg.Register<SettingPanel>("SettingPanel", [](SettingPanel& c, const engine::FieldReader& f) {
        c.VibrateToggle = f.String("VibrateToggle", c.VibrateToggle);
        c.SoundToggle = f.String("SoundToggle", c.SoundToggle);
        c.CloseHotArea = f.String("CloseHotArea", c.CloseHotArea);
        c.CloseButton = f.String("CloseButton", c.CloseButton);
    });
    reg.Register<SelectLanguage>("SelectLanguage");
    reg.Register<NewPlayer>("NewPlayer");
    reg.Register<LevelSelectList>("LevelSelectList");
    reg.Register<LevelLoopListItem>("LevelLoopListItem");
    reg.Register<LevelComplete>("LevelComplete", [](LevelComplete& c, const engine::FieldReader& f) {
        c.NormalCollect = f.String("NormalCollect", c.NormalCollect);
        c.VideoCollect = f.String("VideoCollect", c.VideoCollect);
        c.GrandRewardButton = f.String("GrandRewardButton", c.GrandRewardButton);
        c.CollectText = f.String("CollectText", c.CollectText);
        c.VideoText = f.String("VideoText", c.VideoText);
        c.Mask = f.String("Mask", c.Mask);
    });
    reg.Register<RevivePanel>("RevivePanel", [](RevivePanel& c, const engine::FieldReader& f) {
        c.ReviveButton = f.String("ReviveButton", c.ReviveButton);
        c.CountDown = f.String("CountDown", c.CountDown);
        c.NoThanksButton = f.String("NoThanksButton", c.NoThanksButton);
    });
    reg.Register<UISignIn>("UISignIn");
    reg.Register<SignInItem>("SignInItem");
    reg.Register<GetDiamondPanel>("GetDiamondPanel");
    reg.Register<DiamondToOther>("DiamondToOther");
    reg.Register<NewPlay>("NewPlay");
    reg.Register<NewAttack>("NewAttack");
    reg.Register<NewPlayerCanvas>("NewPlayerCanvas");
    reg.Register<UISkillUp>("UISkillUp");
    reg.Register<UICoinsUP>("UICoinsUP");
    reg.Register<SkillUpgradeBtnEvetn>("SkillUpgradeBtnEvetn");
    reg.Register<ShoppingBtnEvetn>("ShoppingBtnEvetn");
    reg.Register<SkillUpComItem>("SkillUpComItem", [](SkillUpComItem& c, const engine::FieldReader& f) {
        const std::string kind = f.String("skillType", "Hp");
        const std::pair<const char*, SkillType> kinds[] = {{"Hp", SkillType::Hp},
                                                           {"Ap", SkillType::Ap},
                                                           {"Speed", SkillType::Speed},
                                                           {"Tail", SkillType::Tail}};
        for (auto [name, type] : kinds)
            if (kind == name) return void(c.skillType = type);
        f.Fail("skillType", "must be Hp, Ap, Speed or Tail");
    });
    reg.Register<CoinsUPComItem>("CoinsUPComItem", [](CoinsUPComItem& c, const engine::FieldReader& f) {
        const std::string kind = f.String("skillType", "Gathering");
        if (kind == "Gathering") {
            c.skillType = CoinsType::Gathering;
        } else if (kind == "Dailyearing") {
            c.skillType = CoinsType::Dailyearing;
        } else {
            f.Fail("skillType", "must be Gathering or Dailyearing");
        }
    });
}
