#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

/// How a shown video ended.
enum class AdVideoEnd {
    Completed,  ///< played to its end
    Skipped,    ///< closed by the viewer before its end
    Failed,     ///< broke off with an error
};

/// The video the in-program ad networks show: one at a time, on real time, with a countdown and a
/// close button drawn on top of everything ("SDK/AdVideo"). Headless it runs the same way without
/// being drawn, so a script's `click AdVideo/Close` closes it.
class AdVideoPlayer {
public:
    /// The overlay's template.
    static constexpr const char* kOverlayPath = "SDK/AdVideo";

    /// One video to show.
    struct Request {
        std::string network;    ///< shown on the card
        std::string placement;  ///< shown on the card
        float length = 5.0f;    ///< seconds
        float failAt = -1.0f;   ///< seconds into the video at which it breaks off; < 0 never
        float skipAt = -1.0f;   ///< seconds into the video at which the viewer closes it; < 0 never
        std::function<void(AdVideoEnd)> onEnd;
        std::function<void()> onClick;  ///< the viewer tapped the video
    };

    AdVideoPlayer();
    AdVideoPlayer(const AdVideoPlayer&) = delete;
    AdVideoPlayer& operator=(const AdVideoPlayer&) = delete;

    static AdVideoPlayer& Instance();

    /// A request for `placement` of `network` as the ad settings have it: their video length, and
    /// by their rates a break-off or the viewer's early close somewhere in the video.
    static Request Planned(std::string network, std::string placement);

    /// Starts a video; false (and nothing changes) while another one plays.
    bool Play(Request request);
    /// The viewer's close button: before the end it is a skip.
    void Close();
    /// The viewer taps the video.
    void Click();

    bool playing() const { return _playing; }
    const std::string& network() const { return _request.network; }
    const std::string& placement() const { return _request.placement; }
    /// Whole seconds left, as the countdown shows them.
    int SecondsLeft() const;
    /// Videos started in this run.
    int started() const { return _started; }

private:
    void Tick(float dt);
    void End(AdVideoEnd end);

    Request _request;
    bool _playing = false;
    float _elapsed = 0.0f;
    int _started = 0;
    engine::Ref<engine::GameObject> _overlay;
};
