#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// The attack hint shown on the start screen after a first failed level; its button ends it for good.
class NewAttack : public engine::Component {
public:
    std::string_view TypeName() const override { return "NewAttack"; }

    void Show();
    /// Clears `isNewAttack` (saved) and hides the hint.
    void Hide();
    bool Shown() const;

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _hint;
    engine::Connections _connections;
};
