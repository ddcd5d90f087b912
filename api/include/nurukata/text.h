#pragma once
// Dates in running text, as nurukata-convert --scan finds them and --annotate marks them: every
// form that convert() reads, found as the longest run that reads, and the dates a text gives
// relative to the one before (同月十三日, 翌日, 十三日 at the start of a line); a text read line by
// line, its lines ending with LF or CRLF, a date never across a line end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nurukata/export.h"
#include "nurukata/record.h"

namespace nurukata {

// One date found.
struct FoundDate {
    std::uint64_t line;    // 1-based
    std::uint64_t column;  // 1-based, in characters (a sequence that is not UTF-8 counts as one)
    std::size_t offset;    // its first byte in the text
    std::size_t length;    // its bytes: the date as written, a bracketed equivalent with it
    // As --scan writes it after the line and column: the record of the date as written (its input
    // column), a relative one read in full, where it was taken from at the end of the note.
    Record record;
};

// Every date of `text`, in text order. A line longer than 1 MiB is one error record, as
// nurukata-convert makes it, and no date is looked for in it.
NURUKATA_API std::vector<FoundDate> scan(std::string_view text);

// The Western date that annotate() gives a Japanese one.
enum class Reckoning {
    gregorian,  // the Gregorian date, proleptic before 1582
    european,   // the date Europe used that day: Julian up to 1582-10-04, and named: 〔ユリウス暦1582年6月21日〕 (--julian)
};

// `text` with each date's other calendar's date inserted after it in 〔〕, and nothing else
// changed, byte for byte: 天正十年六月二日〔1582年7月1日〕, 1868年10月23日〔明治元年9月8日〕.
NURUKATA_API std::string annotate(std::string_view text, Reckoning reckoning = Reckoning::gregorian);

}  // namespace nurukata
