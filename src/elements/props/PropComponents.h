#pragma once

/// Registers the prop types with the template registry: the pick-ups "PropItem" and
/// "MosterSpeedProp", and the effects "SpeedProp", "ApProp", "TailSpeedProp", "RangeProp",
/// "InvincibleProp"; and what each prop kind's pick-up starts with the `PropKindRegistry`.
void RegisterPropComponents();
