#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace NorkCore {
class UICanvas;
}
class CoinItem;

/// A coin fly-in from a point of a panel into the top bar's coin icon, pulsing the counter per
/// arriving coin, with nothing to do at the end.
class CoinFlyIn {
public:
    /// Starts the fly-in from the world point `from`; `counter` caches the top bar's coin counter
    /// (fetched from `canvas` on first use). Without a fly-in panel nothing is shown.
    static void ToCoinCounter(NorkCore::UICanvas* canvas, engine::Ref<CoinItem>& counter,
                              engine::Vector3 from);
};
