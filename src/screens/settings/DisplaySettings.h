#pragma once

/// Hands the player's display settings (GameSettings) to the UI: the text scale now and after
/// every change. The hit-point palette is read by the germs when they tint. Once per run, before
/// the settings are loaded.
void InstallDisplaySettings();
