/*
 * Sends coins from a point to the coin counter's icon, falling back to the counter's own position
 * without an icon and to the start point without a counter.
 */
#include "screens/widgets/CoinFlyIn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/UICanvas.h"
#include "screens/hud/SpawnCoin.h"
#include "screens/start/CoinItem.h"
#include "screens/start/TopItems.h"

namespace {
constexpr int kTopItemsId = 5;
}

void CoinFlyIn::ToCoinCounter(NorkCore::UICanvas* canvas, engine::Ref<CoinItem>& counter,
                              engine::Vector3 from) {
    if (!counter && canvas) {
        if (auto* top = canvas->GetUiElement<TopItems>(kTopItemsId)) counter = top->GetCoinItem();
    }
    engine::Vector3 to = from;
    if (auto* coin = counter.Get()) {
        engine::Transform* icon = coin->transform().Find("Image");
        to = (icon ? *icon : coin->transform()).position();
    }
    // A copy is captured, because the caller's reference may be gone by the time a coin arrives.
    engine::Ref<CoinItem> pulse = counter;
    SpawnCoin::Spawn({from.x, from.y}, to, {}, [pulse] {
        if (auto* c = pulse.Get()) c->PlayAni();
    });
}
