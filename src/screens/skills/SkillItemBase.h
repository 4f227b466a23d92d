#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "profile/ProfileLimits.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace NorkCore {
class SoundHelp;
}
class DiamondToOther;

/// One row of a skill shop: level, current value (with the next level's beside it, "30 → 33")
/// and the price of the next level, and the button that buys it. The snake shop's rows also obey the rule
/// that a skill may not run more than five levels ahead of attack.
class SkillItemBase : public engine::Component {
public:
    /// How far a snake skill may run ahead of attack.
    static constexpr int kAheadOfAttack = 5;

    /// Refreshes the row from the profile and the skill's table.
    void Show();
    void ClickBuy();

    /// The skill this row sells.
    virtual Skill GetSkill() const = 0;
    /// Whether the five-levels-ahead-of-attack rule applies.
    virtual bool FollowsAttack() const { return false; }

    // The values of the last refresh.
    int level = 0;
    double value = 0;
    /// The value the next level gives; the current one at the maximum.
    double nextValue = 0;
    int price = 0;
    bool isMax = false;
    int attackLevel = 0;

    const std::string& PriceText() const;
    const std::string& ValueText() const;
    /// "#RRGGBB" of the price text.
    std::string PriceColor() const;

    void Awake() override;

protected:
    /// The rule blocked a purchase (the snake shop shows its hint).
    virtual void OnBlockedByAttack() {}
    /// Runs after every refresh.
    virtual void OnRefreshed() {}
    /// Runs first when the buy button is pressed.
    virtual void OnBuyPressed() {}
    engine::ui::Button* buyBtn() const { return _buyBtn.Get(); }

private:
    /// The exchange panel (UI element 9), fetched on first use.
    DiamondToOther* Exchange();

    engine::Ref<engine::ui::Text> _level;
    engine::Ref<engine::ui::Text> _value;
    engine::Ref<engine::ui::Button> _buyBtn;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<NorkCore::SoundHelp> _sound;
    engine::Ref<DiamondToOther> _diamondToOther;
    engine::Connections _connections;
};
