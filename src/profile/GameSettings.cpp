#include "profile/GameSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/TimeText.h"

namespace {

struct GameSettingsSlot {
    std::unique_ptr<GameSettings> instance;
};

// The dashes of the date go before the space turns into one, otherwise the separator would be
// erased too: "2024-01-02 03:04:05" becomes "20240102-030405".
std::string FileStamp(engine::LocalTime t) {
    std::string s = engine::TimeText::Format(t);
    std::erase(s, '-');
    std::erase(s, ':');
    std::replace(s.begin(), s.end(), ' ', '-');
    return s;
}

}  // namespace

GameSettings& GameSettings::GetInstance() {
    // The instance belongs to the current engine context and is created on first use.
    auto& slot = engine::Context::Current().Service<GameSettingsSlot>().instance;
    if (!slot) slot = std::make_unique<GameSettings>();
    return *slot;
}

bool GameSettings::IsTextScale(int percent) {
    return std::find(std::begin(kTextScales), std::end(kTextScales), percent) != std::end(kTextScales);
}

int GameSettings::NextTextScale() const {
    // Steps to the next entry of kTextScales and wraps to the first after the last. A scale that
    // is not in the table also leads to the first; the end test comes before the increment so that
    // the pointer does not pass the end.
    const int* it = std::find(std::begin(kTextScales), std::end(kTextScales), _textScale);
    if (it == std::end(kTextScales) || ++it == std::end(kTextScales)) return kTextScales[0];
    return *it;
}

void GameSettings::Load(std::shared_ptr<engine::FileSystem> files, const std::filesystem::path& dataDir,
                        const engine::Clock& clock) {
    _files = std::move(files);
    _dir = dataDir;
    _file = dataDir / kFileName;
    _colorBlindPalette = false;
    _textScale = 100;
    _savingOff = false;
    // A temporary left by a save that died half-way holds nothing the file does not.
    _files->Remove(engine::AtomicFile::TempPath(_file));

    std::string text;
    std::string broken;
    if (const std::error_code ec = _files->ReadFile(_file, text, kMaxFileBytes)) {
        if (ec == std::errc::file_too_large) {
            broken = "larger than 64 KiB";
        } else if (ec != std::errc::no_such_file_or_directory) {
            // A failed read says nothing about the content: leave the file and do not write over it.
            engine::Log::Warning("{}: cannot be read ({}); the default settings are used and not saved",
                                 _file.string(), ec.message());
            _savingOff = true;
        }
    } else {
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            broken = "not JSON";
        } else if (!doc.is_object()) {
            broken = "not a JSON object";
        } else {
            if (auto it = doc.find("colorBlindPalette"); it != doc.end()) {
                if (it->is_boolean()) {
                    _colorBlindPalette = it->get<bool>();
                } else {
                    engine::Log::Warning("{}: \"colorBlindPalette\" is not true or false; off is used",
                                         _file.string());
                }
            }
            if (auto it = doc.find("textScale"); it != doc.end()) {
                // Read wide: as an int, 4294967421 would wrap round to 125.
                const std::int64_t wide = it->is_number_integer() ? it->get<std::int64_t>() : 0;
                if (wide == static_cast<int>(wide) && IsTextScale(static_cast<int>(wide))) {
                    _textScale = static_cast<int>(wide);
                } else {
                    engine::Log::Warning("{}: \"textScale\" is {}, not 100, 125 or 150; 100 is used",
                                         _file.string(), it->dump());
                }
            }
        }
    }
    if (!broken.empty()) {
        const std::string stem = std::string(kFileName) + ".corrupt-" + FileStamp(clock.Now());
        std::filesystem::path kept = _dir / stem;
        for (int n = 1; _files->Exists(kept) && n < 1000; ++n) kept = _dir / fmt::format("{}-{}", stem, n);
        if (const std::error_code ec = _files->Rename(_file, kept)) {
            engine::Log::Warning(
                "{}: {}; cannot keep it aside ({}); the default settings are used and not saved",
                _file.string(), broken, ec.message());
            _savingOff = true;
        } else {
            _files->SyncDirectory(_dir);
            engine::Log::Warning("{}: {}; kept as {}; the default settings are used", _file.string(), broken,
                                 kept.filename().string());
        }
    }
    ChangedEvent.Invoke();
}

void GameSettings::SetColorBlindPalette(bool on) {
    // An unchanged value causes neither a write nor an event.
    if (on == _colorBlindPalette) return;
    _colorBlindPalette = on;
    Save();
    ChangedEvent.Invoke();
}

void GameSettings::SetTextScale(int percent) {
    if (!IsTextScale(percent)) {
        engine::Log::Warning("text scale {} % is not offered (100, 125, 150)", percent);
        return;
    }
    if (percent == _textScale) return;
    _textScale = percent;
    Save();
    ChangedEvent.Invoke();
}

std::string GameSettings::ToJsonText() const {
    nlohmann::ordered_json doc;
    // ordered_json writes the keys in the order they are added here.
    doc["colorBlindPalette"] = _colorBlindPalette;
    doc["textScale"] = _textScale;
    return doc.dump(2) + "\n";
}

void GameSettings::Save() {
    // Before Load there is no file system, so setters change only the values in memory.
    if (!_files || _savingOff) return;
    if (const std::error_code ec = _files->CreateDirectories(_dir)) {
        engine::Log::Warning("{}: the data directory cannot be made ({}); the settings are not saved",
                             _dir.string(), ec.message());
        return;
    }
    // After a failed write the new value stays in memory, and the next change tries to save again.
    if (auto result = engine::AtomicFile::Write(*_files, _file, ToJsonText()); !result) {
        engine::Log::Warning("the settings are not saved: {}", result.Describe());
    }
}

nlohmann::json GameSettings::DumpJson() const {
    return {{"colorBlindPalette", _colorBlindPalette}, {"textScale", _textScale}};
}
