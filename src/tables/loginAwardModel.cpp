/*
 * Loads a row by position, taking cells 1 to 3 as integers.
 */
#include "tables/loginAwardModel.h"

namespace Tables {

void loginAwardModel::initModel(ModelCells c) {
    propid = ReadInt(c, 1, "propid");
    proptype = ReadInt(c, 2, "proptype");
    value = ReadInt(c, 3, "value");
}

}  // namespace Tables
