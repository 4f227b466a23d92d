#pragma once

/// Registers every component type templates may name (engine, framework and game), once per
/// process; later calls do nothing.
void RegisterGameComponents();
