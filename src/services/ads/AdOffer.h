#pragma once
#include <string>

#include "engine/events/Event.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "services/ads/NORKAdsManager.h"

/// A panel's offer of a reward for a rewarded video, and the video asked for it. The offer is
/// opened and settled by its panel (what opens and settles it is each panel's own, docs/ads.md);
/// an answer pays the offer its video was asked for, once, and only while that offer is still
/// unsettled: never one settled before the answer came, never a later one, whichever callback
/// object carries the answer (the 4399 network hands every result of a placement to the first
/// callback it was given). From the request until the answer the panel is locked; when no answer
/// comes, the lock ends a grace time after the video left the screen, so the panel stays usable
/// without a callback.
class AdOffer {
public:
    /// What an answer means for the panel.
    enum class Outcome {
        Ignored,  ///< nothing to do: not an answer, none awaited, or its offer is settled
        Pay,      ///< a completed video for the open offer, now settled: grant the reward
        Failed,   ///< a failed video for the open offer, which stays open
    };

    /// Real seconds after the video left the screen without an answer before the lock ends.
    static constexpr float kNoAnswerGrace = 1.5f;

    /// `owner` names the panel in log lines; `type` is what its videos are reported as.
    AdOffer(const char* owner, AdsType type) : _owner(owner), _type(type) {}
    AdOffer(const AdOffer&) = delete;
    AdOffer& operator=(const AdOffer&) = delete;

    /// Opens a new offer; answers to videos asked for before pay nothing any more.
    void Open();
    /// Settles the open offer (its reward given, or the offer withdrawn): no answer pays it.
    void Settle();
    /// An offer is open and not settled.
    bool Unsettled() const { return !_settled; }
    /// A video was asked for, and neither its answer nor the grace time after it has come.
    bool Locked() const { return _locked; }

    /// Asks for a video for the open offer: false, and nothing happens, when the offer is
    /// settled, the panel is locked or no video is ready for `placement`. Otherwise reports the
    /// start (for `level`), locks the panel and shows the video; its answer goes to
    /// `onAnswer` of `panel`, which hands it to `Answer`.
    template <typename Panel>
    bool Show(Panel* panel, void (Panel::*onAnswer)(AdsResult, const std::string&),
              const std::string& placement, int level) {
        return Request(
            [self = engine::Ref<Panel>(panel), onAnswer](AdsResult result, const std::string& message) {
                if (Panel* p = self.Get()) (p->*onAnswer)(result, message);
            },
            placement, level);
    }

    /// Takes a video's answer: the first answer after a request ends its lock and is reported
    /// to analytics (also when its offer is settled), and says whether to pay.
    Outcome Answer(AdsResult result, const std::string& message);

    /// The lock starts (true) or ends (false).
    engine::Event<bool> LockChanged;
    /// The grace time ended the lock without an answer.
    engine::Event<> Unanswered;

private:
    bool Request(AdBack back, const std::string& placement, int level);
    void Watch(float dt);
    void SetLocked(bool locked);

    const char* _owner;
    AdsType _type;
    /// Counts the offers opened; a request remembers the one it was made for.
    int _offer = 0;
    bool _settled = true;
    bool _awaiting = false;
    int _askedFor = 0;
    int _askedLevel = 0;
    bool _locked = false;
    float _goneFor = 0;
    engine::ScopedConnection _watch;
};
