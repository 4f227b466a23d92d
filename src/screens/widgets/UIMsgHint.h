#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/UIPanelBase.h"

class UIHint;

/// The toast service on "LayerTop": every message of the game is shown through `ShowHind`.
class UIMsgHint : public NorkCore::UIPanelBase {
public:
    std::string_view TypeName() const override { return "UIMsgHint"; }
    int GetLayerIndex() const override { return 4; }

    /// The run's toast panel, or null before it is loaded.
    static UIMsgHint* Instance();

    /// Resource path of the toast template (an object carrying a `UIHint`).
    std::string hintTemplate = "UI/UIHint";

    /// Makes a new toast under the panel at (0, -200, 0) with `msg` in the HTML colour; null
    /// (logged) when the template cannot be made.
    UIHint* ShowHind(std::string_view msg, std::string_view colorHtmlString);

    /// The texts of the toasts on screen, oldest first (for the state dump).
    std::vector<std::string> ShownTexts() const;

    void Awake() override;
    void OnDestroy() override;
};
