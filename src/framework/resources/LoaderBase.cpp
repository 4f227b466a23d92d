/*
 * Delivers a finished loader to its callback, at most once.
 */
#include "framework/resources/LoaderBase.h"

namespace NorkCore {

void LoaderBase::Finish() {
    if (_finished) return;
    // Set before the call, so a callback that leads back here does nothing.
    _finished = true;
    if (_callback) {
        Callback cb = std::move(_callback);
        cb(*this);
    }
}

}  // namespace NorkCore
