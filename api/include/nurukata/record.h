#pragma once
// Dates read as documents write them, and days, as records of the columns that nurukata-convert
// writes: the same fields, the same texts, the same messages.
//
// Every function of the library may be called from any thread, also at the same time: none keeps
// state that a call changes. None throws for a date that does not read; its record says why
// (status error, the message in the note). Texts are UTF-8 in and out; what comes back is owned
// by the caller.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nurukata/export.h"

namespace nurukata {

// What a record describes.
enum class Status {
    day,    // a day
    year,   // a year or an era alone, by its first day
    error,  // nothing: the text does not read as a date, or names no day; the note says why
};

// A date of the Gregorian calendar (proleptic before 1582) or of the Julian one.
struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The names of the columns, in the order nurukata-convert writes them, which are also its JSON
// keys: "input", "status", "japanese", "year_name", ..., "gregorian", "julian", "jdn", ...,
// "note", ..., and the day's notes (暦注). A later version may add columns after these, never
// move one.
NURUKATA_API std::span<const std::string_view> columns() noexcept;

// One date as nurukata-convert writes it: a text for each column.
struct Record {
    Status status = Status::error;
    std::vector<std::string> fields;  // one for each of columns(), in its order

    // The field of a column by its name ("gregorian": "1582-07-01"); empty for a name that is no
    // column, and where the record has nothing.
    NURUKATA_API std::string_view operator[](std::string_view column) const noexcept;
    // The message of an error ("安政は7年（グレゴリオ暦 1860年4月7日）まで"); empty for a day or a year.
    NURUKATA_API std::string_view message() const noexcept;
    // The day, or a year's first day: its Gregorian and Julian dates and its Julian Day Number;
    // nothing for an error.
    NURUKATA_API std::optional<CivilDate> gregorian() const noexcept;
    NURUKATA_API std::optional<CivilDate> julian() const noexcept;
    NURUKATA_API std::optional<long> jdn() const noexcept;

    explicit operator bool() const noexcept { return status != Status::error; }
};

// The record of a date written as a document or a user writes it: "天正十年六月二日", "1582-07-01",
// "J1582-06-21", "元禄十五年十二月十四日", "天正十年", "天正", "Tenshō 10.6.2", ... (every form
// that nurukata-convert reads). Bytes that are not UTF-8 make an error record, its input with
// U+FFFD for each; a text longer than 1 MiB is one too, its input cut to its first KiB.
NURUKATA_API Record convert(std::string_view date);

// Many records, as convertMany() gives them: held in one buffer, each field a view of it, so
// that a million dates cost a few allocations, not one for each field.
class Records {
public:
    NURUKATA_API std::size_t size() const noexcept;
    NURUKATA_API Status status(std::size_t record) const noexcept;
    // The field of a record in `column`, the column's place in columns(); empty outside them.
    NURUKATA_API std::string_view field(std::size_t record, std::size_t column) const noexcept;
    // A record as a Record of its own.
    NURUKATA_API Record operator[](std::size_t record) const;

private:
    friend NURUKATA_API Records convertMany(std::span<const std::string_view> dates, unsigned jobs);
    std::string bytes_;
    std::vector<std::size_t> starts_;  // where each record begins in bytes_
    std::size_t columns_ = 0;
};

// The records of many dates, in their order, each as convert() gives it, converted by
// nurukata-convert's engine on `jobs` threads (0: one for each core the program may run on); the
// same for any number of threads.
NURUKATA_API Records convertMany(std::span<const std::string_view> dates, unsigned jobs = 0);

// What nurukata-convert's text format writes for a date: the conversion sentence
// ("天正10年（壬午）6月2日（戊子）= グレゴリオ暦 1582年7月1日（木）= …"), or the message.
struct Conversion {
    bool ok = false;  // false: `text` is the message
    std::string text;
};
NURUKATA_API Conversion describe(std::string_view date);

// The record of a day given by its Julian Day Number, 1,976,049 (698-02-19) to 5,373,484
// (9999-12-31); its input column holds its Gregorian date. An error record for any other number.
NURUKATA_API Record day(long jdn);
// The record of a Gregorian or a Julian date, as convert() reads it written as "1582-07-01" or
// "J1582-06-21" (which its input column holds); an error record for a date that no calendar
// has, or one outside 698-02-19 .. 9999-12-31.
NURUKATA_API Record gregorianDay(CivilDate date);
NURUKATA_API Record julianDay(CivilDate date);

}  // namespace nurukata
