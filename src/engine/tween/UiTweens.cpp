/*
 * Builds tweens for UI widgets: anchored position, opacity, colour, fill amount and slider value.
 * Each builder gives Make a pair of small accessors taking the widget, and Make wraps them so that
 * they run only while the widget's handle is live. The tween is registered on creation, with the
 * widget as both target and link, so DOKill can find it and the manager can end it when the widget
 * goes.
 */
#include "engine/tween/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Getters and setters go through a handle: the tween may outlive the widget by a frame.
template <typename T, typename W>
TweenPtr Make(W& widget, std::function<T(W&)> get, std::function<void(W&, const T&)> set, T end,
              float duration, T fallback) {
    Ref<W> r(&widget);
    // The fallback answers when the tween is started after the widget died, for example by a
    // completing kill before the manager has noticed. The matching setter then writes nothing.
    return Tweener<T>::Create([r, get, fallback] { return r ? get(*r.Get()) : fallback; },
                              [r, set](const T& v) {
                                  if (r) set(*r.Get(), v);
                              },
                              end, duration)
        ->SetTarget(&widget)
        ->SetLink(&widget);
}

}  // namespace

TweenPtr DOAnchorPos(ui::RectTransform& rect, Vector2 end, float duration) {
    // The template arguments are spelled out because a lambda can't be deduced as a std::function.
    return Make<Vector2, ui::RectTransform>(
        rect, [](ui::RectTransform& t) { return t.anchoredPosition(); },
        [](ui::RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); }, end, duration, Vector2{});
}

TweenPtr DOAnchorPosX(ui::RectTransform& rect, float end, float duration) {
    return Make<float, ui::RectTransform>(
        rect, [](ui::RectTransform& t) { return t.anchoredPosition().x; },
        [](ui::RectTransform& t, const float& x) {
            // The y is read at each write, not saved at the start, so an x tween and a y tween can
            // run on the same rect without undoing each other.
            t.SetAnchoredPosition({x, t.anchoredPosition().y});
        },
        end, duration, 0.0f);
}

TweenPtr DOAnchorPosY(ui::RectTransform& rect, float end, float duration) {
    return Make<float, ui::RectTransform>(
        rect, [](ui::RectTransform& t) { return t.anchoredPosition().y; },
        [](ui::RectTransform& t, const float& y) {
            t.SetAnchoredPosition({t.anchoredPosition().x, y});
        },
        end, duration, 0.0f);
}

TweenPtr DOFade(ui::CanvasGroup& group, float end, float duration) {
    return Make<float, ui::CanvasGroup>(
        group, [](ui::CanvasGroup& g) { return g.alpha(); },
        [](ui::CanvasGroup& g, const float& a) { g.SetAlpha(a); }, end, duration, 1.0f);
}

TweenPtr DOFade(ui::Graphic& graphic, float end, float duration) {
    return Make<float, ui::Graphic>(
        graphic, [](ui::Graphic& g) { return g.alpha(); },
        [](ui::Graphic& g, const float& a) { g.SetAlpha(a); }, end, duration, 1.0f);
}

TweenPtr DOColor(ui::Graphic& graphic, Color end, float duration) {
    // The blend covers all four channels, alpha included. If DOFade runs on the same graphic, both
    // write the alpha, and the tween later in the manager's list has the last word each frame.
    return Make<Color, ui::Graphic>(
        graphic, [](ui::Graphic& g) { return g.color(); },
        [](ui::Graphic& g, const Color& c) { g.SetColor(c); }, end, duration, Color::white());
}

TweenPtr DOFillAmount(ui::Image& image, float end, float duration) {
    return Make<float, ui::Image>(
        image, [](ui::Image& i) { return i.fillAmount(); },
        [](ui::Image& i, const float& f) { i.SetFillAmount(f); }, end, duration, 1.0f);
}

TweenPtr DOValue(ui::Slider& slider, float end, float duration) {
    // The tween itself doesn't know the slider's range. Going from 0 to an end of 2 on a slider
    // capped at 1, it reaches the cap at eased fraction 0.5, and later writes change nothing
    // visible.
    return Make<float, ui::Slider>(
        slider, [](ui::Slider& s) { return s.value(); }, [](ui::Slider& s, const float& v) { s.SetValue(v); },
        end, duration, 0.0f);
}

int DOKill(const Object& widget, bool complete) {
    // Only tweens targeting this very widget match; those on another component of the same object,
    // such as its transform, keep running.
    return Tweens::Kill(&widget, complete);
}

}  // namespace engine
