/*
 * Holds a material's named colours and floats, and loads materials from JSON through a cache kept
 * in the current context. The setters store a value, raise _version and call Refresh, which copies
 * the properties the shaders read into _shaderValues with defaults filled in. Load sends a file's
 * properties through the same setters, so the copy stays in step with the maps.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

namespace engine {

Material::Material(ShaderKind shaderKind, Color mainColor) : shader(shaderKind) {
    SetColor("_MainColor", mainColor);
    SetColor("_EmissionColor", Color::black());
    SetFloat("_OutLineToggle", 0.0f);
    // These two kinds start with a white tint; for the others Refresh falls back to the main
    // colour.
    if (shaderKind == ShaderKind::Additive || shaderKind == ShaderKind::Sprite)
        SetColor("_TintColor", Color::white());
    if (transparent()) renderQueue = 3000;
}

void Material::SetColor(std::string_view property, Color c) {
    // The map is searched with the string_view itself, so a std::string is built only when a
    // property is first set.
    auto it = _colors.find(property);
    if (it == _colors.end()) {
        _colors.emplace(std::string(property), c);
    } else {
        it->second = c;
    }
    // The count rises on every call, even when the value is unchanged.
    ++_version;
    Refresh(property);
}

Color Material::GetColor(std::string_view property) const {
    auto it = _colors.find(property);
    // A property that was not set reads as clear; use HasProperty to tell it from a stored clear
    // colour.
    return it == _colors.end() ? Color::clear() : it->second;
}

void Material::SetFloat(std::string_view property, float v) {
    auto it = _floats.find(property);
    if (it == _floats.end()) {
        _floats.emplace(std::string(property), v);
    } else {
        it->second = v;
    }
    ++_version;
    Refresh(property);
}

float Material::GetFloat(std::string_view property) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return _colors.find(property) != _colors.end() || _floats.find(property) != _floats.end();
}

void Material::Refresh(std::string_view property) {
    static constexpr std::string_view kRead[] = {"_MainColor",    "_EmissionColor", "_TintColor",
                                                 "_OutLineColor", "_OutLineWidth",  "_OutLineToggle"};
    // Other properties do not touch _shaderValues. A property newly used below must also be added
    // to kRead, or setting it would leave the old value in place.
    if (std::find(std::begin(kRead), std::end(kRead), property) == std::end(kRead)) return;
    ShaderValues& v = _shaderValues;
    const bool hasMain = HasProperty("_MainColor");
    v.main = hasMain ? GetColor("_MainColor") : Color::white();
    v.emission = GetColor("_EmissionColor");
    // An explicit tint wins, then the main colour, then white: a red _MainColor without _TintColor
    // gives a red tint.
    v.tint = HasProperty("_TintColor") ? GetColor("_TintColor") : hasMain ? v.main : Color::white();
    v.outlineColor = HasProperty("_OutLineColor") ? GetColor("_OutLineColor") : Color(0.05f, 0.05f, 0.05f);
    v.outlineWidth = HasProperty("_OutLineWidth") ? GetFloat("_OutLineWidth") : 0.04f;
    // The toggle is a float used as a flag: 0 is off, 1 is on.
    v.outline = GetFloat("_OutLineToggle") > 0.5f;
}

namespace {
// Maps a resource path to its material, or to null when loading it failed.
struct MaterialCache {
    std::unordered_map<std::string, std::shared_ptr<Material>> loaded;
};
}  // namespace

void Material::ReadProperties(const FieldReader& f) {
    ShaderKind kind;
    if (f.Has("shader")) {
        if (!ParseShader(f.String("shader"), kind)) f.Fail("shader", "is not Lit, Unlit, Additive or Sprite");
        shader = kind;
        if (transparent()) renderQueue = 3000;
    }
    // Read after the shader, so a queue given in the file overrides the 3000 set above.
    if (f.Has("renderQueue")) renderQueue = f.Int("renderQueue", renderQueue);
    if (f.Has("zWrite")) zWrite = f.Bool("zWrite", zWrite);
    for (const auto& [key, value] : f.Raw().items()) {
        // Only keys with a leading underscore are shader properties; the others are settings such
        // as "shader" or "zWrite".
        if (key.empty() || key[0] != '_') continue;
        // A JSON number becomes a float property, and any other value is read as a colour.
        if (value.is_number())
            SetFloat(key, value.get<float>());
        else
            SetColor(key, f.ColorValue(key));
    }
}

bool Material::IsLoaded(const Material* m) {
    const auto* cache = Context::Current().FindService<MaterialCache>();
    // A null m must be refused here, because failed loads are cached as null and would match it.
    // The search compares addresses only and does not read through m.
    if (!m || !cache) return false;
    for (const auto& [path, loaded] : cache->loaded) {
        if (loaded.get() == m) return true;
    }
    return false;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    auto& cache = Context::Current().Service<MaterialCache>();
    std::string key(path);
    // Callers of the same path share one material, so a change by one shows for all. A cached null
    // is returned as well, so a failed load is neither retried nor logged again.
    if (auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second;
    std::shared_ptr<Material> m;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("material {}: not found", key);
    } else {
        std::string why;
        auto parsed = JsonText::Parse(*text, key + ".json", &why);
        // After a failed parse this is a null JSON value, and the branch below logs the reason
        // without using it.
        const nlohmann::json json = parsed ? std::move(*parsed) : nlohmann::json();
        if (!parsed) {
            Log::Error("{}", why);
        } else if (!json.is_object()) {
            Log::Error("material {}: not a JSON object", key);
        } else {
            try {
                // Lit applies when the file names no shader.
                m = std::make_shared<Material>(ShaderKind::Lit);
                m->name = key;
                m->ReadProperties(FieldReader(json, key + ".json", "material"));
            } catch (const std::exception& e) {
                Log::Error("{}", e.what());
                // Drops the half-filled material, so callers get null and not a partly read one.
                m.reset();
            }
        }
    }
    cache.loaded[key] = m;
    return m;
}

// Names must match exactly, including case. On failure out is left untouched, so check the result
// before using it.
bool Material::ParseShader(std::string_view n, ShaderKind& out) {
    if (n == "Lit")
        out = ShaderKind::Lit;
    else if (n == "Unlit")
        out = ShaderKind::Unlit;
    else if (n == "Additive")
        out = ShaderKind::Additive;
    else if (n == "Sprite")
        out = ShaderKind::Sprite;
    else
        return false;
    return true;
}

}  // namespace engine
