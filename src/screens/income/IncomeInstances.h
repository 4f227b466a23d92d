#pragma once
#include "engine/scene/Ref.h"

class UIGetCoinsAds;

/// The daily-income offer panel found by `UIGetCoinsAds::Instance()`; a context service, so every
/// run (and every test) starts without one.
struct IncomeInstances {
    engine::Ref<UIGetCoinsAds> getCoinsAds;
};
