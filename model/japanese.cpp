#include "model/japanese.h"

#include <algorithm>

#include "data/calendar.h"
#include "model/calendar.h"
#include "model/disputes.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

std::string number(long n) { return numberText(n); }

// The Japanese date of a year counted by an era, found in the month table; or what is wrong.
std::variant<DayInfo, std::string> lunisolarDay(const JapaneseDate& date, int lunarYear) {
    // Only a message needs the year as written.
    const auto yearText = [&] { return eraYearText(date.era, date.yearInEra); };
    if (date.month < 1 || date.month > 12) return std::string("月は1から12までです");
    const YearMonths& months = monthsOfYear(lunarYear);
    const int at = months.find(date.month, date.leap);
    if (at < 0) {
        const auto leap = std::find_if(months.begin(), months.end(), [](const Month& m) { return m.leap; });
        return yearText() + "に閏" + number(date.month) + "月はありません（" +
               (leap == months.end() ? std::string("閏月のない年です") : "閏月は閏" + number(leap->number) + "月") + "）";
    }
    const Month& m = months[at];
    const int day = date.day == lastDay ? m.length : date.day;
    if (day < 1) return std::string("日は1日からです");
    if (day > m.length) {
        if (auto other = otherReckoningOnly(lunarYear, date.month, date.leap, day, yearText())) return *other;
        return yearText() + monthText(date.month, date.leap) + "は" + number(m.length) + "日までです";
    }
    return *dayAt(lunarYear, at + 1, day);
}

// 明治6年 and later: Gregorian months and days, as far as the calendar reaches (1873-01-28).
std::variant<DayInfo, std::string> gregorianDay(const JapaneseDate& date, int year) {
    if (date.leap) return std::string("明治6年からは太陽暦で、閏月はありません");
    if (date.month < 1 || date.month > 12) return std::string("月は1から12までです");
    const int length = data::gregorianMonthLength(year, date.month);
    const int day = date.day == lastDay ? length : date.day;
    if (day < 1) return std::string("日は1日からです");
    if (day > length) return eraYearText(date.era, date.yearInEra) + number(date.month) + "月は" + number(length) + "日までです";
    const long days = data::daysFromCivil(year, date.month, day);
    if (days > data::lastDay) return "明治6年は1月28日（1873年1月28日）までの日付を入力してください";
    return *dayOf(days);  // from 1 January 1873 on, within the calendar
}

std::string unknownEraMessage(std::string_view era) { return "「" + std::string(era) + "」という元号は見つかりません"; }

// What the reader is told when the era written was not in force on the day found. A lunisolar
// date that the change of calendar left unused (明治5年12月3日 on) needs no remark: the day's own
// note says so, with the date it became.
std::string remarkOn(const JapaneseDate& date, const DayInfo& day, int lunarYear) {
    const auto written = [&] { return eraYearText(date.era, date.yearInEra) + monthDayText(date.month, date.leap, day.day); };
    for (const Court court : {Court::main, Court::southern})
        if (eraInForce(day.days, court)->name() == date.era) return {};
    // 明治's edict made the whole of 1868 明治元年: an ordinary date, not a slip.
    if (date.era == data::backdatedEra && lunarYear == 1868) return {};
    return "当日は" + documentText(day.days) + "（入力は" + written() + "）";
}

}  // namespace

std::variant<int, std::string> lunarYearOfEraYear(std::string_view era, int yearInEra) {
    const EraSpan* span = eraSpanNamed(era);
    if (span == nullptr) return unknownEraMessage(era);
    return lunarYearOfEraYear(*span, yearInEra);
}

std::variant<int, std::string> lunarYearOfEraYear(const EraSpan& era, int yearInEra) {
    if (yearInEra < 1 || yearInEra > era.lastYear) return eraYearMessage(era, yearInEra);
    const int lunarYear = era.lunarYearOf(yearInEra);
    if (lunarYear < data::firstYear) return outOfRangeMessage();
    return lunarYear;
}

std::variant<JapaneseDay, std::string> fromJapanese(const JapaneseDate& date) {
    const EraSpan* span = eraSpanNamed(date.era);
    if (span == nullptr) return unknownEraMessage(date.era);
    return fromJapanese(*span, date);
}

std::variant<JapaneseDay, std::string> fromJapanese(const EraSpan& era, const JapaneseDate& date) {
    const auto year = lunarYearOfEraYear(era, date.yearInEra);
    if (const auto* message = std::get_if<std::string>(&year)) return *message;
    const int lunarYear = std::get<int>(year);
    const auto day = lunarYear > data::lastYear ? gregorianDay(date, lunarYear) : lunisolarDay(date, lunarYear);
    if (const auto* message = std::get_if<std::string>(&day)) return *message;
    const DayInfo& found = std::get<DayInfo>(day);
    return JapaneseDay{found, remarkOn(date, found, lunarYear)};
}

std::string outOfRangeMessage() { return "698年2月19日から1873年1月28日（グレゴリオ暦）までの日付を入力してください"; }

}  // namespace nurukata::model
