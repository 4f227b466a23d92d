#pragma once
#include "engine/events/Connections.h"
#include "engine/scene/Component.h"

/// The language selector: "Button" picks Chinese, "Button (1)" English; a click on its own
/// background closes it. The choice goes to the localization package and the profile at once.
class SelectLanguage : public engine::Component {
public:
    std::string_view TypeName() const override { return "SelectLanguage"; }

    void ClickC();
    void ClickE();
    void Hide();

    void Awake() override;

private:
    void Choose(const char* language);

    engine::Connections _connections;
};
