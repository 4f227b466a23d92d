#pragma once
#include "engine/scene/Component.h"

/// Base of the elements that stand on the arena's ground (monsters, stones, stars, flowers, tiles).
class GroundElementBase : public engine::Component {};
