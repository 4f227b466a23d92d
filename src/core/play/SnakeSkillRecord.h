#pragma once

class Snake;

/// The snake's record as the profile's skill levels make it: hit points, speed, fold speed and
/// attack from the four snake skill tables. Every start of a level sets it first, from the start
/// screen's Play and from a launch straight into a level alike, so both play the same snake.
class SnakeSkillRecord {
public:
    /// Writes the four fields into `snake`'s record; false (logged) when a skill level has no row.
    static bool Apply(Snake& snake);
};
