#pragma once

/// Registers stones.
void RegisterStoneComponents();
