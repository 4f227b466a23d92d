#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// The first-play pages over level 1: three pages in the current language ("CH/1".."CH/3" or
/// "EN/1".."EN/3"); each `Show` turns to the next, and the one after the third ends the tutorial
/// for good and resumes the level. A button on the same object (the whole screen) turns them.
class NewPlay : public engine::Component {
public:
    std::string_view TypeName() const override { return "NewPlay"; }

    void Show();
    void Hide();
    /// Pages shown so far (0 to 3).
    int PageIndex() const { return _index; }

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _ch;
    engine::Ref<engine::GameObject> _en;
    int _index = 0;
    engine::Connections _connections;
};
