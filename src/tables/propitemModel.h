#pragma once
#include <string>

#include "tables/BaseModel.h"

namespace Tables {

/// A row of "propitem": one prop kind, its factor, duration and resource paths.
class propitemModel : public BaseModel {
public:
    std::int32_t propid = 0;
    std::string proptype;
    float value = 0;
    float durationtime = 0;
    float destorytime = 0;
    std::string path;
    std::string direction;
    std::string UIItemPath;

    void initModel(ModelCells tabledata) override;
};

}  // namespace Tables
