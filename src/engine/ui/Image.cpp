/*
 * Computes the part of a rect that a straight fill covers.
 */
#include "engine/ui/Image.h"

namespace engine::ui {

Rect Image::FilledRect(const Rect& r) const {
    if (_type != Type::Filled) return r;
    if (_fillMethod == FillMethod::Horizontal) {
        float w = r.width * _fillAmount;
        // Origin 1 keeps the right edge fixed: x 10, width 200, amount 0.25 give x 160, width 50.
        return {_fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height};
    }
    if (_fillMethod == FillMethod::Vertical) {
        float h = r.height * _fillAmount;
        return {r.x, _fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h};
    }
    return r;
}

}  // namespace engine::ui
