#pragma once

/// Registers "LevelPassGoLogic" with the template registry.
void RegisterPlayComponents();
