#pragma once

/// The looks of a ground tile.
enum class GroundTileState { None = 0, Empty = 1, Grass = 2, Burn = 3 };
