#pragma once
// The library's records made from the core's: each field owned, the status as its enum.

#include "model/record.h"
#include "nurukata/record.h"

namespace nurukata::api {

Record recordOf(const model::DateRecord& record);

// The record of one input as nurukata-convert makes it of a line, written over `record`: a text
// too long for a line, or not UTF-8, is an error of its own.
void convertInto(std::string_view input, model::DateRecord& record);

}  // namespace nurukata::api
