#pragma once
#include <vector>

namespace NorkCore {

/// The samples of a loaded clip: `Data` holds every frame's samples, channels interleaved, in [-1, 1].
struct AudioInfo {
    int Channels = 0;
    int Frequency = 0;
    std::vector<float> Data;
};

}  // namespace NorkCore
