// Feeds arbitrary bytes to the settings loader as "settings.json" and checks that the settings
// come out as offered values, that a file that was not used is kept aside unchanged, and that a
// change is saved and reads back the same.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "MemoryFileSystem.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TimeText.h"
#include "profile/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    engine::Log::Reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Context ctx;
    auto files = std::make_shared<MemoryFileSystem>();
    const engine::ManualClock clock(engine::TimeText::MinDate());
    files->files["/data/settings.json"] = text;

    GameSettings& s = GameSettings::GetInstance();
    s.Load(files, "/data", clock);
    fuzzing::Check(GameSettings::IsTextScale(s.TextScale()), "the text scale is an offered one");
    const bool kept = files->Exists("/data/settings.json");
    if (kept) {
        fuzzing::Check(files->files["/data/settings.json"] == text, "a file in use is not rewritten at load");
    } else {
        bool aside = false;
        for (const auto& [name, content] : files->files) {
            aside = aside || (name.rfind("/data/settings.json.corrupt-", 0) == 0 && content == text);
        }
        fuzzing::Check(aside, "a file not used is kept aside as it was");
        fuzzing::Check(!s.ColorBlindPalette() && s.TextScale() == 100, "the defaults after a broken file");
    }

    const bool palette = !s.ColorBlindPalette();
    const int scale = s.NextTextScale();
    s.SetColorBlindPalette(palette);
    s.SetTextScale(scale);
    s.Load(files, "/data", clock);
    fuzzing::Check(s.ColorBlindPalette() == palette && s.TextScale() == scale, "a change reads back");
    return 0;
}
