#include "model/record.h"


#include "data/calendarsystems.h"
#include "data/nengo.h"
#include "model/convert.h"
#include "model/era.h"
#include "model/query.h"

namespace nurukata::model {

namespace {

// YYYY-MM-DD; the years of the calendar have four digits or fewer.
std::string isoDate(data::CivilDate d) {
    char text[10] = {static_cast<char>('0' + d.year / 1000 % 10), static_cast<char>('0' + d.year / 100 % 10),
                     static_cast<char>('0' + d.year / 10 % 10),   static_cast<char>('0' + d.year % 10), '-',
                     static_cast<char>('0' + d.month / 10),       static_cast<char>('0' + d.month % 10), '-',
                     static_cast<char>('0' + d.day / 10),         static_cast<char>('0' + d.day % 10)};
    return std::string(text, sizeof text);
}

// What the year table calls the day's year; for the Gregorian days of 1873, which the table
// counts in the lunisolar year they replaced, the year they were dated in, as the record's date
// and cycle name of the year are.
std::string_view yearNameOf(const DayInfo& day) {
    static const std::string gregorianYear = documentYearText(data::firstGregorianDay);
    if (day.year < data::firstNamedYear) return {};
    return isGregorianEra(day.days) ? std::string_view(gregorianYear) : std::string_view(japaneseYearText(day.year));
}

void fillDay(DateRecord& record, const DayInfo& day, std::string_view remark) {
    const data::Tables& t = data::builtinTables;
    record.japanese.clear();
    appendDocumentText(record.japanese, day.days, day.lunisolar());
    record.year_name = yearNameOf(day);
    record.cycle_year = yearCycleText(day);
    record.cycle_day = t.etomei[static_cast<std::size_t>(day.cycle)];
    record.gregorian = isoDate(day.gregorian);
    record.julian = isoDate(day.julian);
    record.jdn = std::to_string(day.jdn);
    record.weekday = weekdayText(day.weekday);
    record.calendar_system = calendarSystemText(day);
    record.note = remark;
    appendDayNotes(record.note, day);
}

}  // namespace

void DateRecord::clear() {
    input.clear();
    status.clear();
    japanese.clear();
    year_name.clear();
    cycle_year.clear();
    cycle_day.clear();
    gregorian.clear();
    julian.clear();
    jdn.clear();
    weekday.clear();
    calendar_system.clear();
    note.clear();
}

DateRecord convertRecord(std::string_view input) {
    DateRecord record;
    convertRecord(input, record);
    return record;
}

void convertRecord(std::string_view input, DateRecord& record) {
    record.clear();
    record.input = input;
    // The reading alone: the record's fields are texts of their own, not the window's conversion.
    const DateRead read = readDate(input);
    if (const auto* message = std::get_if<Message>(&read)) {
        record.status = "error";
        record.note = message->text;
    } else if (const auto* day = std::get_if<DayRead>(&read)) {
        record.status = "day";
        fillDay(record, day->day, day->remark);
    } else {
        record.status = "year";
        if (const auto first = dayAt(std::get<YearRead>(read).year, 1, 1)) fillDay(record, *first, {});
    }
}

std::vector<DateRecord> yearRecords(int year) {
    std::vector<DateRecord> records;
    if (year < data::firstYear || year > data::lastYear) return records;
    for (int column = 1; column <= 13; ++column)
        for (int day = 1; day <= 30; ++day)
            if (const auto info = dayAt(year, column, day)) {
                DateRecord record;
                record.input = isoDate(info->gregorian);
                record.status = "day";
                fillDay(record, *info, {});
                records.push_back(std::move(record));
            }
    return records;
}

}  // namespace nurukata::model
