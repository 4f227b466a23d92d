#pragma once

namespace Tables {

/// How many levels the game has. Each level has a "Level" row, a wave table "Level_<n>", a
/// "level_award" and a "Stone" row and a template "Levels/<n>". The data generators
/// (tools/tablegen, tools/levelgen) read this line as well: to add a level, raise the number
/// here, regenerate the data and commit both.
inline constexpr int kLevelCount = 200;

}  // namespace Tables
