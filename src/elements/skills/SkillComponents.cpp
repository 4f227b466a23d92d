#include "elements/skills/SkillComponents.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "elements/monster/MonsterSkillRegistry.h"
#include "elements/skills/MonsterBomb.h"
#include "elements/skills/MonsterSkill.h"
#include "elements/skills/MonsterSpeed.h"
#include "elements/skills/MonsterSplit.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "tables/MonsterSkills.h"
#include "tables/WordList.h"

namespace {

/// The skill as a word of the skills table or its number there.
std::string ReadSkill(const engine::FieldReader& f) {
    const auto& words = Tables::kMonsterSkills;
    const char* key = f.Has("skill") ? "skill" : "type";
    const nlohmann::json& raw = f.Raw();
    auto it = raw.find(key);
    if (it == raw.end() || it->is_null()) return std::string(words[0]);
    if (it->is_number_integer()) {
        int v = it->get<int>();
        if (v < 0 || v >= static_cast<int>(words.size()))
            f.Fail(key, fmt::format("must be 0..{} or {}", words.size() - 1, Tables::OrList(words)));
        return std::string(words[static_cast<std::size_t>(v)]);
    }
    std::string word = f.String(key);
    if (std::find(words.begin(), words.end(), word) == words.end())
        f.Fail(key, fmt::format("must be {}", Tables::OrList(words)));
    return word;
}

}  // namespace

void RegisterSkillComponents() {
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<MonsterSkill>("MonsterSkill",
                               [](MonsterSkill& s, const engine::FieldReader& f) { s.skill = ReadSkill(f); });
    // The pool clones its stock of monsters, skills included, from one copy of each template.
    reg.AllowCopy<MonsterSkill>("MonsterSkill");
    auto& skills = MonsterSkillRegistry::Instance();
    skills.Add<MonsterBomb>("bomb");
    skills.Add<MonsterSpeed>("speed");
    skills.Add<MonsterSplit>("split");
}
