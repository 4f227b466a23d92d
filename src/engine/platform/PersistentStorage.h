#pragma once

namespace engine {

/// Where files outlive the process. On desktop a written file is on disk already, and Flush does
/// nothing. In the browser the private data dir is a file system kept in IndexedDB: the page
/// mounts it before the game starts, and Flush hands what changed to IndexedDB at once (the
/// page queues a flush asked for while one is running), so a tab closed right after a save
/// keeps it.
class PersistentStorage {
public:
    static void Flush();
};

}  // namespace engine
