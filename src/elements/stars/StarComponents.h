#pragma once

/// Registers stars with their fall, flowers, ground tiles and their effects.
void RegisterStarComponents();
