#pragma once
#include "engine/scene/Component.h"

/// The full-screen dimming overlay of the skill tutorial, built from "UI/NewPlayerCanvas" on
/// first use; it exists only while a skill highlight is on screen.
class NewPlayerCanvas : public engine::Component {
public:
    std::string_view TypeName() const override { return "NewPlayerCanvas"; }

    /// The overlay, built (hidden) on first use; null when the template cannot be loaded.
    static NewPlayerCanvas* Instance();
    /// The overlay if it exists, without building it.
    static NewPlayerCanvas* Existing();

    /// Shows the overlay. Canvases are drawn in screen space, which is the UI camera's view.
    void Show();
    /// Clears `isNewSkill` (saved) and destroys the overlay.
    void Hide();
    bool Shown() const;

    void OnDestroy() override;
};

/// Lifts a highlighted element above the overlay (an overriding canvas at sorting order 5 with
/// its own raycaster) and shows its marker, or undoes both.
void LiftAboveTutorial(engine::Component& element, const char* markerPath, bool lift);
