#pragma once

/// Registers the reward views of the in-game HUD (coin bar, combo, coin fly-in).
void RegisterHudComponents();
