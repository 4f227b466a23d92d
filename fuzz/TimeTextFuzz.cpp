// Feeds arbitrary text to the stored-time reader: whatever it takes is a real moment that writes
// back to the same text and reads back to the same moment.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/platform/TimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::TimeText::Parse(text);
    if (!parsed) return 0;
    const std::string written = engine::TimeText::Format(*parsed);
    Check(written == text, "a time that reads writes back to the same text");
    const auto again = engine::TimeText::Parse(written);
    Check(again && *again == *parsed, "a written time reads back to the same moment");
    return 0;
}
