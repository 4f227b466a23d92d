#include "PreparedProfile.h"

#include <array>
#include <limits>

#include "profile/PlayerManager.h"
#include "profile/SkillTable.h"
#include "tables/ModelManager.h"
#include "tables/level_awardModel.h"

namespace autoplay {
namespace {

/// The snake shop's skills, as the greedy buyer looks at them.
constexpr std::array<Skill, 4> kShopSkills = {Skill::hp, Skill::ap, Skill::speed, Skill::tailspeed};
/// The shop holds hit points, speed and tail speed back this many levels above attack.
constexpr int kAheadOfAttack = 5;

struct Wallet {
    long coins = 0;
    std::array<int, 4> levels{1, 1, 1, 1};
};

/// Buys one level of `i` when the shop would sell it; false when it would not.
bool Buy(Wallet& w, std::size_t i) {
    const Skill skill = kShopSkills[i];
    const int level = w.levels[i];
    if (level >= SkillTable::RowCount(skill)) return false;
    if (skill != Skill::ap && level >= w.levels[1] + kAheadOfAttack) return false;
    const auto row = SkillTable::Row(skill, level);
    if (!row || row->price <= 0 || row->price > w.coins) return false;
    w.coins -= row->price;
    ++w.levels[i];
    return true;
}

void BuyGreedily(Wallet& w) {
    while (true) {
        std::size_t best = kShopSkills.size();
        int bestPrice = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < kShopSkills.size(); ++i) {
            const auto row = SkillTable::Row(kShopSkills[i], w.levels[i]);
            Wallet probe = w;
            if (row && Buy(probe, i) && row->price < bestPrice) {
                bestPrice = row->price;
                best = i;
            }
        }
        if (best == kShopSkills.size()) return;
        Buy(w, best);
    }
}

}  // namespace

void PreparedProfile::Apply(int level, UpgradePolicy policy) {
    Wallet w;
    for (int passed = 1; passed < level; ++passed) {
        const auto* award =
            Tables::ModelManager::Instance().getModel<Tables::level_awardModel>("level_award", passed);
        if (award) w.coins += award->coin_award;
        // The skill tutorial on reaching level 2 has every player buy one level of hit points.
        if (passed == 1) Buy(w, 0);
        if (policy == UpgradePolicy::Greedy) BuyGreedily(w);
    }
    PlayerManager& player = PlayerManager::GetInstance();
    player.SetIsNewPlay(level <= 1);
    player.SetIsNewAttakt(level <= 1);
    player.SetIsNewSkill(level <= 2);
    for (std::size_t i = 0; i < kShopSkills.size(); ++i) player.SetSkillLevel(kShopSkills[i], w.levels[i]);
    player.SetCoin(static_cast<int>(std::min<long>(w.coins, std::numeric_limits<int>::max())));
    if (level > 1) {
        // Stepping onto the level the way a pass does tells the level strip and the counters.
        player.SetGameLevel(level - 1);
        player.SetCurrentLevel(level - 1);
        player.AddCurrentLevel();
    }
}

}  // namespace autoplay
