#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/events/Event.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"

/// The player's accessibility settings: the colour-blind-safe hit-point palette and the UI text
/// scale. They are kept in a file of their own, "settings.json" in the data directory, so the
/// profile's format stays as it is. Saves are atomic (engine::AtomicFile). A missing file means
/// the defaults (palette off, 100 %); a file that was read and cannot be used is kept aside as
/// "settings.json.corrupt-<time>" and the defaults are used; a key with a bad value takes its
/// default with a warning naming the file and the key. A file that cannot be read at all is
/// left as it is and the run does not write it.
class GameSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    /// Larger files are not read: the settings are a few dozen bytes.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u;
    /// The text scales offered, in percent.
    static constexpr int kTextScales[] = {100, 125, 150};

    /// The current context's settings (made, with the defaults and no file, on first use).
    static GameSettings& GetInstance();

    /// Reads the file "settings.json" in `dataDir`; never fails.
    void Load(std::shared_ptr<engine::FileSystem> files, const std::filesystem::path& dataDir,
              const engine::Clock& clock);

    bool ColorBlindPalette() const { return _colorBlindPalette; }
    /// Switches the palette and saves at once.
    void SetColorBlindPalette(bool on);
    /// The UI text scale in percent: 100, 125 or 150.
    int TextScale() const { return _textScale; }
    /// Sets the text scale (a value not offered is refused, logged) and saves at once.
    void SetTextScale(int percent);
    /// The offered scale after the current one, wrapping round (the settings button's step).
    int NextTextScale() const;
    static bool IsTextScale(int percent);

    const std::filesystem::path& FilePath() const { return _file; }
    /// The settings, for the state dump.
    nlohmann::json DumpJson() const;
    /// The file's text for these settings.
    std::string ToJsonText() const;

    /// Raised after any setting changes (also after Load); the game hands the values on to the
    /// UI from here (InstallDisplaySettings).
    engine::Event<> ChangedEvent;

private:
    void Save();

    bool _colorBlindPalette = false;
    int _textScale = 100;
    std::shared_ptr<engine::FileSystem> _files;
    std::filesystem::path _dir;
    std::filesystem::path _file;
    bool _savingOff = false;
};
