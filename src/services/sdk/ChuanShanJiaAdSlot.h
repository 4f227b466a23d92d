#pragma once
#include <string>

/// The ChuanShanJia rewarded-video SDK, simulated (see ChuanShanJiaAdNative.h): what a load asks for.
namespace ChuanShanJia {

/// Orientation of the video.
enum class Orientation { VERTICAL = 1, HORIZONTAL = 2 };

/// What a load asks for.
struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    int imageAcceptedWidth = 0;
    int imageAcceptedHeight = 0;
    std::string rewardName;
    int rewardAmount = 0;
    std::string userID;
    std::string mediaExtra;
    Orientation orientation = Orientation::VERTICAL;

    /// Builds a slot a setting at a time, as the SDK's builder does.
    class Builder;
};

class AdSlot::Builder {
public:
    Builder& SetCodeId(std::string id) {
        _slot.codeId = std::move(id);
        return *this;
    }
    Builder& SetSupportDeepLink(bool on) {
        _slot.supportDeepLink = on;
        return *this;
    }
    Builder& SetImageAcceptedSize(int width, int height) {
        _slot.imageAcceptedWidth = width;
        _slot.imageAcceptedHeight = height;
        return *this;
    }
    Builder& SetRewardName(std::string name) {
        _slot.rewardName = std::move(name);
        return *this;
    }
    Builder& SetRewardAmount(int amount) {
        _slot.rewardAmount = amount;
        return *this;
    }
    Builder& SetUserID(std::string id) {
        _slot.userID = std::move(id);
        return *this;
    }
    Builder& SetMediaExtra(std::string extra) {
        _slot.mediaExtra = std::move(extra);
        return *this;
    }
    Builder& SetOrientation(Orientation o) {
        _slot.orientation = o;
        return *this;
    }
    AdSlot Build() const { return _slot; }

private:
    AdSlot _slot;
};

}  // namespace ChuanShanJia
