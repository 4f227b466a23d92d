#pragma once

/// The states of a body segment.
enum class SnakeBodyState { CreateBorn = 0, Init = 1, Normal = 2, Hit = 3, Fold = 4 };

/// The state's name as shown in the state dump ("CreateBorn", "Init", ...).
inline const char* SnakeBodyStateName(SnakeBodyState s) {
    switch (s) {
        case SnakeBodyState::CreateBorn:
            return "CreateBorn";
        case SnakeBodyState::Init:
            return "Init";
        case SnakeBodyState::Normal:
            return "Normal";
        case SnakeBodyState::Hit:
            return "Hit";
        case SnakeBodyState::Fold:
            return "Fold";
    }
    return "?";
}
