#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Scene;
}

namespace autoplay {

/// One thing on the arena as a player sees it: where it stands and how big it looks.
struct SeenThing {
    engine::Vector3 position;
    float size = 1.0f;
    /// A germ hanging on the snake (within a bite's reach of the head or a body segment).
    bool onSnake = false;
};

/// What a player sees in one glance: the visible objects on the arena (by what they look like,
/// never by their inner state) and whether the play controls are up.
struct SceneGlance {
    std::optional<engine::Vector3> head;
    /// The way the head's model faces.
    engine::Vector3 heading{0, 0, 1};
    std::vector<engine::Vector3> body;
    std::vector<SeenThing> monsters;
    std::vector<engine::Vector3> stars;
    std::vector<engine::Vector3> stones;
    std::vector<engine::Vector3> props;
    std::optional<engine::Vector3> gate;
    /// The mark of a coming lightning strike, where it will hit.
    std::optional<engine::Vector3> strikeWarning;
    /// Green patches drawn where loops closed.
    int patches = 0;
    /// The arena inside its fences (x and z); empty when no arena is shown.
    bool hasArena = false;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

/// The autopilot's eyes: it reads the scene and the UI only as they are drawn, the positions of
/// visible models and the texts and buttons of visible panels.
class PlayerView {
public:
    explicit PlayerView(engine::Scene& scene) : _scene(scene) {}

    /// The arena as drawn now.
    SceneGlance LookAtArena() const;
    /// Whether the panel (a UI object by name, e.g. "RevivePanel") is shown.
    bool PanelShown(std::string_view panel) const;
    /// The text shown at "<panel>/<child path>", or nothing when it is not shown.
    std::optional<std::string> TextAt(std::string_view path) const;
    /// The first whole number in the text at `path` ("Lv.3" gives 3, "1,250" gives 1250).
    std::optional<long> NumberAt(std::string_view path) const;
    /// The colour of the text at `path` as "#RRGGBB" (the shops colour a price they refuse).
    std::optional<std::string> TextColourAt(std::string_view path) const;
    /// Whether the element at `path` is on screen, pressable or covered by another panel.
    bool OnScreen(std::string_view path) const;
    /// Whether a button or toggle at `path` is shown and can be pressed.
    bool ButtonShown(std::string_view path) const;

private:
    engine::Scene& _scene;
};

}  // namespace autoplay
