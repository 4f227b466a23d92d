#include "screens/start/TopItems.h"

#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UICanvas.h"
#include "framework/ui/UIEventCenter.h"
#include "screens/diamonds/DiamondToOther.h"
#include "screens/diamonds/GetDiamondPanel.h"
#include "screens/start/DiamondItem.h"
#include "screens/start/ScreenEvents.h"
#include "screens/start/VigorItem.h"
#include "screens/widgets/CoinItem.h"

namespace {
// This order is the index for the click handlers, _rects, _addButtons and the delays given to
// Slide, so a change here has to be made in all of them.
constexpr const char* kItems[3] = {"CoinItem", "VigorItem", "DiamondItem"};
}

void TopItems::OnInited() {
    UIPanelBase::OnInited();
    using Click = void (TopItems::*)();
    const Click clicks[3] = {&TopItems::ClickAddCoin, &TopItems::ClickAddVigor, &TopItems::ClickAddDiamond};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* item = transform().Find(kItems[i]);
        if (!item) {
            engine::Log::Warning("TopItems: no child \"{}\"", kItems[i]);
            continue;
        }
        _rects[i] = dynamic_cast<engine::ui::RectTransform*>(item);
        if (engine::Transform* add = item->Find("Add")) {
            _addButtons[i] = add->gameObject().GetComponent<engine::ui::Button>();
            if (auto* b = _addButtons[i].Get()) _connections += b->onClick.Connect({this, clicks[i]});
        }
        // Reached both when "Add" is missing and when it has no button component, so one warning
        // covers the two cases.
        if (!_addButtons[i]) engine::Log::Warning("TopItems: no button at \"{}/Add\"", kItems[i]);
    }
    if (engine::Transform* t = transform().Find("CoinItem"))
        _coinItem = t->gameObject().GetComponent<CoinItem>();
    if (engine::Transform* t = transform().Find("VigorItem"))
        _vigorItem = t->gameObject().GetComponent<VigorItem>();
    if (engine::Transform* t = transform().Find("DiamondItem"))
        _diamondItem = t->gameObject().GetComponent<DiamondItem>();
    // This listener isn't held in _connections, so OnDestroy has to remove it with the same event
    // name and handler.
    if (_uiEventCenter)
        _uiEventCenter->AddEventListener(LevelCompleteEvent::LevelComplete,
                                         {this, &TopItems::OnLevelComplete});
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.StartGameEvent.Connect({this, &TopItems::OnGameStart});
    _connections += play.LevelPassEvent.Connect({this, &TopItems::LevelPass});
    _connections += play.LeaveGameEvent.Connect({this, &TopItems::LeaveGame});
}

void TopItems::OnDestroy() {
    if (_uiEventCenter)
        _uiEventCenter->RemoveListener(LevelCompleteEvent::LevelComplete, {this, &TopItems::OnLevelComplete});
}

DiamondToOther* TopItems::Exchange() {
    // A failed lookup isn't remembered: the next click tries again, so a panel that becomes
    // available later is still found.
    if (!_diamondToOther && _canvas)
        _diamondToOther = _canvas->GetUiElement<DiamondToOther>(kDiamondToOtherId);
    if (!_diamondToOther)
        engine::Log::Warning("TopItems: no exchange panel (UI element {})", kDiamondToOtherId);
    return _diamondToOther.Get();
}

void TopItems::ClickAddCoin() {
    if (DiamondToOther* exchange = Exchange()) exchange->Show(0);
}

void TopItems::ClickAddVigor() {
    if (DiamondToOther* exchange = Exchange()) exchange->Show(1);
}

void TopItems::ClickAddDiamond() {
    if (GetDiamondPanel* panel = GetDiamondPanel::Instance()) panel->Show();
}

void TopItems::Slide(float y, bool out, const std::array<float, 3>& delays) {
    for (int i = 0; i < 3; ++i) {
        engine::ui::RectTransform* rect = _rects[i].Get();
        if (!rect) continue;
        // Drops the previous slide first. Leaving a level soon after its start would otherwise
        // have two tweens pulling y towards different heights.
        engine::DOKill(*rect);
        engine::DOAnchorPosY(*rect, y, 0.6f)
            ->SetEase(out ? engine::Ease::InBack : engine::Ease::OutBack)
            ->SetDelay(delays[i])
            ->SetUpdate(true);
    }
}

void TopItems::OnGameStart() {
    // Staggered, so with the 0.6 s slide the counters are gone after 0.6, 0.8 and 0.9 s.
    Slide(kHiddenY, true, {0.0f, 0.2f, 0.3f});
}

void TopItems::LevelPass(int) {
    // The long delays keep the bar away at first; the last counter settles 1.9 + 0.6 = 2.5 s after
    // the pass.
    Slide(kShownY, false, {1.7f, 1.8f, 1.9f});
}

void TopItems::OnLevelComplete(NorkCore::CoreEvent&) {
    Slide(kShownY, false, {1.7f, 1.8f, 1.9f});
}

void TopItems::LeaveGame() {
    // Without a delay all three counters return together.
    Slide(kShownY, false, {0.0f, 0.0f, 0.0f});
}
