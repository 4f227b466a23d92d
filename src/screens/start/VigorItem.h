#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

/// The top bar's energy counter: the energy as a plain number in "Text". The countdown to the
/// next point ("TimeText", the fill "Image (1)/Image (2)") belongs to the energy refill.
class VigorItem : public engine::Component {
public:
    std::string_view TypeName() const override { return "VigorItem"; }

    void Show(int energy);

    void Awake() override;

private:
    engine::Ref<engine::ui::Text> _count;
    engine::Connections _connections;
};
