#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature>
class Delegate;

/// A comparable callable: two delegates made from the same object and member function (or the
/// same free function) compare equal, so "remove the same handler" finds it. A delegate made from a
/// lambda equals only its own copies.
template <typename... Args>
class Delegate<void(Args...)> {
public:
    Delegate() = default;

    /// Binds a member function of a live object.
    template <typename C>
    Delegate(C* target, void (C::*method)(Args...)) : _target(target) {
        static_assert(sizeof(method) <= sizeof(_method), "member function pointer too large");
        std::memcpy(_method.data(), &method, sizeof(method));
        _fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    }

    /// Binds a free function.
    Delegate(void (*fn)(Args...)) : _target(reinterpret_cast<const void*>(fn)) {  // NOLINT
        _fn = fn;
    }

    /// Binds any other callable; equal only to its own copies.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                      std::is_invocable_v<F&, Args...>>>
    Delegate(F&& fn) : _fn(std::forward<F>(fn)), _uniqueId(NextId()) {}

    void operator()(Args... args) const {
        if (_fn) _fn(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return static_cast<bool>(_fn); }

    bool operator==(const Delegate& other) const {
        if (_uniqueId != 0 || other._uniqueId != 0) return _uniqueId == other._uniqueId;
        return _target == other._target && _method == other._method;
    }

    /// The bound object, if any (used to drop handlers of an object being torn down).
    const void* Target() const { return _target; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::function<void(Args...)> _fn;
    const void* _target = nullptr;
    std::array<unsigned char, 16> _method{};
    std::uint64_t _uniqueId = 0;
};

}  // namespace engine
