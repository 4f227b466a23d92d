/*
 * Answers 1 for any two names, even a name with itself.
 */
#include "units/CmdConfilctMatrix.h"

namespace GS2 {

int CmdConfilctMatrix::GetRelation(std::string_view, std::string_view) {
    return 1;
}

}  // namespace GS2
