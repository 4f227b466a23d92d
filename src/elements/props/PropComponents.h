#pragma once

/// Registers the prop types with the template registry: the pick-ups "PropItem" and
/// "MosterSpeedProp", and the effects "SpeedProp", "ApProp", "TailSpeedProp", "RangeProp",
/// "InvincibleProp".
void RegisterPropComponents();
