#pragma once
// Dates in running text: every date that a line of a document holds, in text order, each read by
// the one reader of dates (model/query.h) at the places where one may begin, with the date before
// it as its context, so that the dates a text gives relative to the one before them (同年, 翌日,
// 十三日), as diaries and chronicles do, are read too. What this file adds is only what is
// particular to running text:
//   - where a date may begin: where the reader says one may (mayBeginDate), but never inside a
//     number or a word of Latin letters, and a month and day or a day written alone only at the
//     start of a line or after 。、 or a space;
//   - what is no date there: a number alone, an era name alone, a Western date refused that is
//     written neither with 年 and 月 nor with a calendar's name (1.2.3 is a version as often as a
//     date), and a number followed by a word of duration or count (十日間, 三年来, 二人, 五石);
//   - a number in brackets that is no year (a footnote's (1)) is not the date's equivalent.
// A date that the reader reads but refuses (an era year that never was, day 30 of a 29-day month,
// a wrong bracketed date) is found all the same, as an error.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/court.h"
#include "model/era.h"
#include "model/input.h"
#include "model/messages.h"
#include "model/query.h"
#include "model/record.h"

namespace nurukata::model {

// What runs from line to line of a text.
class ScanState {
public:
    // A text's beginning: no date before it.
    ScanState() = default;
    // A part of a text cut from its middle and handled apart: the dates before it are not known.
    // A relative date met before the part's first date is skipped; one met after it is taken
    // from that date, which may not be the date the whole text would take it from. Either way
    // skippedRelative() tells.
    static ScanState unknownBefore();
    // Whether what the part finds from here on no longer depends on the text before it: false
    // until the end of a line that holds a date and no relative one, in a state made by
    // unknownBefore(). Only such a line is scanned alike whatever was before it.
    bool knowsBefore() const { return !dependent_; }
    // A line scanned while knowsBefore() was false held a relative date.
    bool skippedRelative() const { return skipped_; }

private:
    friend class LineScanner;
    enum class Before : std::uint8_t { none, unknown, known };
    Before before_ = Before::none;  // whether a date was found before: none, unknown, or last_
    bool dependent_ = false;
    bool skipped_ = false;
    bool relativeInLine_ = false;  // the line being scanned holds a relative date
    DateBefore last_{};
};

// One date found in a line.
struct FoundDate {
    std::size_t offset;  // its first byte in the line
    std::size_t length;  // its bytes: the date exactly as written, its bracketed equivalent included
    std::size_t column;  // its first character, 1-based; a sequence that is not UTF-8 counts as one
    WrittenIn writtenIn;
    Span span;           // for a date read: what it names
    // The reading. For a date with its equivalent beside it: the Japanese date, which decides.
    DateRead read;
    std::string basis;     // for a relative date: where it was taken from ("2行目の天正10年6月2日から")
    bool beside = false;   // it carries its other calendar's date in brackets
    Span besideSpan = Span::day;         // ... whose Western date names a day or a year
    std::optional<Message> wrongBeside;  // ... and is not the Japanese date's

    bool isError() const { return std::holds_alternative<Message>(read) || wrongBeside.has_value(); }
};

// The date found, written in full so that the search field reads it to the same day: `written`,
// the date as the text writes it, for a date written in full; from its day for a relative one
// (天正10年6月13日).
std::string writtenInFull(std::string_view written, const FoundDate& found);

// Finds the dates of one line after another, reusing its buffers.
class LineScanner {
public:
    // Appends the dates of `line` (one line of a text, without its line end) to `found`, in text
    // order. `number`: the line's place in the text, for the notes of relative dates. `state`
    // carries from line to line.
    void scan(std::string_view line, std::uint64_t number, ScanState& state, std::vector<FoundDate>& found);

private:
    void cleanAhead(std::string_view line, std::size_t at);
    bool keepsSpace(std::string_view line, char32_t c, std::size_t next) const;
    std::u32string_view window() const { return {chars_.data() + first_, size_}; }
    Reading readingAt(std::size_t at, char32_t before, bool spaced, ScanState& state);
    bool isProse(const Reading& reading) const;
    void withoutCount(Reading& reading, const Context& context) const;
    FoundDate foundOf(const Reading& reading, std::size_t first, std::size_t last, ScanState& state, std::uint64_t number) const;

    // No date is longer than the search field reads.
    static constexpr std::size_t reach = CleanInput::capacity;
    static constexpr std::size_t capacity = 8 * reach;
    // Where each character stands in the line.
    struct Where {
        std::size_t start, end;  // its first byte, and the byte after it
        std::size_t column;      // its column, 1-based
    };
    // The line's characters as the reader reads them (cleaned, model/input.h; a space that parts
    // words as one cleanedSpace), each cleaned once, as far as a date that begins at the one
    // looked at may reach: character `at` of the line is chars_[at - shifted_].
    std::array<char32_t, capacity> chars_{};
    std::array<Where, capacity> where_{};
    std::size_t count_ = 0;          // the characters held
    std::size_t shifted_ = 0;        // the characters let go before them
    std::size_t cleanedTo_ = 0;      // the byte after what was cleaned
    std::size_t cleanedColumn_ = 0;  // ... and the column of its last character
    std::size_t first_ = 0;          // the place asked of: the text the reader is given begins here
    std::size_t size_ = 0;           // ... and has so many characters
    std::size_t spaceAt_ = 0;        // the first space at or after it, or searchedTo_ where none was found
    std::size_t searchedTo_ = 0;     // ... as far as it was looked for
};

// The record of a date found, as --scan writes it after its line and column: the reading's record
// of the date as written, an error for a wrong bracketed date, the basis of a relative date at the
// end of its note.
void recordOfFound(std::string_view line, const FoundDate& found, DateRecord& record);

// Every date of a whole text, line by line: its lines end with LF or CRLF.
struct FoundInText {
    std::uint64_t line;  // 1-based
    FoundDate date;
};
std::vector<FoundInText> scanText(std::string_view text);

}  // namespace nurukata::model
