#pragma once
#include <optional>
#include <string_view>

#include "core/config/AppPlatFrom.h"

/// The channel named on the command line ("m4399", "taptap", "google").
std::optional<AppPlatFrom> AppPlatFromName(std::string_view name);
