#pragma once
// Every message of the core: what the user is told when a date cannot be read or has no day, and
// the remark on an era written where another was in force. Each message is written here and
// nowhere else, and is built from the constants and tables it names, never from figures typed
// again: the calendar's range comes from its first and last day, an era's end from its span.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/rules.h"
#include "model/court.h"
#include "model/era.h"
#include "model/eranames.h"
#include "model/zassetsu.h"

namespace nurukata::model {

// What is wrong with an input, to tell the user.
struct Message {
    std::string text;
};

namespace messages {

// --- the calendar's range -------------------------------------------------------------------

// "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日までの日付を入力してください"
Message outOfRange();
// "698年から9999年までの年を入力してください"
Message westernYearOutOfRange();
// "皇紀で月日を書く日付は1873年（明治6年）からです": before it the months were lunisolar.
Message imperialDateBeforeSolarCalendar();
// "北朝・南朝の別は1331–1392年の日付にだけあります"
Message courtOutsideSplit();

// --- eras, years, months and days -----------------------------------------------------------

// "「天昭」という元号は見つかりません"
Message unknownEra(std::string_view name);
// The same for a name the reader found in what was typed, with examples of dates it reads.
Message unknownEraTyped(std::u32string_view name);
// "大化（645–650年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です": an era of 645..686.
Message eraBeforeCalendar(const EraSpan& span);
// For a year of an era that never was: "安政は7年（グレゴリオ暦 1860年4月7日）まで"; for 令和, which the
// end of four-digit years cuts, "この暦は令和7981年（グレゴリオ暦 9999年12月31日）まで"; for year 0, that years
// count from 元年.
Message noSuchEraYear(const EraSpan& span, int yearInEra);
// "月は1から12までです"
Message monthOutOfRange();
// "日は1日からです"
Message dayBeforeFirst();
// "大宝3年に閏5月はありません（閏月は閏4月）"; leapMonth 0: "（閏月のない年です）".
Message noSuchLeapMonth(std::string_view writtenYear, int month, int leapMonth);
// "大宝元年1月は29日までです"; after the year as written.
Message monthEnds(std::string_view writtenYear, int month, bool leap, int length);
// "グレゴリオ暦の1582年2月は28日までです", "ユリウス暦の…"
Message westernMonthEnds(bool julian, int year, int month, int length);
// "明治6年からは太陽暦で、閏月はありません"
Message noLeapMonthInSolarCalendar();
// "延暦9年2月30日は日本暦日原典などにだけある日付です（その表ではグレゴリオ暦 790年3月24日（ユリウス暦
// 3月20日）、この表では延暦9年3月1日）":
// a 30th that only the other tables (`otherIn`) have, and the day it is there, `days`.
Message onlyInOtherReckoning(std::string_view writtenYear, int month, bool leap, int day, std::string_view otherIn, long days);

// --- what the reader could not read ---------------------------------------------------------

Message emptyInput();
Message tooLong(std::u32string_view text);
Message notUtf8(std::u32string_view text);
// What could not be read, from `rest` on; an empty rest: the whole `text` ended too soon.
Message unreadable(std::u32string_view text, std::u32string_view rest);
Message malformedNumber(std::u32string_view numeral);
Message unclosedReading();
Message wrongReading(const EraSpan& era, std::u32string_view written);
// "「てんしょう」と読む元号は天承（1131–1132年）・天正（1573–1593年）です。漢字で入力してください"
Message readingOfSeveralEras(std::u32string_view reading, std::span<const EraKey> eras);
Message noSuchCycle(std::u32string_view name);
// "安政7年は庚申の年です（入力は辛酉）"
Message wrongYearCycle(const EraSpan& era, int year, int right, int written);
// "文久3年は癸亥の年です（入力は子）": a branch written alone
Message wrongYearBranch(const EraSpan& era, int year, int right, int writtenBranch);
// "天正に壬子の年はありません（天正は元年癸酉から20年壬辰まで）"
Message noYearWithCycle(const EraSpan& era, int cycle);
// "昭和で丙寅の年は元年・61年です。年の数も入力してください"; after three years "…"
Message severalYearsWithCycle(const EraSpan& era, int cycle, std::span<const int> years);
// "安政7年3月3日は丁卯の日です（入力は戊辰）"
Message wrongDayCycle(std::string_view date, int right, int written);
// "安政7年3月に甲子の日はありません（1日は乙丑、30日は甲午）"
Message noDayWithCycle(std::string_view month, int cycle, int firstCycle, int lastDayNumber, int lastCycle);
// "元日は1月1日のことです（入力は3月元日）"
Message newYearsDayOfOtherMonth(int month, bool leap, std::u32string_view written);
// "グレゴリオ暦 1582年7月1日は木曜日です（入力は月）", "ユリウス暦 1582年6月21日は…": the date as written, in its calendar.
Message wrongWeekday(data::CivilDate date, bool julian, int right, std::u32string_view written);
// A Western date beside a Japanese one that is neither of its day's: "天正10年6月2日はグレゴリオ暦
// 1582年7月1日、ユリウス暦1582年6月21日です（入力は1582年6月22日）"; `written` as the reader read it.
Message wrongWesternDate(std::string_view date, data::CivilDate gregorian, data::CivilDate julian, std::string_view written);
// A Western year beside an era year that is not the one it names: "天正10年は1582年に始まる年です
// （入力は1583年）"; after 1872 a Gregorian year: "昭和20年は1945年です（入力は1946年）".
Message wrongWesternYear(std::string_view eraYear, int year, std::string_view written);

// --- a solar term in place of the month and day -------------------------------------------

// "二十四節気と雑節はグレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 1872年12月31日までの
// 暦にあります": the lunisolar calendars' days, which alone have them.
Message termsOutOfRange();
// "天正10年に立春の日はありません": a year (as written) that no day of the term falls in.
Message noTermInYear(std::string_view year, std::string_view name);
// "天正10年の暦に節分はありません（節分は1685年の暦から）", "1685年の暦に八十八夜はありません（八十八夜
// は1656年から1684年と、1686年からの暦に）": a 雑節 the calendars of the year did not print.
Message zassetsuNotPrinted(std::string_view year, std::string_view name, std::span<const data::PrintedYears> printed);
// "天保14年に彼岸は2回あります（春彼岸 2月9日・秋彼岸 8月16日）。春彼岸、秋彼岸のように入力してください":
// a 雑節 named without its season, which the year has in several; `entries` each name and first day.
Message severalZassetsu(std::string_view year, std::string_view name, std::span<const std::string> entries,
                        std::span<const std::string_view> names);
// "天正11年に小寒は2日あります（1月7日・12月18日）。月日で入力してください": a year of thirteen
// months that two of one term fall in; `dates` as the year's calendar writes them.
Message severalTermDays(std::string_view year, std::string_view name, std::span<const std::string> dates);

// --- a date with its equivalent in brackets beside it --------------------------------------

// A Western date or year whose Japanese one beside it is another, or a Japanese year whose Western
// year is another: "1868年10月23日は明治元年9月8日です（入力は明治元年9月9日）", "天正10年は1582年です（入力は1583年）".
Message wrongEquivalent(std::string_view date, std::string_view right, std::u32string_view written);

// --- the courts -----------------------------------------------------------------------------

Message notTheCourtsDate(std::u32string_view written, Court court, long days);
Message courtOfWesternDate();
Message notTheCourtsYear(std::u32string_view written, Court court);
Message courtsOnOtherDays(std::u32string_view north, std::u32string_view south);

// --- remarks --------------------------------------------------------------------------------

// What the reader is told of a date found whose era was not in force that day:
// "当日は安政7年3月3日（入力は万延元年3月3日）".
std::string eraNotInForce(long days, std::string_view written);
// What a date given relative to an earlier one says of where it was taken from:
// "2行目の天正10年6月2日から".
std::string takenFrom(std::uint64_t line, std::string_view date);
// Which calendar the Western date beside a Japanese one was in: "括弧内はユリウス暦", or where the
// Japanese date stands in brackets after it, "西暦はユリウス暦".
std::string westernCalendarRemark(bool julian, bool bracketed);
// The days that 上旬, 中旬 or 下旬 (`tenth` 1, 2 or 3) of a month names: "下旬は6月21日から29日".
std::string tenDaysRemark(std::u32string_view word, int tenth, int month, bool leap, int monthLength);
// Where a 雑節 found falls (what is uncertain about it the conversion says): "節分は立春の前日",
// "八十八夜は立春から数えて88日目", "夏土用は6月28日（立秋の前日）まで", "春彼岸の中日は2月6日、明けは
// 2月9日", "春社は春分に最も近い戊の日".
std::string zassetsuRemark(const ZassetsuEvent& found);
// A day that the text does not give: "「吉日」は日を記さない書き方です".
std::string unstatedDayRemark(std::u32string_view word);
// The words after a date that are no part of it: "「没」は日付に含めていません"; with a time of day
// among them, "…。時刻は換算していません".
std::string trailingWordsRemark(std::u32string_view words, bool timeOfDay);

// What the window says beside the conversion of a day or a year after 1872, which has no page:
// "暦のページは1872年までです".
std::string noPageAfterLunisolarYears();

}  // namespace messages

}  // namespace nurukata::model
