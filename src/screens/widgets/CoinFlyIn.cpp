#include "screens/widgets/CoinFlyIn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/UICanvas.h"
#include "framework/ui/UIPanelBase.h"
#include "screens/hud/SpawnCoin.h"
#include "screens/widgets/CoinItem.h"

namespace {
constexpr int kTopItemsId = 5;
}

void CoinFlyIn::ToCoinCounter(NorkCore::UICanvas* canvas, engine::Ref<CoinItem>& counter,
                              engine::Vector3 from) {
    if (!counter && canvas) {
        // The top bar's coin counter; the bar itself is the start screen's, above the widgets.
        if (auto* top = canvas->GetUiElement(kTopItemsId))
            counter = top->gameObject().GetComponentInChildren<CoinItem>(true);
    }
    engine::Vector3 to = from;
    if (auto* coin = counter.Get()) {
        engine::Transform* icon = coin->transform().Find("Image");
        to = (icon ? *icon : coin->transform()).position();
    }
    engine::Ref<CoinItem> pulse = counter;
    SpawnCoin::Spawn({from.x, from.y}, to, {}, [pulse] {
        if (auto* c = pulse.Get()) c->PlayAni();
    });
}
