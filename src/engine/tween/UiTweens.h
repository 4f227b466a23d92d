#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/TweenManager.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
}  // namespace engine::ui

namespace engine {

// Tweens of UI widgets. Each has the widget as target (for `DOKill`) and ends quietly when the
// widget's object is destroyed.

/// Anchored position to `end`.
TweenPtr DOAnchorPos(ui::RectTransform& rect, Vector2 end, float duration);
/// Anchored x to `end`, y left alone.
TweenPtr DOAnchorPosX(ui::RectTransform& rect, float end, float duration);
/// Anchored y to `end`, x left alone.
TweenPtr DOAnchorPosY(ui::RectTransform& rect, float end, float duration);
/// Group opacity to `end`.
TweenPtr DOFade(ui::CanvasGroup& group, float end, float duration);
/// The colour's alpha of an image or text to `end`.
TweenPtr DOFade(ui::Graphic& graphic, float end, float duration);
/// Colour of an image or text to `end`.
TweenPtr DOColor(ui::Graphic& graphic, Color end, float duration);
/// Fill amount of an image to `end`.
TweenPtr DOFillAmount(ui::Image& image, float end, float duration);
/// Slider value to `end` (the slider caps it to its range; change notifications are raised).
TweenPtr DOValue(ui::Slider& slider, float end, float duration);
/// Kills the tweens whose target is this widget.
int DOKill(const Object& widget, bool complete = false);

}  // namespace engine
