#include "elements/monster/MonsterSkillRegistry.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "tables/MonsterSkills.h"

MonsterSkillRegistry& MonsterSkillRegistry::Instance() {
    static MonsterSkillRegistry registry;
    return registry;
}

void MonsterSkillRegistry::Add(std::string_view word, Attach attach) {
    const auto& words = Tables::kMonsterSkills;
    if (std::find(words.begin(), words.end(), word) == words.end()) {
        engine::Log::Error("monster skill \"{}\" is not a word of the skills table; not registered", word);
        return;
    }
    _skills[std::string(word)] = std::move(attach);
}

bool MonsterSkillRegistry::AttachTo(std::string_view word, engine::GameObject& go) const {
    auto it = _skills.find(word);
    if (it == _skills.end()) return false;
    it->second(go);
    return true;
}

bool MonsterSkillRegistry::Has(std::string_view word) const {
    return _skills.find(word) != _skills.end();
}
