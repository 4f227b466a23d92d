// Feeds arbitrary text to the ad settings reader: it either takes the file whole, every value
// within its range, or gives one error line naming the file and line and takes nothing.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "services/sdk/AdSdkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);
    AdSdkSettings read;
    if (const auto error = read.LoadText(text, "ads.json")) {
        Check(fuzzing::IsOneLineNaming(*error, "ads.json:"), "an error is one line naming file and line");
        const AdSdkSettings defaults;
        Check(read.fillRate == defaults.fillRate && read.videoLength == defaults.videoLength &&
                  read.init4399Result == defaults.init4399Result &&
                  read.neverCallBack == defaults.neverCallBack,
              "a broken file changes nothing");
        return 0;
    }
    for (double rate : {read.fillRate, read.failureRate, read.skipRate})
        Check(rate >= 0 && rate <= 1, "rates are chances");
    for (double seconds : {read.loadLatency, read.callbackDelay})
        Check(seconds >= 0 && seconds <= 600, "latencies are within ten minutes");
    Check(read.videoLength >= 0.1 && read.videoLength <= 600, "a video has a length");
    return 0;
}
