#include "screens/levels/LevelSelectList.h"

#include <algorithm>
#include <cmath>

#include "core/play/PlayManager.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/LoopListViewItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/PanelInstance.h"
#include "profile/PlayerManager.h"
#include "screens/levels/LevelLoopListItem.h"

namespace {
constexpr const char* kItemTemplate = "LevelItem";
}

LevelSelectList* LevelSelectList::Instance() {
    return NorkCore::PanelInstance<LevelSelectList>::Get();
}

void LevelSelectList::OnInited() {
    UIPanelBase::OnInited();
    NorkCore::PanelInstance<LevelSelectList>::Set(this);
    cg = gameObject().GetComponent<engine::ui::CanvasGroup>();
    PlayerManager& player = PlayerManager::GetInstance();
    currentLevel = player.GetGameLevel();
    InitLevelData();
    MLevelListView = gameObject().GetComponent<engine::ui::LoopListView>();
    scrollRect = gameObject().GetComponent<engine::ui::ScrollRect>();
    // Read before the list exists: making it already reports the entry nearest the snap point.
    const int current = player.GetCurrentLevel();
    if (auto* list = MLevelListView.Get()) {
        list->onSnapNearestChanged = [this](engine::ui::LoopListView& l, engine::ui::LoopListViewItem& item) {
            OnSelectLevel(l, item);
        };
        list->InitListView(
            static_cast<int>(mItemDataList.size()),
            [this](engine::ui::LoopListView& l, int index) { return OnGetItemByIndex(l, index); });
        OnJumpLevel(current);
    } else {
        engine::Log::Warning("LevelSelectList: no LoopListView on the panel");
    }
    _connections += player.GameLevelChangedEvent.Connect({this, &LevelSelectList::OnGameChanged});
    PlayManager& play = PlayManager::GetInstance();
    _connections += play.StartGameEvent.Connect({this, &LevelSelectList::OnGameStart});
    _connections += play.LeaveGameEvent.Connect({this, &LevelSelectList::LeaveGame});
    _connections += play.LevelPassEvent.Connect({this, &LevelSelectList::LevePass});
}

void LevelSelectList::OnDestroy() {
    NorkCore::PanelInstance<LevelSelectList>::Release(this);
}

void LevelSelectList::InitLevelData() {
    mItemDataList.clear();
    const int gameLevel = PlayerManager::GetInstance().GetGameLevel();
    // The leading placeholder makes an entry's index equal to its level. With three unlocked
    // levels the list holds 0, 1, 2, 3, 4, and 0 and 4 are hidden.
    mItemDataList.push_back({0, 0, false});
    for (int level = 1; level <= gameLevel; ++level) mItemDataList.push_back({level, level, true});
    mItemDataList.push_back({gameLevel + 1, gameLevel + 1, false});
}

engine::ui::LoopListViewItem* LevelSelectList::OnGetItemByIndex(engine::ui::LoopListView& list, int index) {
    const ItemData* entry = GetItemDataByIndex(index);
    if (!entry) return nullptr;
    engine::ui::LoopListViewItem* item = list.NewListViewItem(kItemTemplate);
    if (!item) return nullptr;
    if (!item->IsInitHandlerCalled) item->IsInitHandlerCalled = true;
    // Items are reused for different indexes, so the whole entry is written each time, not just on
    // the first use.
    if (auto* level = item->gameObject().GetComponent<LevelLoopListItem>()) level->SetItemData(*entry, index);
    return item;
}

void LevelSelectList::OnJumpLevel(int level) {
    // The target is the entry just before the level: level 5 moves to index 4, which holds level
    // 4. Levels 1 and 0 both give index 0.
    if (auto* list = MLevelListView.Get()) list->MovePanelToItemIndex(std::max(level - 1, 0), 0.0f);
}

void LevelSelectList::OnSelectLevel(engine::ui::LoopListView&, engine::ui::LoopListViewItem& item) {
    const auto* level = item.gameObject().GetComponent<LevelLoopListItem>();
    if (!level) return;
    // The end placeholders stand for no level (0, or one not unlocked yet): the list's layout
    // keeps them off the snap point, and a list that still lands on one changes nothing.
    if (!level->itemData.isShow) return;
    PlayerManager::GetInstance().SetCurrentLevel(level->itemData.level);
}

