#pragma once

/// Registers stars with their fall, stones, flowers, ground tiles and their effects.
void RegisterStarComponents();
