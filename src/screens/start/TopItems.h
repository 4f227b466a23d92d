#pragma once
#include <array>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui
namespace NorkCore {
class CoreEvent;
}
class CoinItem;
class DiamondToOther;
class DiamondItem;
class VigorItem;

/// The top bar: the coin, energy and diamond counters with their "Add" buttons. It slides out
/// of view when a level starts and back when the level ends or the player leaves it.
class TopItems : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "TopItems"; }
    int GetLayerIndex() const override { return 2; }

    /// Anchored y of the counters in view and out of view (above the top edge).
    static constexpr float kShownY = -60.5f;
    static constexpr float kHiddenY = 202.0f;

    void ClickAddCoin();
    void ClickAddVigor();
    void ClickAddDiamond();
    void OnGameStart();
    void LevelPass(int levelId);
    void OnLevelComplete(NorkCore::CoreEvent& event);
    void LeaveGame();

    CoinItem* GetCoinItem() const { return _coinItem.Get(); }
    /// The exchange panel's UI element id.
    static constexpr int kDiamondToOtherId = 9;

protected:
    void OnInited() override;
    void OnDestroy() override;

private:
    /// Slides coin, energy and diamond to `y` with the given delays (0.6 s, unscaled).
    /// The exchange panel, fetched on first use.
    DiamondToOther* Exchange();
    void Slide(float y, bool out, const std::array<float, 3>& delays);

    std::array<engine::Ref<engine::ui::Button>, 3> _addButtons;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> _rects;
    engine::Ref<CoinItem> _coinItem;
    engine::Ref<VigorItem> _vigorItem;
    engine::Ref<DiamondItem> _diamondItem;
    engine::Ref<DiamondToOther> _diamondToOther;
    engine::Connections _connections;
};
