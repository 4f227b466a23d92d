#include "screens/skills/SkillItemBase.h"

#include <fmt/format.h>

#include <optional>

#include "core/tools/Tools.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/application/GameApplication.h"
#include "framework/audio/SoundHelp.h"
#include "framework/ui/UICanvas.h"
#include "framework/utils/AppExtMethod.h"
#include "profile/PlayerManager.h"
#include "profile/SkillTable.h"
#include "screens/diamonds/DiamondToOther.h"
#include "screens/start/TopItems.h"
#include "services/analytics/GameInfoStatManager.h"

using NorkCore::AppExtMethod;

namespace {

const engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The tables hold single-precision values: their shortest float form reads "6.12" where the
// double they widen to would print "6.119999885559082".
std::string NumberText(double v) {
    return fmt::format("{}", static_cast<float>(v));
}

}  // namespace

void SkillItemBase::Awake() {
    _level = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "Level", gameObject().name());
    _value = AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "Value", gameObject().name());
    _buyBtn = AppExtMethod::GetChildOrWarn<engine::ui::Button>(&transform(), "BuyBtn", gameObject().name());
    _priceText =
        AppExtMethod::GetChildOrWarn<engine::ui::Text>(&transform(), "BuyBtn/Text", gameObject().name());
    if (auto* b = _buyBtn.Get()) {
        _connections += b->onClick.Connect({this, &SkillItemBase::ClickBuy});
        _sound = b->gameObject().GetComponent<NorkCore::SoundHelp>();
    }
}

void SkillItemBase::Show() {
    PlayerManager& player = PlayerManager::GetInstance();
    level = player.GetSkillLevel(GetSkill());
    attackLevel = player.GetapLevel();
    const auto row = SkillTable::Row(GetSkill(), level);
    value = row ? row->value : 0;
    price = row ? row->price : 0;
    isMax = level >= SkillTable::RowCount(GetSkill());
    if (!row && !isMax)
        engine::Log::Warning("{}: no row {} in {}", gameObject().name(), level,
                             SkillTable::TableName(GetSkill()));
    if (auto* t = _level.Get()) t->SetText(fmt::format("[LV{}]", level));
    const auto next = isMax ? std::nullopt : SkillTable::Row(GetSkill(), level + 1);
    nextValue = next ? next->value : value;
    if (auto* t = _value.Get())
        t->SetText(next ? NumberText(value) + " → " + NumberText(nextValue) : NumberText(value));
    if (auto* t = _priceText.Get()) {
        if (isMax) {
            const bool english =
                engine::Localization::Instance().CurrentLanguage() == engine::Localization::kEnglish;
            t->SetText(english ? "Max" : "满级");
        } else {
            t->SetText(Tools::CoinsIntToString(static_cast<float>(price)));
        }
        engine::Color color = kWhite;
        if (FollowsAttack() && level >= attackLevel + kAheadOfAttack) {
            color = kYellow;
        } else if (!isMax && player.GetCoinCount() < price) {
            color = kRed;
        }
        t->SetColor(color);
    }
    OnRefreshed();
}

const std::string& SkillItemBase::PriceText() const {
    // Static because the function returns a reference, which must outlive the call when there is
    // no text widget.
    static const std::string kNone;
    const auto* t = _priceText.Get();
    return t ? t->text() : kNone;
}

const std::string& SkillItemBase::ValueText() const {
    static const std::string kNone;
    const auto* t = _value.Get();
    return t ? t->text() : kNone;
}

std::string SkillItemBase::PriceColor() const {
    const auto* t = _priceText.Get();
    return t ? t->color().ToHtml() : std::string();
}

DiamondToOther* SkillItemBase::Exchange() {
    // Only a successful lookup is kept; if the application or canvas is not there yet, the next
    // call tries again.
    if (!_diamondToOther) {
        auto* app = NorkCore::GameApplication::CurrentApplication();
        if (auto* canvas = app ? app->AppUiCanvas : nullptr)
            _diamondToOther = canvas->GetUiElement<DiamondToOther>(TopItems::kDiamondToOtherId);
    }
    return _diamondToOther.Get();
}

void SkillItemBase::ClickBuy() {
    // The tutorial's end, the level and its price reach the file together.
    PlayerManager::SaveBatch batch(PlayerManager::GetInstance());
    OnBuyPressed();
    Show();
    auto* sound = _sound.Get();
    if (FollowsAttack() && level >= attackLevel + kAheadOfAttack) {
        if (sound) sound->PlaySound(1);
        OnBlockedByAttack();
        return;
    }
    PlayerManager& player = PlayerManager::GetInstance();
    // A row at its maximum says "Max" in white: pressing it charges nothing and must not
    // send the player to the exchange for a price that is not asked.
    if (isMax) {
        if (sound) sound->PlaySound(0);
        return;
    }
    if (player.GetCoinCount() < price) {
        if (sound) sound->PlaySound(1);
        if (DiamondToOther* exchange = Exchange()) exchange->Show(0);
        engine::Log::Warning("兄台你钱不够啊");
        return;
    }
    if (sound) sound->PlaySound(0);
    player.AddSkillLevel(GetSkill(), 1);
    GameInfoStatManager::Instance().OnAddSkill(SkillTable::AnalyticsName(GetSkill()),
                                               player.GetSkillLevel(GetSkill()));
    // Taking the price raises CoinChangedEvent, which refreshes the open shop and the dots.
    player.UseCoin(price);
}
