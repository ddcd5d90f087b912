#pragma once
// What one input is written as, by the converter and by the window's scan of a text alike: its
// record, or in the text format its sentence. The core reads only UTF-8, and texts of a date's
// length, so a line that is not UTF-8 or that is too long gets its error record here, with the
// message that says so.

#include <cstddef>
#include <string>
#include <string_view>

#include "lines.h"
#include "model/record.h"
#include "model/scan.h"

namespace nurukata::rows {

// True when `text` is well-formed UTF-8, as the core's decoder reads it (model/utf8.h).
bool isUtf8(std::string_view text);
// `text` with each ill-formed sequence replaced by one U+FFFD, as the core's decoder reads it, so
// that the converter and the window show the same bad bytes alike.
std::string replaceMalformed(std::string_view text);

struct Conversion {
    std::string text;
    bool converted;  // false: `text` is the message of an error
};
// The text format's line for one input: the conversion sentence of the status line, or the
// message that says what is wrong. The only place that chooses that sentence.
Conversion conversionText(std::string_view input);
// The same, appended to `out` (without a line end): the converter writes one on every line.
// Returns: false when it is the message of an error.
bool appendConversionText(std::string& out, std::string_view input);
// The text format's line for a line too long, and the same appended to `out`.
Conversion tooLongConversion();
void appendTooLongText(std::string& out);
// The record of a line too long (rows/lines.h), what is shown of it in the input column: `text`
// is the line's text, or as much of its beginning as was kept.
void tooLongRecord(std::string_view text, model::DateRecord& record);
// The record of one input. A line that is not UTF-8 is an error record, its input shown with
// U+FFFD for each sequence that could not be read, as the window shows it.
model::DateRecord recordOf(std::string_view input);
// The same, written over `record` (model::convertRecord says why).
void recordOf(std::string_view input, model::DateRecord& record);

// What the text format says of a date found in running text: the conversion sentence of the
// status line for the date read, or the message, then the remark on its bracketed equivalent and
// where a relative date was taken from. The window's list says the same.
std::string conversionOfFound(const model::FoundDate& date);

}  // namespace nurukata::rows
