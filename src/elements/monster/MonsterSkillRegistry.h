#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

/// The skill components by skill word (a word of `Tables::kMonsterSkills`): the skills folder
/// fills it at startup (`RegisterSkillComponents`), a monster template's `MonsterSkill` attaches
/// its skill through it. "none" attaches nothing and needs no entry.
class MonsterSkillRegistry {
public:
    /// Adds the skill's component to a monster's object (once).
    using Attach = std::function<void(engine::GameObject&)>;

    static MonsterSkillRegistry& Instance();

    /// A word outside the skills table is refused with an error in the log.
    void Add(std::string_view word, Attach attach);
    template <typename T>
    void Add(std::string_view word) {
        Add(word, [](engine::GameObject& go) {
            if (!go.GetComponent<T>()) go.AddComponent<T>();
        });
    }
    /// Attaches the skill `word` to `go`; false when no skill is registered for the word.
    bool AttachTo(std::string_view word, engine::GameObject& go) const;
    bool Has(std::string_view word) const;

private:
    std::map<std::string, Attach, std::less<>> _skills;
};
