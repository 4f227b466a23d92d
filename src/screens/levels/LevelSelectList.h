#pragma once
#include <vector>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"
#include "screens/levels/ItemData.h"

namespace engine::ui {
class CanvasGroup;
class LoopListView;
class LoopListViewItem;
class ScrollRect;
}  // namespace engine::ui

/// The start screen's strip of unlocked level numbers: it snaps to one level at a time, and the
/// level under the snap point is the one Play starts. It slides up and shrinks while a level runs.
class LevelSelectList : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "LevelSelectList"; }
    int GetLayerIndex() const override { return 2; }

    /// Anchored y at rest, hidden above the screen during a level, and shown at a level's end.
    static constexpr float kRestY = -320.0f;
    static constexpr float kHiddenY = 885.0f;
    static constexpr float kShownY = 545.0f;

    static LevelSelectList* Instance();

    /// A hidden entry for 0, one entry per unlocked level, a hidden entry for `GameLevel` + 1.
    void InitLevelData();
    engine::ui::LoopListViewItem* OnGetItemByIndex(engine::ui::LoopListView& list, int index);
    void OnJumpLevel(int level);
    void OnSelectLevel(engine::ui::LoopListView& list, engine::ui::LoopListViewItem& item);
    void OnGameChanged(int gameLevel);
    void OnGameStart();
    void LevelFail();
    void LevePass(int level);
    void LeaveGame();
    const ItemData* GetItemDataByIndex(int index) const;
    const ItemData* GetItemDataById(int id) const;
    int GetCurrentLevel() const { return currentLevel; }
    const std::vector<ItemData>& Items() const { return mItemDataList; }
    engine::ui::LoopListView* ListView() const { return MLevelListView.Get(); }
    void Show();
    void Hide();

    void LateUpdate() override;

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    void Move(float y, float scale, float duration, float delay, bool unscaled, std::function<void()> done);

    engine::Ref<engine::ui::LoopListView> MLevelListView;
    std::vector<ItemData> mItemDataList;
    int currentLevel = 1;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::CanvasGroup> cg;
    engine::Connections _connections;
};
