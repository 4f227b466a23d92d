// Moving the device clock back and forth inside the real game (in-process, headless, shipped
// data): a player who alternates two readings and takes every timed reward at each of them is
// paid exactly what moving the clock forward once over the same span pays, and a clock that then
// moves on normally pays on as before.
#include <chrono>
#include <vector>

#include "screens/GameScreensFixture.h"
#include "screens/diamonds/GetDiamondPanel.h"
#include "screens/income/UIGetCoins.h"
#include "screens/signin/UISignIn.h"
#include "support/ScriptedAds.h"

namespace {

using namespace std::chrono;

/// What the timed rewards paid over a run of clock readings.
struct Paid {
    int rows = 0;    // sign-in days collected
    int videos = 0;  // free-diamond videos paid
    int energy = 0;  // energy credited by regeneration
    int coins = 0;   // daily income collected

    bool operator==(const Paid&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Paid& p) {
    return out << "{rows " << p.rows << ", videos " << p.videos << ", energy " << p.energy << ", coins "
               << p.coins << "}";
}

/// One game on a fresh profile that starts at `start` with 10 energy; at every reading the app
/// comes back from the background and the player takes everything on offer, then spends the
/// energy back down to 10 so regeneration always has room.
class ClockPlayer {
public:
    explicit ClockPlayer(engine::LocalTime start) : _clock(std::make_shared<engine::ManualClock>(start)) {
        BootGame(_dir.path(), _clock);
        _ctx.Frames(5);
        auto* canvas = GameManager::Instance()->gameApplication()->AppUiCanvas;
        _start = canvas->GetUiElement<StartGame>(1);
        _income = _start->transform().Find("UIGetCoins")->gameObject().GetComponent<UIGetCoins>();
        _ads = &ScriptedAds::Install();
        PlayerManager& pm = PlayerManager::GetInstance();
        pm.UseVigor(pm.GetVigorCount() - kEnergy);
    }
    ~ClockPlayer() { NORKAdsManager::Instance().SetProvider(nullptr); }

    void At(engine::LocalTime t) {
        _clock->Set(t);
        _ctx.context().NotifyPause(false);
        _ctx.Frames(2);
        PlayerManager& pm = PlayerManager::GetInstance();
        paid.energy += pm.GetVigorCount() - kEnergy;
        pm.UseVigor(pm.GetVigorCount() - kEnergy);

        _ads->ready = false;  // the income is collected at once, without the video offer
        const int coins = pm.GetCoinCount();
        _income->ClickGetCoins();
        paid.coins += pm.GetCoinCount() - coins;

        _start->ShowSignPoint();  // the reminder that starts a new cycle after the seventh day
        UISignIn* signIn = UISignIn::Instance();
        signIn->Show();
        if (signIn->CollectableIndex() >= 0) {
            signIn->ClickBtn();
            ++paid.rows;
        }
        signIn->Close();

        _ads->ready = true;
        GetDiamondPanel* diamonds = GetDiamondPanel::Instance();
        for (diamonds->Show(); diamonds->endCount > 0; diamonds->Show()) {
            const int gems = pm.GetDiamondCount();
            diamonds->ClickBtn();
            if (pm.GetDiamondCount() == gems) break;
            ++paid.videos;
        }
        diamonds->Close();
    }

    Paid paid;

private:
    static constexpr int kEnergy = 10;

    TestContext _ctx;
    testsupport::TempDir _dir;
    std::shared_ptr<engine::ManualClock> _clock;
    StartGame* _start = nullptr;
    UIGetCoins* _income = nullptr;
    ScriptedAds* _ads = nullptr;
};

}  // namespace

TEST(ClockChanges, AlternatingTwoReadingsPaysWhatOneMoveForwardPays) {
    const struct Case {
        const char* what;
        const char* first;
        seconds step;
        Paid forward;  // readings first, first + step, first + 2 steps
    } cases[] = {
        // Energy reaches the cap of 80 on each day; the income its one-day cap of 8640 coins.
        {"a day apart", "2026-03-10 12:00:00", days(1), {3, 6, 140, 17280}},
        // Two hours are 21 whole energy periods and 720 ticks of one coin, all on one date.
        {"an hour apart", "2026-03-10 12:00:00", hours(1), {1, 2, 21, 720}},
        {"an hour apart across midnight", "2026-03-10 23:30:00", hours(1), {2, 4, 21, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::LocalTime a = *engine::TimeText::Parse(c.first), b = a + c.step, next = b + c.step;
        ClockPlayer forward(a);
        for (engine::LocalTime t : {a, b, next}) forward.At(t);
        EXPECT_EQ(forward.paid, c.forward) << "moving forward pays as it always has";

        ClockPlayer alternating(a);
        for (int i = 0; i < 10; ++i) {
            alternating.At(a);
            alternating.At(b);
        }
        alternating.At(next);
        EXPECT_EQ(alternating.paid, forward.paid) << "ten returns to the earlier reading pay nothing more";
    }
}
