#include "tables/TableFileStaticConfig.h"

namespace Tables {

TableFileExceptionDelegate TableFileStaticConfig::GlobalExceptionEvent;

}  // namespace Tables
