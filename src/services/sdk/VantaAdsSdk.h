#pragma once
#include <set>
#include <string>
#include <vector>

/// The engine vendor's rewarded-video SDK, simulated. After `Initialize` it loads a video for
/// its one placement ("rewardedVideo") and reports it ready; `Show` plays it and reports its
/// start and its finish with a result; a new video is loaded after every show. Reports go to the
/// registered listeners through the SDK queue (main thread, a later frame).
class VantaAdsSdk {
public:
    /// The placement the SDK serves.
    static constexpr const char* kPlacementId = "rewardedVideo";

    /// How a shown video ended.
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

    /// What the SDK reports.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnVantaAdsReady(const std::string& placementId) = 0;
        virtual void OnVantaAdsDidError(const std::string& message) = 0;
        virtual void OnVantaAdsDidStart(const std::string& placementId) = 0;
        virtual void OnVantaAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
    };

    static VantaAdsSdk& Instance();

    /// Listeners must be removed before they go.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return _initialized; }
    bool testMode() const { return _testMode; }
    bool IsReady(const std::string& placementId) const;
    /// Plays the placement's video; when none is ready the show fails at once.
    void Show(const std::string& placementId);

private:
    void Load();
    void Error(const std::string& message);
    void Finish(const std::string& placementId, ShowResult result);
    void Finish(const std::string& placementId, ShowResult result, double delay);

    std::vector<Listener*> _listeners;
    bool _initialized = false;
    bool _testMode = false;
    bool _ready = false;
    bool _loading = false;
};
