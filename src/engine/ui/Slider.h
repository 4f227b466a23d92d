#pragma once
#include <string>

#include "engine/events/Event.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// A value between `minValue` and `maxValue` (always capped to that range), shown by a fill rect
/// and a handle, and set by pressing or dragging along the slider.
class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public ILayoutController {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    std::string_view TypeName() const override { return "Slider"; }

    float minValue() const { return _min; }
    void SetMinValue(float v) {
        _min = v;
        Set(_value, false);
    }
    float maxValue() const { return _max; }
    void SetMaxValue(float v) {
        _max = v;
        Set(_value, false);
    }
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v) {
        _wholeNumbers = v;
        Set(_value, false);
    }
    float value() const { return _value; }
    /// Caps to [min, max] (rounded with wholeNumbers) and raises onValueChanged when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    /// Read when the layout runs (after a change of the UI): set it before the slider is laid out.
    Direction direction = Direction::LeftToRight;

    RectTransform* fillRect() const;
    RectTransform* handleRect() const;
    void SetFillRect(RectTransform* r) { _fill = r; }
    void SetHandleRect(RectTransform* r) { _handle = r; }
    /// Child paths resolved on first use (templates).
    std::string fillRectPath;
    std::string handleRectPath;

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    /// Places the fill and handle rects for the current value.
    void SetLayout() override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& e);

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    mutable Ref<RectTransform> _fill;
    mutable Ref<RectTransform> _handle;
};

}  // namespace engine::ui
