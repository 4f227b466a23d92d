#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

/// The scene's directional light: it shines along its transform's forward. The renderer uses the
/// first enabled one; `ambient` lights what the light does not reach.
class Light : public Component {
public:
    std::string_view TypeName() const override { return "Light"; }

    Color color = Color::white();
    float intensity = 1.0f;
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};

    /// The first enabled light on an active object, or null.
    static Light* Find();

protected:
    void OnActiveAndEnabledChanged(bool now) final;
};

}  // namespace engine
