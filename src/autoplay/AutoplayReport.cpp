/*
 * Stores level attempts in the order they are added and turns them into text, one line per attempt
 * and a closing summary. The summary is tallied afresh from the stored attempts at each call, so
 * it can be asked for at any point.
 */
#include "AutoplayReport.h"

#include <fmt/format.h>

namespace autoplay {

std::string AutoplayReport::Add(const LevelAttempt& a) {
    _attempts.push_back(a);
    return Line(a);
}

std::string AutoplayReport::Line(const LevelAttempt& a) {
    std::string line =
        fmt::format("level {}: {} in {:.1f} s, stars {}/{}, loops {}, deaths {}, revives {}, coins {:+d}",
                    a.level, a.passed ? "passed" : "failed", a.seconds, a.stars, a.starTarget, a.loops,
                    a.deaths, a.revives, a.coins);
    if (a.waitedForEnergy > 0)
        line += fmt::format(", waited {:.1f} min for energy", a.waitedForEnergy / 60.0);
    return line;
}

std::string AutoplayReport::Summary() const {
    struct Tally {
        int passes = 0;
        int attempts = 0;
    };
    // The ordered map prints bands from low to high, and a band without attempts gets no line.
    std::map<int, Tally> bands;
    Tally all;
    double waited = 0;
    for (const LevelAttempt& a : _attempts) {
        // Levels count from 1: with bands of ten, level 10 gives band 0 and level 11 gives band 1,
        // printed as 11-20.
        Tally& t = bands[(a.level - 1) / kBand];
        ++t.attempts;
        ++all.attempts;
        if (a.passed) {
            ++t.passes;
            ++all.passes;
        }
        waited += a.waitedForEnergy;
    }
    // The zero case covers a summary with no attempts; 100.0 keeps the division fractional, so 1
    // of 3 gives 33.3.
    auto rate = [](const Tally& t) { return t.attempts ? 100.0 * t.passes / t.attempts : 0.0; };
    std::string out = "summary: pass rate (passes per attempt) by band of ten levels\n";
    for (const auto& [band, t] : bands) {
        out += fmt::format("  levels {}-{}: {} passes / {} attempts = {:.1f} %\n", band * kBand + 1,
                           band * kBand + kBand, t.passes, t.attempts, rate(t));
    }
    out += fmt::format("  all: {} passes / {} attempts = {:.1f} %, waited {:.1f} min for energy", all.passes,
                       all.attempts, rate(all), waited / 60.0);
    return out;
}

}  // namespace autoplay
