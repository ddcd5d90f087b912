#include "model/record.h"

#include <cstring>

#include "data/calendarsystems.h"
#include "data/etomei.h"
#include "data/nengo.h"
#include "model/daynotes.h"
#include "model/era.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

// What the year table calls the day's year; for the Gregorian days from 1873, which the table
// either counts in the lunisolar year they replaced or does not reach, the Gregorian year they
// were dated in, named by the same rule, as the record's date and cycle name of the year are.
std::string_view yearNameOf(const DayInfo& day) {
    if (day.year < data::firstNamedYear) return {};
    return isAfterLunisolarCalendar(day.days) ? gregorianYearText(day.gregorian.year) : std::string_view(japaneseYearText(day.year));
}

// `length` characters written over `text` in place, by `write(char*)`. The Western dates and the
// JDN have the same length from one day's record to the next, so that nearly always the text
// only has its characters replaced, without a call that copies them or sets its length.
template <typename Write>
void writeInPlace(std::string& text, std::size_t length, Write write) {
    if (text.size() != length) text.resize(length);
    write(text.data());
}

// YYYY-MM-DD, each part two digits at a time; the years of the calendar have four digits or
// fewer. Preconditions: 0 <= d.year <= 9999.
void setIsoDate(std::string& text, data::CivilDate d) {
    const auto pair = [](char* to, int n) {  // Preconditions: 0 <= n < 100.
        std::memcpy(to, digitPairs.data() + 2 * n, 2);
    };
    writeInPlace(text, 10, [&](char* date) {
        pair(date, d.year / 100);
        pair(date + 2, d.year % 100);
        date[4] = '-';
        pair(date + 5, d.month);
        date[7] = '-';
        pair(date + 8, d.day);
    });
}

// Preconditions: n >= 0 (a JDN of the calendar's days).
void setNumber(std::string& text, long n) {
    char digits[20];
    char* const end = digits + sizeof digits;
    const char* first = writeDigits(end, static_cast<unsigned long>(n));
    const auto length = static_cast<std::size_t>(end - first);
    writeInPlace(text, length, [&](char* to) {
        for (std::size_t i = 0; i < length; ++i) to[i] = first[i];
    });
}

// The digits of 0 .. 9999, each at the end of a slot of four: the parts of a record's date are
// views of them, as its names are views of the tables, so that no line writes four numbers into
// strings of their own.
constexpr int viewedNumbers = 10000;
constexpr auto numberDigits = [] {
    std::array<char, viewedNumbers * 4> digits{};
    for (int n = 0; n < viewedNumbers; ++n) writeDigits(digits.data() + 4 * (n + 1), static_cast<unsigned long>(n));
    return digits;
}();

static_assert(data::lastGregorianYear < viewedNumbers, "every lunar_year and era year, to the last day read");

// Preconditions: 0 <= n < viewedNumbers.
std::string_view numberView(int n) {
    const std::size_t length = n >= 1000 ? 4 : n >= 100 ? 3 : n >= 10 ? 2 : 1;
    return {numberDigits.data() + 4 * (n + 1) - length, length};
}

// Each text is written over the one of the record before, in the capacity it already has: a
// text made apart and then moved in would be copied all the same, the short ones being kept in
// the string itself.
// The document date's parts; the lunisolar year of an era year counts from the year of its start.
void fillDocumentDate(DateRecord& record, const DocumentDate& date) {
    const data::EraStart& start = *date.era.start;
    record.era = start.name;
    record.era_year = numberView(date.era.year);
    record.lunar_year = numberView(start.lunarYear + date.era.year - start.yearAtStart);
    record.month = numberView(date.month);
    record.leap = date.leap ? "1" : "0";
    record.day = numberView(date.day);
}

// The day's notes (暦注), where a lunisolar calendar printed the day.
void fillDayNotes(DateRecord& record, const std::optional<DayNotes>& notes) {
    if (!notes) return;
    if (notes->term) record.solar_term = termName(*notes->term);
    record.setsu_month = setsuMonthText(notes->setsuMonth, notes->lunarYear);
    record.junichoku = junichokuText(notes->junichoku);
    record.shuku = shukuText(*notes);
    record.botsunichi = notes->botsunichi ? "1" : "0";
    appendZassetsuText(record.zassetsu, *notes);
    record.rokuyo = rokuyoText(notes->rokuyo);
}

