#pragma once

/// Registers the skill components: `MonsterSkill` with its field, and each skill word's component
/// in the `MonsterSkillRegistry`.
void RegisterSkillComponents();
