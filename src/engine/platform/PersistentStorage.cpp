#include "engine/platform/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistentStorage::Flush() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.flushStorage) Module.flushStorage();
    });
#endif
}

}  // namespace engine
