#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace NorkCore {
class SoundHelp;
}
class CoinItem;

/// The exchange: the player picks a number of diamonds with "+" and "-" and trades them for
/// coins (mode 0) or energy (mode 1).
class DiamondToOther : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "DiamondToOther"; }
    int GetLayerIndex() const override { return 3; }

    /// Opens the exchange in mode `index` (0 coins, 1 energy) with nothing chosen.
    void Show(int index);
    void ClickAdd();
    void ClickSub();
    /// Trades the chosen diamonds, or says why not.
    void ClickOk();
    void Close();

    int mode = 0;
    /// Diamonds chosen.
    int diamondNum = 0;
    /// What they buy.
    double otherNum = 0;

protected:
    void OnInited() override;

private:
    void FindChildren();
    void Refresh();

    bool _found = false;
    engine::Ref<engine::ui::Text> _title, _diamondText, _otherText;
    engine::Ref<engine::ui::Button> _add, _sub, _ok, _close;
    engine::Ref<engine::GameObject> _coinIcon, _vigorIcon;
    engine::Ref<NorkCore::SoundHelp> _sound;
    engine::Ref<CoinItem> _coinItem;
    engine::Connections _connections;
};
