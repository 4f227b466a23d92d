#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Upper bounds on the counts and sizes that data files ask the game to build, far above what the
/// shipped data uses, so that a typo (a grid of 100000 rows, a level with two billion props) is
/// refused with its file and line when it is read instead of exhausting memory later.
///
/// Every reader of such a value checks it with `Check` against `Current()`; `validate-data`
/// reads the data through the same readers, so the game and the validator refuse the same values.
/// The bounds are on in every run. A caller that wants them tighter (a fuzz target keeping each
/// run small) lowers the fields of its context's set before loading anything:
///
///     engine::DataLimits::Current().maxGridCells = 64;
///     engine::DataLimits::Current().maxInstantiateObjects = 2000;
struct DataLimits {
    /// Rows or columns of one grid of objects (a plant container).
    int maxGridSide = 1000;
    /// Cells of one grid of objects, rows times columns.
    long long maxGridCells = 10000;
    /// Props one level hands out (the counts of `item_amount` added up).
    long long maxLevelProps = 1000;
    /// Width or depth of an arena, in metres.
    float maxArenaSide = 1000.0f;
    /// Objects one call of `Instantiate` may build (the template's tree).
    std::size_t maxInstantiateObjects = 100000;

    /// The set of the current context; without a context, the defaults (read-only in spirit).
    static DataLimits& Current();
    /// Nothing when `value` lies in 0..max; otherwise "<what> <value> is more than the limit of
    /// <max>" (or "is negative").
    static std::optional<std::string> Check(std::string_view what, double value, double max);
};

}  // namespace engine
