#pragma once

/// Registers "Painter", "CreateGround" and "PlantContainer" with the template registry.
void RegisterGroundComponents();
