#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class Transform;

/// Makes one component's copy for `Clone`: a new, unattached component equal to `original` as it
/// was built, or null when its type cannot be copied.
using ComponentCopier = std::function<std::unique_ptr<Component>(const Component& original)>;

/// A copy of the object tree under `original` in the same scene, as a child of `parent`: the
/// same names, tags, layers, local positions, rotations and scales and active flags, and a copy
/// of every component made by `copy`. Every object is made inactive and given its components
/// first; then the children take their flags and the root last, as a template's copy does. The
/// copy of a tree built from a template and never woken (its root kept inactive) is what building
/// the template again gives, for component types whose copies are exact. Nothing is made, and
/// null is returned, when `copy` refuses a component or an object has a special transform.
GameObject* Clone(const GameObject& original, Transform* parent, const ComponentCopier& copy);

}  // namespace engine
