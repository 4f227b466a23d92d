#pragma once

/// Registers the screens' panel and counter component types with the template registry.
void RegisterScreenComponents();
