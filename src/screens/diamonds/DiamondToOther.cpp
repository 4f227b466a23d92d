#include "screens/diamonds/DiamondToOther.h"

#include <cmath>

#include "core/config/AccordTimeConfig.h"
#include "core/config/ConfigManager.h"
#include "core/tools/Tools.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/SoundHelp.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/DiamondExchange.h"
#include "profile/PlayerManager.h"
#include "screens/widgets/CoinFlyIn.h"
#include "screens/widgets/RewardToast.h"

using NorkCore::AppExtMethod;

namespace {

/// The energy amount in plain number form (it is always whole).
std::string PlainNumber(double v) {
    // Rounds instead of truncating: a double held as 29.999999 prints as 30, where a bare cast
    // would print 29.
    return std::to_string(static_cast<long long>(std::llround(v)));
}

}  // namespace

void DiamondToOther::OnInited() {
    UIPanelBase::OnInited();
    FindChildren();
    SetVisibleFlag(false);
}

void DiamondToOther::FindChildren() {
    if (_found) return;
    _found = true;
    engine::Transform& root = transform();
    _title = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&root, "BG/Titel", "DiamondToOther");
    _diamondText =
        AppExtMethod::GetChildOrWarn<engine::ui::Text>(&root, "BG/Image (1)/DiamondNum", "DiamondToOther");
    _add = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&root, "BG/Image (1)/AddBtn", "DiamondToOther");
    _sub = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&root, "BG/Image (1)/SubBtn", "DiamondToOther");
    _otherText =
        AppExtMethod::GetChildOrWarn<engine::ui::Text>(&root, "BG/Image (2)/OtherNum", "DiamondToOther");
    _coinIcon = AppExtMethod::GetObjectOrWarn(&root, "BG/Image (2)/OtherNum/Coin", "DiamondToOther");
    _vigorIcon = AppExtMethod::GetObjectOrWarn(&root, "BG/Image (2)/OtherNum/Vigor", "DiamondToOther");
    _ok = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&root, "BG/OkBtn", "DiamondToOther");
    _close = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&root, "CloseBtn", "DiamondToOther");
    _sound = gameObject().GetComponent<NorkCore::SoundHelp>();
    if (auto* b = _add.Get()) _connections += b->onClick.Connect({this, &DiamondToOther::ClickAdd});
    if (auto* b = _sub.Get()) _connections += b->onClick.Connect({this, &DiamondToOther::ClickSub});
    if (auto* b = _ok.Get()) _connections += b->onClick.Connect({this, &DiamondToOther::ClickOk});
    if (auto* b = _close.Get()) _connections += b->onClick.Connect({this, &DiamondToOther::Close});
}

void DiamondToOther::Show(int index) {
    FindChildren();
    // An index other than kVigor falls back to coins, so mode holds one of two values from here
    // on.
    mode = index == DiamondExchange::kVigor ? DiamondExchange::kVigor : DiamondExchange::kCoins;
    diamondNum = 0;
    otherNum = 0;
    const bool coins = mode == DiamondExchange::kCoins;
    const bool chinese = RewardToast::Chinese();
    if (auto* t = _title.Get())
        t->SetText(coins ? (chinese ? "消耗钻石兑换金币" : "Coins Exchange ")
                         : (chinese ? "消耗钻石兑换体力" : "Exchange Energy"));
    if (auto* o = _coinIcon.Get()) o->SetActive(coins);
    if (auto* o = _vigorIcon.Get()) o->SetActive(!coins);
    // Fills in the numbers before the panel becomes visible, so the count of the previous opening
    // is not shown.
    Refresh();
    SetVisibleFlag(true);
}

void DiamondToOther::Refresh() {
    const DiamondExchange exchange(PlayerManager::GetInstance());
    const int most = exchange.MaxChoice(mode);
    otherNum = exchange.Amount(mode, diamondNum);
    // With a maximum of 3, a count of 0 enables only plus, 1 and 2 enable both buttons, and 3
    // enables only minus. A maximum of 0 disables both.
    if (auto* b = _add.Get()) b->SetInteractable(diamondNum < most);
    if (auto* b = _sub.Get()) b->SetInteractable(diamondNum > 0);
    if (auto* t = _diamondText.Get()) t->SetText(std::to_string(diamondNum));
    if (auto* t = _otherText.Get())
        t->SetText(mode == DiamondExchange::kCoins ? Tools::CoinsIntToString(static_cast<float>(otherNum))
                                                   : PlainNumber(otherNum));
}

void DiamondToOther::ClickAdd() {
    // The limit is read again here because this method is public and can run without the button,
    // whose disabled state would otherwise be the only guard.
    const int most = DiamondExchange(PlayerManager::GetInstance()).MaxChoice(mode);
    if (diamondNum < most) ++diamondNum;
    Refresh();
}

void DiamondToOther::ClickSub() {
    if (diamondNum > 0) --diamondNum;
    Refresh();
}

void DiamondToOther::ClickOk() {
    PlayerManager& player = PlayerManager::GetInstance();
    const int vigorNumMax = ConfigManager::GetInstance().GetAccordTimeConfig().vigorNumMax;
    const double amount = otherNum;
    // Only Traded leaves the switch. The other three outcomes return with the panel open and the
    // count kept, so the player can change the choice and try again.
    switch (DiamondExchange(player).Trade(mode, diamondNum, vigorNumMax)) {
        case DiamondExchange::Outcome::NothingChosen:
            if (auto* s = _sound.Get()) s->PlaySound();
            return;
        case DiamondExchange::Outcome::OverVigorCap:
            RewardToast::Show((RewardToast::Chinese() ? "体力上限是" : "Max energy is ") +
                              std::to_string(vigorNumMax));
            return;
        case DiamondExchange::Outcome::NotEnoughDiamonds:
            RewardToast::Show("钻石不足");
            return;
        case DiamondExchange::Outcome::Traded:
            break;
    }
    const std::string n = PlainNumber(amount);
    if (mode == DiamondExchange::kCoins) {
        // The coins start at the icon, or at the panel itself when the icon was not found, so a
        // missing child costs only the exact starting point.
        engine::Transform* icon = _coinIcon.Get() ? &_coinIcon.Get()->transform() : &transform();
        CoinFlyIn::ToCoinCounter(_canvas, _coinItem, icon->position());
        RewardToast::Coins(n);
    } else {
        RewardToast::Energy(n);
    }
    Close();
}

void DiamondToOther::Close() {
    SetVisibleFlag(false);
}
