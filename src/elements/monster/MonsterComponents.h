#pragma once

/// Registers the monster types with the template registry: "Monster", "MonsterColor",
/// "AwardStar" and the monster effects "MonsterBronEffect", "MonsterDieEffect",
/// "MonsterBombEffect" ("MonsterSkill" comes with the skills, `RegisterSkillComponents`).
void RegisterMonsterComponents();
