#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "profile/SignInCalendar.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

/// One day of the sign-in calendar: the gift's icon and amount, the frame of the collectable
/// day ("Select") and the collected mark ("Image").
class SignInItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "SignInItem"; }

    void Awake() override;
    /// Shows `row`'s gift (coins times `multiplier`) in `state`; a missing row shows nothing.
    void Show(const Tables::loginAwardModel* row, SignTpye state, int multiplier);
    /// Shows the collected mark (and drops the collectable frame).
    void ShowCollected();

    SignTpye State() const { return _state; }
    /// The amount shown.
    const std::string& AmountText() const;

private:
    engine::Ref<engine::GameObject> _coinIcon, _diamondIcon, _select, _collected;
    engine::Ref<engine::ui::Text> _amount;
    SignTpye _state = SignTpye::GetNo;
};
