#pragma once
// The conversion sentences: what the window's status line, copying and the converter say of a
// day, of a lunisolar year and of an era, and the notes that a day's conversion adds.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules.h"
#include "model/day.h"
#include "model/era.h"
#include "model/solarterms.h"

namespace nurukata::model {

// What a day's conversion adds to its dates, in this order: the changes of era in its year (with
// the year table's name where it differs from the era in force), the end of the lunisolar
// calendar, a disputed month, a mended record, the solar term that falls on it (with what is
// uncertain about it).
std::vector<std::string> dayNotes(const DayInfo& day);
// Appends the same notes to `text`, each after a "。" unless it opens the text.
void appendDayNotes(std::string& text, const DayInfo& day);
// The same with the day's solar term given, as the converter finds it with the day's other notes
// (model/daynotes.h), so that it is not looked for twice on every line.
void appendDayNotes(std::string& text, const DayInfo& day, const std::optional<SolarTerm>& term);
// The full conversion of a day: "安政7年（庚申）3月3日（丁卯）= グレゴリオ暦 1860年3月24日（土）=
// ユリウス暦 1860年3月12日（JDN 2400494）、天保暦。この年は3月18日に万延と改元（年表では万延元年）",
// ending with the 雑節 the calendars printed on the day ("。夏土用入"). Empty for a day outside the calendar.
std::string describe(const DayInfo& day);
// The same, appended to `text`: the converter writes one on every line.
void appendDescription(std::string& text, const DayInfo& day);
// A change of era as the calendar's note lists it, with its Western date in the page's reckoning:
// "3月18日（グレゴリオ暦 1860年4月8日）万延に改元", "3月21日（ユリウス暦 701年5月3日）大宝に改元",
// "…（北朝）".
std::string eraChangeLine(const EraChange& change, EuropeanCalendar reckoning);
// For the lunar year 1872, what its unused days were: "明治5年12月3日から30日（グレゴリオ暦 1873年1月1日
// から28日）は使われなかった（改暦によりこの日から太陽暦、明治6年1月1日）"; nothing for every other year.
std::optional<std::string> unusedDaysLine(int lunarYear);
// A lunisolar year's first and last day, its calendar system and its changes of era:
// "天正10年（壬午）: グレゴリオ暦 1582年2月3日 – 1583年1月22日 / ユリウス暦 …、宣明暦"; after 1872 a
// Gregorian year's, named as the year table would: "大正元年（壬子）: グレゴリオ暦 1912年1月1日 – …";
// empty outside 698..9999.
std::string describeYear(int year);
void appendYearDescription(std::string& text, int year);
// A year asked for by its Western year: "1582年に始まる年 = " and the lunisolar year's description
// (a Gregorian year's after 1872: "1900年 = …").
void appendWesternYearDescription(std::string& text, int year);
// An era's days in force and the years the year table gives it: "元治(ゲンジ): 元治元年2月20日（グレゴリオ暦
// 1864年3月27日）から元治2年4月6日（グレゴリオ暦 1865年4月30日）まで。年表では1864年（1年）".
// Empty for the eras before 698.
std::string describeEra(std::string_view bareName);
void appendEraDescription(std::string& text, std::string_view bareName);

}  // namespace nurukata::model
