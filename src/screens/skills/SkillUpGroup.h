#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIPanelBase.h"

namespace engine::ui {
class HorizontalLayoutGroup;
class RectTransform;
}  // namespace engine::ui

/// The start screen's bottom toggles "Upgrade" and "Shopping" and the two shops they open. The
/// toggles slide out sideways when a level starts and back when the player leaves it.
class SkillUpGroup : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "SkillUpGroup"; }
    int GetLayerIndex() const override { return 2; }

    void OnPlay();
    void PlayBackwards();

protected:
    void OnInited() override;

private:
    engine::Ref<engine::ui::RectTransform> _upgrade;
    engine::Ref<engine::ui::RectTransform> _shopping;
    engine::Ref<engine::ui::HorizontalLayoutGroup> _layout;
    engine::Connections _connections;
};
