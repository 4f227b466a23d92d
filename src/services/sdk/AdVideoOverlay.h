#pragma once
#include <string>

#include "engine/events/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

/// The visible side of the ad video: the card with its caption and countdown, and the close
/// button, showing what `AdVideoPlayer` plays. Its buttons are the viewer's hands: the close
/// button closes the video, a tap on the card is a click on the ad.
class AdVideoOverlay : public engine::Component {
public:
    std::string_view TypeName() const override { return "AdVideoOverlay"; }

    // Designer-set child paths.
    std::string CloseButton = "Close";
    std::string Card = "Card";
    std::string Caption = "Card/Caption";
    std::string CountDown = "Card/CountDown";

    void Awake() override;
    void Update() override;

private:
    void Refresh();

    engine::Ref<engine::ui::Text> _caption;
    engine::Ref<engine::ui::Text> _countDown;
    int _shownSeconds = -1;
    engine::Connections _connections;
};