// Every field of a day but its document date's parts and its notes' columns; returns that date, to
// fill them from. `term`: the day's solar term, for the note.
DocumentDate fillDay(DateRecord& record, const DayInfo& day, std::string_view remark, const std::optional<SolarTerm>& term) {
    const data::Tables& t = data::builtinTables;
    record.japanese.clear();
    const DocumentDate document = appendDocumentText(record.japanese, day.days, day.lunisolar());
    record.year_name = yearNameOf(day);
    record.cycle_year = yearCycleText(day);
    record.cycle_day = t.etomei[static_cast<std::size_t>(day.cycle)];
    setIsoDate(record.gregorian, day.gregorian);
    setIsoDate(record.julian, day.julian);
    setNumber(record.jdn, day.jdn);
    record.weekday = weekdayText(day.weekday);
    record.calendar_system = calendarSystemText(day);
    // The day's notes, then the remark on the era written: the order of the conversion's text.
    record.note.clear();
    appendDayNotes(record.note, day, term);
    if (!remark.empty()) {
        if (!record.note.empty()) record.note += "。";
        record.note += remark;
    }
    return document;
}

// Every field empty but the Western dates and the JDN, which fillDay writes over in place.
void clearAllButDayNumbers(DateRecord& record) {
    record.input.clear();
    record.status = {};
    record.japanese.clear();
    record.year_name = {};
    record.cycle_year = {};
    record.cycle_day = {};
    record.weekday = {};
    record.calendar_system = {};
    record.note.clear();
    record.era = {};
    record.era_year = {};
    record.lunar_year = {};
    record.month = {};
    record.leap = {};
    record.day = {};
    record.solar_term = {};
    record.setsu_month = {};
    record.junichoku = {};
    record.shuku = {};
    record.botsunichi = {};
    record.zassetsu.clear();
    record.rokuyo = {};
}

void clearDayNumbers(DateRecord& record) {
    record.gregorian.clear();
    record.julian.clear();
    record.jdn.clear();
}

}  // namespace

void DateRecord::clear() {
    clearAllButDayNumbers(*this);
    clearDayNumbers(*this);
}

DateRecord convertRecord(std::string_view input) {
    DateRecord record;
    convertRecord(input, record);
    return record;
}

void convertRecord(std::string_view input, DateRecord& record) {
    // The reading alone: the record's fields are texts of their own, not the window's conversion.
    recordOfReading(input, readDate(input), record);
}

void recordOfReading(std::string_view input, const DateRead& read, DateRecord& record) {
    // A day's or a year's record writes its Western dates and JDN over those of the record before.
    if (std::holds_alternative<Message>(read)) record.clear();
    else clearAllButDayNumbers(record);
    record.input = input;
    if (const auto* message = std::get_if<Message>(&read)) {
        record.status = "error";
        record.note = message->text;
    } else if (const auto* day = std::get_if<DayRead>(&read)) {
        record.status = "day";
        const auto notes = dayNotesOf(day->day);
        fillDocumentDate(record, fillDay(record, day->day, day->remark, notes ? notes->term : std::nullopt));
        fillDayNotes(record, notes);
    } else {
        // A year's record is its first day's, but for the notes' columns, which are of a day.
        record.status = "year";
        const YearRead& year = std::get<YearRead>(read);
        if (const auto first = firstDayOfYear(year.year)) fillDay(record, *first, year.remark, solarTermOn(first->days));
        else clearDayNumbers(record);
    }
}

std::vector<DateRecord> yearRecords(int year) {
    std::vector<DateRecord> records;
    if (year < data::firstYear || year > data::lastYear) return records;
    for (int column = 1; column <= 13; ++column)
        for (int day = 1; day <= 30; ++day)
            if (const auto info = dayInColumn(year, column, day)) {
                DateRecord record;
                setIsoDate(record.input, info->gregorian);
                record.status = "day";
                const auto notes = dayNotesOf(*info);
                fillDocumentDate(record, fillDay(record, *info, {}, notes ? notes->term : std::nullopt));
                fillDayNotes(record, notes);
                records.push_back(std::move(record));
            }
    return records;
}

}  // namespace nurukata::model
