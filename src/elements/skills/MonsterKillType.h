#pragma once

/// The special skill a monster template carries.
enum class MonsterKillType { none = 0, bomb = 1, speed = 2, split = 3 };
