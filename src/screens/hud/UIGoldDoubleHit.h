#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

/// Shows the reward manager's pick-up combo: the combo from its second star, the best combo of
/// the level when a combo reaches it; both hide when the combo breaks or the level is left.
class UIGoldDoubleHit : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIGoldDoubleHit"; }
    void Awake() override;

    engine::Ref<engine::ui::Text> doubleText;
    engine::Ref<engine::ui::Text> maxDoubleText;

private:
    /// The manager's combo changed to `doubleHit` (0: it ended).
    void OnCombo(int doubleHit);
    void Punch(engine::ui::Text* text);
    void ShowSelf(bool on);
    void ShowMax(bool on);

    engine::Connections _connections;
};
