#pragma once
#include "engine/scene/Ref.h"

class UIMsgHint;
class AllUIMask;
class UIGallery;

/// The run's single panel widgets, found by their `Instance()` accessors; a context service, so
/// every run (and every test) starts without any.
struct WidgetInstances {
    engine::Ref<UIMsgHint> msgHint;
    engine::Ref<AllUIMask> mask;
    engine::Ref<UIGallery> gallery;
    /// The gallery was asked for before its panel existed: it shows itself once inited.
    bool galleryRequested = false;
};
