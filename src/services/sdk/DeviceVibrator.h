#pragma once
#include <string>

/// The device's vibration on a desktop: a connected game controller rumbles; without one the
/// request is logged. Time is in milliseconds and strength from 0 to 10, both as the Android
/// bridge receives them (texts).
class DeviceVibrator {
public:
    /// Strongest value of the strength scale.
    static constexpr int kMaxStrength = 10;

    static DeviceVibrator& Instance();

    /// Vibrates for `time` ms at `vigor`; a text that is not a number is logged and ignored.
    void Vibrate(const std::string& time, const std::string& vigor);

    /// Requests taken, and how many of them rumbled a controller.
    int requests() const { return _requests; }
    int rumbles() const { return _rumbles; }

private:
    int _requests = 0;
    int _rumbles = 0;
};
