#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

/// A development frame-rate readout: frames per second averaged over half-second windows of real
/// time, shown in a corner of the screen when a window is open.
class HUDFPS : public engine::Component {
public:
    std::string_view TypeName() const override { return "HUDFPS"; }

    /// Seconds of real time each reading covers.
    float updateInterval = 0.5f;
    float fps() const { return _fps; }

    void Update() override;

private:
    /// Makes the readout's label in the UI's top layer once the canvas exists.
    void MakeLabel();

    engine::Ref<engine::ui::Text> _label;
    float _accumulated = 0;
    int _frames = 0;
    float _fps = 0;
};
