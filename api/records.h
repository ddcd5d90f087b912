#pragma once
// The library's records made from the core's: each field owned, the status as its enum.

#include "model/record.h"
#include "nurukata/record.h"

namespace nurukata::api {

Record recordOf(const model::DateRecord& record);

}  // namespace nurukata::api
