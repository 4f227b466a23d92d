#pragma once

/// Registers the monster types with the template registry: "Monster", "MonsterColor",
/// "MonsterSkill", "AwardStar" and the monster effects "MonsterBronEffect", "MonsterDieEffect",
/// "MonsterBombEffect".
void RegisterMonsterComponents();
