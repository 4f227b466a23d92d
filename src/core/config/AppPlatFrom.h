#pragma once

/// Distribution channel of the build; picks the ad provider and is reported to analytics.
enum class AppPlatFrom { m4399 = 0, taptap = 1, google = 2 };
