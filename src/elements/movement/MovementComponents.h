#pragma once

/// Registers "MovementRoundAndLine", "MovementLine" and "MonsterMovement" with the template
/// registry.
void RegisterMovementComponents();
