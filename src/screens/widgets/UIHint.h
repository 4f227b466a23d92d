#pragma once
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

/// One toast: grows and rises from its start, holds, fades out and destroys itself, all on
/// unscaled time so it plays while the game is paused.
class UIHint : public engine::Component {
public:
    std::string_view TypeName() const override { return "UIHint"; }

    /// Start scale.
    engine::Vector3 iniScal{0.5f, 0.5f, 1.0f};
    /// Rise during the grow.
    engine::Vector3 UpDic{0.0f, 50.0f, 0.0f};
    /// Grow and rise time.
    float time1 = 0.7f;
    /// Hold time.
    float time2 = 1.0f;
    /// Fade time.
    float time3 = 0.5f;

    /// Places the toast at local `position`, shows `text` in the HTML colour and starts its
    /// animation (stopping any still running on it, so the toast can be reused).
    void SetMsg(engine::Vector3 position, std::string_view text, std::string_view colorHtmlString);

    /// The toast's label (the first text among its children).
    engine::ui::Text* content() const;
    /// The whole life of a toast in seconds.
    float Lifetime() const { return time1 + time2 + time3; }
    engine::Vector3 startPosition() const { return _startPos; }

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayAnimation();

    engine::Ref<engine::ui::Text> _content;
    engine::Ref<engine::ui::RectTransform> _rect;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    engine::Vector3 _startPos;
    std::shared_ptr<engine::Sequence> _sequence;
};
