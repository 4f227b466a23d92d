#pragma once
#include <cstdint>

namespace GS2 {

/// Whether a command is waiting or running.
enum class RunState : std::int32_t { Idle = 1, Running = 2 };

}  // namespace GS2
