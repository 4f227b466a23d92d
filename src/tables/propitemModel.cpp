/*
 * Loads a row by position from cells 1 to 8: an integer key, then text and float columns mixed, so
 * order matters.
 */
#include "tables/propitemModel.h"

namespace Tables {

void propitemModel::initModel(ModelCells c) {
    propid = ReadInt(c, 1, "propid");
    proptype = ReadText(c, 2, "proptype");
    value = ReadFloat(c, 3, "value");
    durationtime = ReadFloat(c, 4, "durationtime");
    destorytime = ReadFloat(c, 5, "destorytime");
    path = ReadText(c, 6, "path");
    direction = ReadText(c, 7, "direction");
    UIItemPath = ReadText(c, 8, "UIItemPath");
}

}  // namespace Tables
