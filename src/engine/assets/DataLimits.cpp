#include "engine/assets/DataLimits.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Context.h"

namespace engine {

DataLimits& DataLimits::Current() {
    if (Context::HasCurrent()) return Context::Current().Service<DataLimits>();
    // Readers used outside a run (table tools, tests of one table) get the defaults.
    thread_local DataLimits defaults;
    defaults = DataLimits{};
    return defaults;
}

std::optional<std::string> DataLimits::Check(std::string_view what, double value, double max) {
    if (std::isnan(value)) return fmt::format("{} is not a number", what);
    if (value < 0) return fmt::format("{} {} is negative", what, value);
    if (value > max) return fmt::format("{} {} is more than the limit of {}", what, value, max);
    return std::nullopt;
}

}  // namespace engine
