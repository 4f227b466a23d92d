/*
 * Matches a channel name exactly, case included, and yields nullopt for other text.
 */
#include "core/startup/AppPlatFrom.h"

std::optional<AppPlatFrom> AppPlatFromName(std::string_view name) {
    if (name == "m4399") return AppPlatFrom::m4399;
    if (name == "taptap") return AppPlatFrom::taptap;
    if (name == "google") return AppPlatFrom::google;
    return std::nullopt;
}
