#pragma once

/// Registers "MovementRoundAndLine", "MovementLine", "MonsterMovement" and "StarFallComponent"
/// with the template registry.
void RegisterMovementComponents();
