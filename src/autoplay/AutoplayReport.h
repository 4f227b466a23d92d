#pragma once
#include <map>
#include <string>
#include <vector>

namespace autoplay {

/// One try at one level, as the autopilot saw it.
struct LevelAttempt {
    int level = 0;
    bool passed = false;
    /// Game seconds from the first steer to the pass, the death that ended it, or giving up.
    double seconds = 0;
    int stars = 0;
    int starTarget = 0;
    int loops = 0;
    int deaths = 0;
    int revives = 0;
    long coins = 0;
    /// Simulated seconds waited on the start screen for energy before this try.
    double waitedForEnergy = 0;
};

/// The autopilot's output: a line per attempt and a summary with the pass rate (passes per
/// attempt) per band of ten levels.
class AutoplayReport {
public:
    static constexpr int kBand = 10;

    /// Records the attempt and returns its line.
    std::string Add(const LevelAttempt& a);
    static std::string Line(const LevelAttempt& a);
    /// "levels 1-10: 10 passes / 11 attempts = 90.9 %" per band met, then the totals.
    std::string Summary() const;

    const std::vector<LevelAttempt>& attempts() const { return _attempts; }

private:
    std::vector<LevelAttempt> _attempts;
};

}  // namespace autoplay
