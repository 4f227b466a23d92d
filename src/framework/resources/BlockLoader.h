#pragma once
#include <string>

#include "framework/resources/LoaderBase.h"

namespace NorkCore {

/// Loads an object template from the packed archive "block_root" under a root folder. The
/// archive is opened on the first block load and then shared by every later one of the run
/// (context). Synchronous: the callback runs before `Load()` returns.
class BlockLoader : public LoaderBase {
public:
    /// The archive's file name inside the root folder.
    static constexpr const char* kArchiveName = "block_root";

    /// `sourcePath` names the asset (the entry, with or without ".json") inside the archive.
    BlockLoader(std::string rootPath, std::string sourcePath, Callback callback, ParamList params = {});

    void Load() override;

    /// The archive file this loader reads.
    std::string ArchivePath() const;

private:
    std::string _rootPath;
};

}  // namespace NorkCore
