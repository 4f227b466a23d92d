/*
 * Ties a loaded ad to its slot and to the listener told about its showing. Set the listener before
 * showing, because the show copies the weak pointer into its callbacks. The reward reported at
 * completion is the slot's own name and amount.
 */
#pragma once
#include <memory>
#include <string>

#include "services/sdk/ChuanShanJiaAdSlot.h"

namespace ChuanShanJia {

/// What a shown ad reports.
class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) = 0;
};

/// A loaded rewarded video; shown at most once.
class RewardVideoAd {
public:
    explicit RewardVideoAd(AdSlot slot) : _slot(std::move(slot)) {}
    void SetRewardAdInteractionListener(std::weak_ptr<IRewardAdInteractionListener> listener) {
        _listener = std::move(listener);
    }
    void ShowRewardVideoAd();
    const AdSlot& slot() const { return _slot; }

private:
    void Tell(void (IRewardAdInteractionListener::*report)());

    AdSlot _slot;
    std::weak_ptr<IRewardAdInteractionListener> _listener;
    // Set once the player accepts the video; from then on another show is logged and dropped.
    bool _shown = false;
};

}  // namespace ChuanShanJia
