#pragma once
// Dates in running text: every date that a line of a document holds, in text order, each found as
// the longest run of text that the reader (model/query.h) reads; and the dates that a text gives
// relative to the one before them, as diaries and chronicles do:
//   同年 同月 同日 翌年 翌月 翌日 前年 去年   alone or with a month and day after them (同月十三日)
//   十一月九日  十三日  朔日           a month and day, or a day alone, at the start of a line or
//                                    after 。、 or a space, moving forward: a day before the last
//                                    one found is in the next month, a month and day before it
//                                    in the next year
// Each relative date is read by the reader too, written out in full from the date found before it
// (天正10年6月 + 十三日). A date with its other calendar's date in brackets beside it
// (天正10年6月2日（1582年6月21日）) is one date, whose bracketed date is checked against it: a
// Western one may be the day's Gregorian or Julian date. What is not a date in running text:
//   - a number alone, an era name alone, a number and 年 that the reader refuses (三年, 百年: a
//     count of years), a Western date refused that is written neither with 年 and 月 nor with a
//     calendar's name (1.2.3 is a version as often as a date);
//   - a number followed by a word of duration or count (十日間, 三年来, 二人, 五石);
//   - a word of prose that begins as the words after a date do (生まれ, 没後, 朝廷): the date ends
//     before it, though 嘉永6年10月10日生 and 天正十年六月二日亥の刻 are read whole.
// A run of text that the reader reads as a date but refuses (an era year that never was, day 30
// of a 29-day month, a wrong bracketed date) is found all the same, as an error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/court.h"
#include "model/era.h"
#include "model/messages.h"
#include "model/query.h"
#include "model/record.h"

namespace nurukata::model {

// The calendar a date is written in: its relative dates are written in it too, and its other
// date is the other calendar's.
enum class WrittenIn : std::uint8_t { japanese, gregorian, julian };

// What a date found names: a whole year, a whole month (the reader opens it on its first day), or
// a day.
enum class Span : std::uint8_t { year, month, day };

// The last date found in a text, from which the next relative date is taken. Plain data, so that
// a part of a text handled apart can hand it on (cli/scan.h).
struct LastDate {
    Span span;
    WrittenIn writtenIn;
    Court court;               // a Japanese date of 1331..1392: the court whose era it names
    long days;                 // a day: itself; a month: its first day; a year: its first day
                               // (a Western year: 1 January)
    int lunarYear;             // a Japanese date's lunisolar year; from 1873 its Gregorian year
    const EraSpan* era;        // a Japanese year: the era written (万延元年), else null
    std::uint64_t line;        // where it was found
};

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
    LastDate last_{};
};

// One date found in a line.
struct FoundDate {
    std::size_t offset;  // its first byte in the line
    std::size_t length;  // its bytes: the date exactly as written, its bracketed equivalent included
    std::size_t column;  // its first character, 1-based; a sequence that is not UTF-8 counts as one
    WrittenIn writtenIn;
    Span span;           // for a date read: what it names
    // The reading. For a date with its equivalent beside it: the date that decides (the Japanese
    // one when they agree, else the one outside the brackets).
    DateRead read;
    std::string readText;  // what the reader read: the date as written, or a relative date in full
    std::string basis;     // for a relative date: where it was taken from ("2行目の天正10年6月2日から")
    bool beside = false;   // it carries its other calendar's date in brackets
    Span besideSpan = Span::day;         // ... which names a day or a year
    std::optional<Message> wrongBeside;  // ... and is not its date
    std::string remarkBeside;            // ... or is its Julian one: what the record says of it

    bool isError() const { return std::holds_alternative<Message>(read) || wrongBeside.has_value(); }
};

// Finds the dates of one line after another, reusing its buffers.
class LineScanner {
public:
    // Appends the dates of `line` (one line of a text, without its line end) to `found`, in text
    // order. `number`: the line's place in the text, for the notes of relative dates. `state`
    // carries from line to line.
    void scan(std::string_view line, std::uint64_t number, ScanState& state, std::vector<FoundDate>& found);

private:
    struct Run;
    struct Candidate;
    void decode(std::string_view line);
    bool is(std::size_t at, std::uint8_t flag) const;  // the character at `at` may be that in a date
    std::size_t eraAt(std::size_t at, std::size_t limit) const;  // the era name there, before `limit`: its length, or 0
    std::u32string_view charsFrom(std::size_t at) const;
    bool numeralsOnly(std::size_t begin, std::size_t end) const;
    bool holdsOtherCalendar(std::size_t at, WrittenIn outside) const;
    std::size_t extentEnd(std::size_t begin, std::size_t from, WrittenIn writtenIn) const;
    std::optional<std::size_t> beforeCountedNumber(const Run& run, std::size_t end) const;
    std::optional<Candidate> longestRead(const Run& run, const std::string& base) const;
    std::optional<Candidate> absoluteAt(std::size_t i, bool inBrackets) const;
    std::optional<Candidate> relativeAt(std::size_t i, ScanState& state) const;
    std::optional<Candidate> relativeWordRead(Span takes, int offset, const Run& run, const LastDate& last) const;
    std::optional<Candidate> dayAloneRead(const Run& run, const LastDate& last) const;
    void withBeside(Candidate& date) const;
    void continueAfterBrackets(Candidate& year) const;
    bool judgeBeside(Candidate& whole, const Candidate& inside, std::u32string_view insideText) const;
    FoundDate toFound(Candidate&& candidate) const;

    std::string_view line_;
    std::vector<char32_t> chars_;       // each character as the reader cleans it; 0 for one it drops
    std::vector<std::uint8_t> flags_;   // what each may be in a date
    std::vector<std::size_t> offsets_;  // the first byte of each, and the line's end after the last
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