void LevelSelectList::OnGameChanged(int) {
    // The entries are rebuilt first, then the count is handed over, then the jump is made, so the
    // list never asks for an index the data lacks.
    InitLevelData();
    if (auto* list = MLevelListView.Get())
        list->SetListItemCount(static_cast<int>(mItemDataList.size()), false);
    OnJumpLevel(PlayerManager::GetInstance().GetCurrentLevel());
}

// The pointer leads into mItemDataList and is valid only until InitLevelData rebuilds it; the same
// holds for GetItemDataById.
const ItemData* LevelSelectList::GetItemDataByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(mItemDataList.size())) return nullptr;
    return &mItemDataList[static_cast<std::size_t>(index)];
}

const ItemData* LevelSelectList::GetItemDataById(int id) const {
    auto it = std::find_if(mItemDataList.begin(), mItemDataList.end(),
                           [id](const ItemData& d) { return d.mId == id; });
    return it == mItemDataList.end() ? nullptr : &*it;
}

void LevelSelectList::Show() {
    gameObject().SetActive(true);
}

void LevelSelectList::Hide() {
    gameObject().SetActive(false);
}

void LevelSelectList::Move(float y, float scale, float duration, float delay, bool unscaled,
                           std::function<void()> done) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform());
    if (!rect) return;
    // A move still under way would pull the panel towards its old target, so it is stopped first.
    engine::DOKill(*rect);
    // The exact float comparison works because callers pass the constant itself. The way out uses
    // InBack, which draws back slightly before leaving.
    auto ease = y == kHiddenY ? engine::Ease::InBack : engine::Ease::OutQuad;
    engine::DOAnchorPosY(*rect, y, duration)->SetEase(ease)->SetDelay(delay)->SetUpdate(unscaled);
    auto s = engine::DOScale(*rect, scale, duration)->SetEase(ease)->SetDelay(delay)->SetUpdate(unscaled);
    // Both tweens share duration and delay, so the end of the scale tween also marks the end of
    // the slide. Without a RectTransform, done is not called.
    if (done) s->OnComplete(std::move(done));
}

void LevelSelectList::OnGameStart() {
    if (auto* g = cg.Get()) {
        // Input is cut at once, while the strip is still sliding away. Only LeaveGame gives it
        // back, so the strip shown at a level's end can't be dragged or clicked.
        g->SetInteractable(false);
        g->SetBlocksRaycasts(false);
    }
    if (auto* s = scrollRect.Get()) s->horizontal = false;
    Move(kHiddenY, 0.5f, 0.8f, 0.0f, true, {});
}

void LevelSelectList::LevelFail() {
    Show();
    Move(kShownY, 1.0f, 1.0f, 0.6f, true, {});
}

void LevelSelectList::LevePass(int level) {
    Move(kShownY, 1.0f, 1.0f, 0.6f, true, [this, level] {
        // The jump waits for the slide to finish. With a maximum of 50, passing 49 moves on to 50,
        // while passing 50 stays there.
        if (level < PlayerManager::GetInstance().GetMaxLevel()) OnJumpLevel(level + 1);
    });
}

void LevelSelectList::LeaveGame() {
    Show();
    if (auto* g = cg.Get()) {
        g->SetInteractable(true);
        g->SetBlocksRaycasts(true);
    }
    // Dragging returns only once the strip has come to rest. The callback holds its own Ref to the
    // scroll view and needs nothing else from the panel.
    Move(kRestY, 1.0f, 1.0f, 0.0f, false, [scroll = scrollRect] {
        if (auto* s = scroll.Get()) s->horizontal = true;
    });
}

void LevelSelectList::LateUpdate() {
    auto* list = MLevelListView.Get();
    if (!list) return;
    // The distances read below come from this update, so it has to run before the loop.
    list->UpdateAllShownItemSnapData();
    for (int i = 0; i < list->ShownItemCount(); ++i) {
        engine::ui::LoopListViewItem* item = list->GetShownItemByIndex(i);
        const auto* level = item ? item->gameObject().GetComponent<LevelLoopListItem>() : nullptr;
        engine::GameObject* content = level ? level->contentRoot() : nullptr;
        if (!content) continue;
        // The scale falls with distance: 0 gives 1, 350 gives 0.5, and from 420 on it stays at
        // 0.4.
        const float s =
            std::clamp(1.0f + std::fabs(item->DistanceWithViewPortSnapCenter) / -700.0f, 0.4f, 1.0f);
        // Only the content child is scaled, which leaves the transform of the list's own item
        // alone.
        content->transform().SetLocalScale({s, s, 1.0f});
    }
}
