#include "services/sdk/DeviceVibrator.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Context.h"
#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace {
bool ParseWhole(const std::string& text, int& out) {
    const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace

DeviceVibrator& DeviceVibrator::Instance() {
    return engine::Context::Current().Service<DeviceVibrator>();
}

void DeviceVibrator::Vibrate(const std::string& time, const std::string& vigor) {
    int ms = 0, strength = 0;
    if (!ParseWhole(time, ms) || !ParseWhole(vigor, strength) || ms < 0) {
        engine::Log::Error("vibrate: time \"{}\" ms and strength \"{}\" are not whole numbers", time, vigor);
        return;
    }
    ++_requests;
    // Out-of-range strength is clamped, not refused: "15" becomes 10 and level 1.0, "-3" becomes
    // 0.
    strength = std::clamp(strength, 0, kMaxStrength);
    const float level = static_cast<float>(strength) / kMaxStrength;
    if (engine::Input::Instance().Rumble(level, ms)) {
        ++_rumbles;
        engine::Log::Info("vibrate: the controller rumbles {} ms at {}/{}", ms, strength, kMaxStrength);
    } else {
        engine::Log::Info("vibrate: {} ms at {}/{} (no game controller to rumble)", ms, strength,
                          kMaxStrength);
    }
}
