#pragma once
#include <cstddef>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

/// Builds a template's whole tree in the current scene and returns its root (named as the
/// template, no suffix). Every object is made inactive and every component is made and read
/// through the `ComponentRegistry` first; only then do the objects take their template active
/// flags, so Awake and OnEnable run with the whole tree in place. Unregistered component types
/// become `UnknownComponent`s (one warning per type name and context). A reader that throws
/// destroys what was built, logs one line naming the file, and null is returned.
/// Without `worldPositionStays` the template's position, rotation and scale are local to
/// `parent`; with it they are world values.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
/// As above, with the root placed at a world position and rotation (the template's own ones are
/// ignored; its scale is kept).
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
/// The same for a loaded template; null (and an error line) for a null template.
GameObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const std::shared_ptr<const Template>& original, Vector3 position,
                        Quaternion rotation, Transform* parent = nullptr);

/// As `Instantiate` under `parent` (local placement), but the root is left inactive, so nothing
/// in the tree is woken: a source for `CloneBuilt`.
GameObject* InstantiateInactive(const std::shared_ptr<const Template>& original, Transform* parent = nullptr);
/// A copy of a built tree (see `Clone`) whose components are copied through the registry; null
/// when a component's type does not allow copies (`ComponentRegistry::AllowCopy`). The copy of a
/// tree made by `InstantiateInactive` is what `Instantiate` gives, once its root takes the
/// template's active flag.
GameObject* CloneBuilt(const GameObject& original, Transform* parent = nullptr);

/// How many components the current context keeps as prototypes of loaded templates (see
/// `ComponentRegistry::AllowCopy`): those of the templates alive, and of the ones gone since a
/// template was last built for the first time.
std::size_t KeptPrototypeCount();

}  // namespace engine
