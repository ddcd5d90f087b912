#pragma once
// nurukata-convert --eras: the table of era starts (model/eratable.h), one row for each era in its
// line, in any of the converter's formats.

#include <string>

#include "format.h"

namespace nurukata::cli {

// The whole table: in the text format a sentence for each era, in TSV and CSV a header line and a
// row for each, in JSON an object for each, keyed by the column names, every value a string.
std::string eraTableText(rows::Format format);

}  // namespace nurukata::cli
