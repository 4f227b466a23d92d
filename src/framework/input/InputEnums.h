#pragma once

namespace NorkCore {

/// Phase of a continuous gesture as the handlers see it.
enum class GesturePhase { GesturePhaseStart = 0, GesturePhaseProcess = 1, GesturePhaseEnd = 2 };

/// Hover of the mouse over a scene object.
enum class HoverPhase { Enter = 0, Exit = 1, Empty = 2 };

enum class PinchDirection { ZoomIn = 0, ZoomOut = 1 };

/// Swipe directions as bit flags.
enum class SwipeDirection : int {
    None = 0,
    Right = 1,
    Left = 2,
    Up = 4,
    Down = 8,
    UpperLeftDiagonal = 16,
    UpperRightDiagonal = 32,
    LowerRightDiagonal = 64,
    LowerLeftDiagonal = 128,
    Horizontal = 3,
    Vertical = 12,
    Cross = 15,
    UpperDiagonals = 48,
    LowerDiagonals = 192,
    Diagonals = 240,
    All = 255,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr SwipeDirection operator&(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<int>(a) & static_cast<int>(b));
}

enum class Direction { None = -1, Left = 0, Up = 1, Right = 2, Down = 3 };

}  // namespace NorkCore
