#include "GameMain.h"

namespace loopsnake {

int GameMain(int, char**) { return 0; }

}  // namespace loopsnake
