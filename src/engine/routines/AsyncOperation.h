#pragma once

namespace engine {

/// Something that finishes on a later frame (an asynchronous load); a routine can await it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    /// Progress in [0, 1].
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace engine
