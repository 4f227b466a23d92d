#pragma once
#include <cmath>
#include <sstream>
#include <string>

namespace testsupport {

/// A script that lets level 1's snake grow, then holds a steady right turn until the head runs
/// into its own body, then steers away; `extra` lines are appended.
inline std::string LoopScript(const std::string& extra = {}) {
    std::ostringstream s;
    const double start = 3.3, turnRate = 5.0, step = 0.05;
    for (int i = 0; i < 40; ++i) {
        double a = 1.5707963 - turnRate * i * step;
        s << start + i * step << " joystick " << std::cos(a) << " " << std::sin(a) << "\n";
    }
    s << "5.4 joystick 0 -1\n" << extra;
    return s.str();
}

}  // namespace testsupport
