#pragma once
#include <string>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}
class Monster;

/// One monster's hit-point label: follows the monster on screen, shows a new value at once
/// the first time and counts a drop down in 15 steps afterwards.
class UIBloodText : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIBloodText"; }

    void Show(Monster* monster, float hp, bool first);
    /// The label's scale for a text of `length` characters over a model of `modelScale`.
    static float LabelScale(int length, float modelScale);

    float hpTmp = 0;
    float modelScale = 1;
    /// Seconds of game time between two count-down steps, and their number.
    static constexpr float kStepTime = 0.02f;
    static constexpr int kSteps = 15;

    void FixedUpdate() override;

private:
    void SetText(float hp);
    engine::Routine CountDown(float target);

    engine::Ref<Monster> _monster;
    engine::Ref<engine::ui::Text> _text;
    engine::RoutineHandle _countDown;
    bool _counting = false;
};
