#pragma once
// What one input is written as, by the converter and by the window's scan of a text alike: its
// record, or in the text format its sentence. The core reads only UTF-8, and texts of a date's
// length, so a line that is not UTF-8 or that is too long gets its error record here, with the
// message that says so.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/record.h"
#include "model/scan.h"

namespace nurukata::cli {

// A line longer than this is no date: it is one line all the same, of which only the beginning
// is kept, so that one endless line cannot fill the memory.
inline constexpr std::size_t maxLineBytes = 1 << 20;
// What is kept of a line too long, to show in its record: enough to find the line by, in a record
// of a size that the tools after the converter take (a spreadsheet's cell holds some 32,000
// characters, and JSON can make each byte six).
inline constexpr std::size_t tooLongShownBytes = 1 << 10;

// True when `text` is well-formed UTF-8, as the core's decoder reads it (model/utf8.h).
bool isUtf8(std::string_view text);
// `text` with each ill-formed sequence replaced by one U+FFFD, as the core's decoder reads it, so
// that the converter and the window show the same bad bytes alike.
std::string replaceMalformed(std::string_view text);
// The longest beginning of `text` that is whole characters (ill-formed sequences count as one,
// as the decoder reads them) and no longer than `limit` bytes.
std::string_view wholeCharacters(std::string_view text, std::size_t limit);

struct Conversion {
    std::string text;
    bool converted;  // false: `text` is the message of an error
};
// The text format's line for one input: the conversion sentence of the status line, or the
// message that says what is wrong. The only place that chooses that sentence.
Conversion conversionText(std::string_view input);
// The text format's line for a line too long.
Conversion tooLongConversion();
// The record of a line too long, what was kept of its beginning in the input column.
void tooLongRecord(std::string_view beginning, model::DateRecord& record);
// The record of one input. A line that is not UTF-8 is an error record, its input shown with
// U+FFFD for each sequence that could not be read, as the window shows it.
model::DateRecord recordOf(std::string_view input);
// The same, written over `record` (model::convertRecord says why).
void recordOf(std::string_view input, model::DateRecord& record);

// What the text format says of a date found in running text: the conversion sentence of the
// status line for the date read, or the message, then the remark on its bracketed equivalent and
// where a relative date was taken from. The window's list says the same.
std::string conversionOfFound(const model::FoundDate& date);

}  // namespace nurukata::cli
