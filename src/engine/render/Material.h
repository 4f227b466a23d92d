#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class FieldReader;
class Texture;

/// How a material is drawn.
enum class ShaderKind {
    Lit,       ///< diffuse under the scene light, plus emission and an optional outline
    Unlit,     ///< flat colour (and texture)
    Additive,  ///< particles and glows: blended by adding
    Sprite,    ///< alpha-blended, textured, unlit
};

/// Named colour and number properties read by the shaders: "_MainColor" (base colour),
/// "_EmissionColor" (added light), "_OutLineToggle" (1 draws the outline), "_OutLineColor",
/// "_OutLineWidth", "_TintColor" (particles and sprites). Unknown names are kept, so templates can
/// carry properties no shader reads.
class Material {
public:
    Material() = default;
    explicit Material(ShaderKind shader, Color mainColor = Color::white());

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    std::shared_ptr<Texture> mainTexture;
    /// Later queues draw later; transparent kinds draw after opaque ones in any case.
    int renderQueue = 2000;
    /// Whether drawing writes depth. Off for decals lying on another surface: they are tested
    /// against the depth of what is drawn before them, and later ones cover earlier ones.
    bool zWrite = true;

    void SetColor(std::string_view property, Color c);
    /// The colour, or clear black when the material has no such property.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    /// What the shaders read, kept current by every property change, so a draw looks nothing up
    /// by name.
    struct ShaderValues {
        Color main = Color::white();              ///< "_MainColor"; white without one
        Color emission = Color::clear();          ///< "_EmissionColor"
        Color tint = Color::white();              ///< "_TintColor", else "_MainColor", else white
        Color outlineColor{0.05f, 0.05f, 0.05f};  ///< "_OutLineColor"
        float outlineWidth = 0.04f;               ///< "_OutLineWidth"
        bool outline = false;                     ///< "_OutLineToggle" above one half
    };
    const ShaderValues& shaderValues() const { return _shaderValues; }

    bool transparent() const { return shader == ShaderKind::Additive || shader == ShaderKind::Sprite; }
    /// Bumped on every property change (tests and caches).
    unsigned version() const { return _version; }

    /// The shared material at resource path `path` (a JSON file: "shader", "renderQueue", "zWrite" and
    /// any colour ("#RRGGBB[AA]" or [r, g, b, a]) or number properties by name), loaded once per
    /// context; null with one logged error when it is missing or broken.
    static std::shared_ptr<Material> Load(std::string_view path);
    /// Whether `m` is one that `Load` gave out (shared by every renderer naming its path).
    static bool IsLoaded(const Material* m);
    /// Sets properties from JSON-like fields: every key starting with '_' is a property.
    void ReadProperties(const FieldReader& fields);

    /// The shader named in templates ("Lit", "Unlit", "Additive", "Sprite"); nothing if unknown.
    static bool ParseShader(std::string_view name, ShaderKind& out);

private:
    /// Recomputes `_shaderValues` when `property` is one the shaders read.
    void Refresh(std::string_view property);

    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    unsigned _version = 0;
    ShaderValues _shaderValues;
};

}  // namespace engine
