#pragma once
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// Lays painted patches (loop patches, scorch marks) on the ground under its brush pivot, all in
/// one plane just above the ground; later patches are drawn over earlier ones by draw order.
class Painter : public engine::Component {
public:
    std::string_view TypeName() const override { return "Painter"; }
    /// Copies the "Painter" template (a bare painter when it is missing) and returns its Painter.
    static Painter* CreatePainter();

    void Awake() override;
    /// Puts `brush` under the pivot at (localPosition.x, localPosition.y, the first patch's depth)
    /// after stepping `depth` 0.01 further; the patch draws after every earlier one.
    void AddBrush(engine::GameObject& brush, engine::Vector3 localPosition, engine::Quaternion localRotation);
    /// Destroys every patch; `depth` keeps its value.
    void Clear();
    /// Patches under the pivot (not counting those queued for destruction).
    int BrushCount() const;

    engine::Ref<engine::Transform> brushPivot;
    /// Child path of the pivot, read from the template.
    std::string brushPivotPath = "brushPivot";
    /// Steps 0.01 per patch and is kept across `Clear`; it orders the patches' draws. Raising each
    /// patch by it instead would put the patches over the snake after about 80 loops.
    float depth = -0.01f;
};
