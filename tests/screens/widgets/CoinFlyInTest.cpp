// A coin fly-in from a panel of the real game (in-process, headless) into the top bar.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "screens/GameScreensFixture.h"
#include "screens/widgets/CoinFlyIn.h"
#include "screens/widgets/CoinItem.h"

namespace {
using CoinFlyInTest = GameScreens;
}  // namespace

TEST_F(CoinFlyInTest, FindsTheTopBarsCoinCounterAndPulsesItsIconAsCoinsArrive) {
    engine::Ref<CoinItem> counter;
    CoinFlyIn::ToCoinCounter(canvas, counter, {0, 0, 0});
    ASSERT_NE(counter.Get(), nullptr);
    EXPECT_EQ(counter.Get(), top->GetCoinItem());
    engine::Transform* icon = counter->transform().Find("Image");
    ASSERT_NE(icon, nullptr);
    bool pulsed = false;
    for (int i = 0; i < 120 && !pulsed; ++i) {
        ctx.Frames(1);
        pulsed = icon->localScale().x > 1.1f;
    }
    EXPECT_TRUE(pulsed) << "an arriving coin pulses the counter";
}
