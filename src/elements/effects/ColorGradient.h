#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

/// Cycles its renderer's "_MainColor" through `ColorList` endlessly, easing toward each colour
/// and moving on once it is within 0.1 of it in red, green and blue.
class ColorGradient : public engine::Component {
public:
    std::string_view TypeName() const override { return "ColorGradient"; }
    void Awake() override;
    void FixedUpdate() override;

    float Speed = 1;
    std::vector<engine::Color> ColorList;

    int index() const { return _index; }
    engine::Color current() const { return _current; }

private:
    engine::Material* _material = nullptr;
    int _index = 0;
    int _length = 0;
    engine::Color _current;
    engine::Color _next;
};
