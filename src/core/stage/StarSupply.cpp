#include "core/stage/StarSupply.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/Template.h"
#include "tables/MonsterSizes.h"
#include "tables/MonsterSkills.h"

namespace StarSupply {

namespace {
constexpr std::array<const char*, 7> kAwardFields = {"backupCount",  "star_blueCount", "star_greenCount",
                                                     "star_rbCount", "star_redCount",  "starCount",
                                                     "whiteCount"};
// A split chain ends at "small"; the bound only guards against a name that splits into itself.
constexpr int kMaxSplitDepth = 8;

int MonsterStarsAt(const std::string& name, const MonsterLookup& find, int depth) {
    std::shared_ptr<const engine::Template> t = find ? find(name) : nullptr;
    if (!t || depth > kMaxSplitDepth) return 0;
    if (SkillWord(*t) == "split") {
        const auto last = name.rfind('_');
        const bool named = name.rfind("monster_", 0) == 0 && last != std::string::npos && last > 8;
        if (named) {
            if (auto smaller = Tables::SmallerSize(name.substr(last + 1))) {
                return 2 * MonsterStarsAt(name.substr(0, last + 1) + *smaller, find, depth + 1);
            }
        }
    }
    return AwardStarCount(*t);
}
}  // namespace

int AwardStarCount(const engine::Template& t) {
    const engine::TemplateComponent* award = t.FindComponent("AwardStar");
    if (!award) return 0;
    int n = 0;
    for (const char* key : kAwardFields) {
        auto it = award->fields.find(key);
        if (it != award->fields.end() && it->is_number())
            n += std::max(0, static_cast<int>(std::lround(it->get<double>())));
    }
    return n;
}

std::string SkillWord(const engine::Template& t) {
    const engine::TemplateComponent* skill = t.FindComponent("MonsterSkill");
    if (!skill) return "none";
    auto it = skill->fields.find("skill");
    if (it == skill->fields.end()) return "none";
    if (it->is_number_integer()) {
        const auto& words = Tables::kMonsterSkills;
        const int v = it->get<int>();
        return v >= 0 && v < static_cast<int>(words.size()) ? std::string(words[static_cast<std::size_t>(v)])
                                                            : "?" + std::to_string(v);
    }
    return it->is_string() ? it->get<std::string>() : "?";
}

int MonsterStars(const std::string& name, const MonsterLookup& find) {
    return MonsterStarsAt(name, find, 0);
}

}  // namespace StarSupply
