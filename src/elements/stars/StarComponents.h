#pragma once

/// Registers stars, stones, flowers, ground tiles and their effects.
void RegisterStarComponents();
