#pragma once

/// Registers the loop puff "EatTailEffect" and the small helpers "RotationComponent" and
/// "ColorGradient" with the template registry.
void RegisterEffectComponents();
