#pragma once

/// Registers "LevelNormal" (the level template component) with the template registry.
void RegisterLevelComponents();
