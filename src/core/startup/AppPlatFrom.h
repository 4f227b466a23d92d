#pragma once
#include <optional>
#include <string_view>

/// Distribution channel of the build; picks the ad provider and is reported to analytics.
enum class AppPlatFrom { m4399 = 0, taptap = 1, google = 2 };

/// The channel named on the command line ("m4399", "taptap", "google").
std::optional<AppPlatFrom> AppPlatFromName(std::string_view name);
