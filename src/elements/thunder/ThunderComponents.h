#pragma once

/// Registers "ThunderController" with the template registry.
void RegisterThunderComponents();
