#pragma once
#include <string>
#include <vector>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui
class SkillItemBase;

/// A skill shop: its rows under "<group>", refreshed on opening and on every coin change while
/// open, and "CloseBtn", which switches the toggle that opened it off.
class SkillShop : public engine::Component {
public:
    void Show(engine::ui::Toggle* toggle);
    void Hide();
    void ClickClose();
    bool IsShown() const;
    void RefreshItems();
    const std::vector<engine::Ref<SkillItemBase>>& Items() const { return _items; }

    /// Finds the rows and buttons (once); called by the panel that holds the shop.
    virtual void Init();

protected:
    /// Path of the object whose children are the rows.
    virtual const char* GroupPath() const = 0;

private:
    void OnCoinChanged(int coins);

    std::vector<engine::Ref<SkillItemBase>> _items;
    engine::Ref<engine::ui::Button> _close;
    engine::Ref<engine::ui::Toggle> _toggle;
    bool _inited = false;
    engine::Connections _connections;
};
