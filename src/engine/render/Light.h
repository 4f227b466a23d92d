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
    /// A second, shadowless light from the opposite side ("fillColor"), so faces turned away
    /// from the key light keep their colour instead of sinking into the ambient.
    Color fillColor = Color::black();
    /// Strength of the rim light on edges seen side-on ("rim", 0 = none).
    float rim = 0.0f;
    /// Colour and opacity of the blob shadows ("shadowColor").
    Color shadowColor{0.10f, 0.08f, 0.16f, 0.45f};

    /// The first enabled light on an active object, or null.
    static Light* Find();

protected:
    void OnActiveAndEnabledChanged(bool now) final;
};

}  // namespace engine
