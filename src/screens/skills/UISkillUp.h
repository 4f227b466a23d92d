#pragma once
#include "engine/scene/Ref.h"
#include "screens/skills/SkillShop.h"

namespace engine {
class GameObject;
}

/// The snake shop (hit points, attack, speed, tail speed) with the hint "Image" that says a skill
/// may not run more than five levels ahead of attack.
class UISkillUp : public SkillShop {
public:
    std::string_view TypeName() const override { return "UISkillUp"; }
    static UISkillUp* Instance();

    void Show(engine::ui::Toggle* toggle);
    /// Shows the hint for 1.5 s (game time) unless it is already showing.
    void ShowHintGo();
    void HideHintGo();
    bool HintShown() const;

    void Init() override;
    void Update() override;

protected:
    const char* GroupPath() const override { return "SkillUP/Group"; }

private:
    engine::Ref<engine::GameObject> _hint;
    float _hintLeft = 0;
};
