#include "services/ads/AdOffer.h"

#include "engine/log/Log.h"
#include "framework/timer/Timer.h"
#include "services/analytics/GameInfoStatManager.h"

void AdOffer::Open() {
    ++_offer;
    _settled = false;
    SetLocked(false);
}

void AdOffer::Settle() {
    _settled = true;
    SetLocked(false);
}

bool AdOffer::Request(AdBack back, const std::string& placement, int level) {
    NORKAdsManager& ads = NORKAdsManager::Instance();
    if (_settled || _locked || !ads.GetAdIsReady(placement)) return false;
    _awaiting = true;
    _askedFor = _offer;
    _askedLevel = level;
    SetLocked(true);
    // The start is reported before the request: a network that fails at once answers inside
    // ShowAd, and the end must not reach the log before the start.
    GameInfoStatManager::Instance().OnInAds(_type, level);
    ads.ShowAd(std::move(back), placement);
    return true;
}

AdOffer::Outcome AdOffer::Answer(AdsResult result, const std::string& message) {
    if (result != AdsResult::Complete && result != AdsResult::Failed) return Outcome::Ignored;
    if (!_awaiting) {
        engine::Log::Info("{}: a video answer with no video awaited is ignored ({})", _owner, message);
        return Outcome::Ignored;
    }
    _awaiting = false;
    const bool completed = result == AdsResult::Complete;
    Outcome outcome = Outcome::Ignored;
    if (_askedFor != _offer || _settled) {
        engine::Log::Info("{}: a video answer for an offer already settled pays nothing ({})", _owner,
                          message);
    } else if (completed) {
        // Settled before anyone hears of it: whatever the payment sets off cannot pay again.
        _settled = true;
        outcome = Outcome::Pay;
    } else {
        outcome = Outcome::Failed;
    }
    SetLocked(false);
    GameInfoStatManager::Instance().OnLeaveAds(_type, _askedLevel, completed);
    return outcome;
}

void AdOffer::Watch(float dt) {
    if (NORKAdsManager::Instance().IsShowingAd()) {
        _goneFor = 0;
        return;
    }
    if ((_goneFor += dt) < kNoAnswerGrace) return;
    engine::Log::Info("{}: the video ended without an answer; the offer is usable again", _owner);
    SetLocked(false);
    Unanswered.Invoke();
}

void AdOffer::SetLocked(bool locked) {
    if (_locked == locked) return;
    _locked = locked;
    _goneFor = 0;
    if (locked) {
        _watch = NorkCore::Timer::Update().Connect({this, &AdOffer::Watch});
    } else {
        _watch.Disconnect();
    }
    LockChanged.Invoke(locked);
}
