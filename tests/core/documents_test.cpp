// Dates as documents write them, read back: every day of the calendar in each court line, in
// kanji numerals with the year's cycle name, and with the day's cycle name in place of the day,
// and in turn in the other forms documents write (the year by its branch or cycle name, the
// month by its name, the Western date in brackets, the conversion sentence's date); the days
// after the lunisolar years; and the README's table of forms, each read and each a seed of the
// fuzz target.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "data/etomei.h"
#include "data/monthnames.h"
#include "model/day.h"
#include "model/era.h"
#include "model/query.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/utf8.h"
#include "tests/readme_forms.h"

namespace {

using namespace nurukata;
using model::Court;

// 1..99 as documents write them: 十, 二十二.
std::string kanji(int n) {
    static const char* const digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string text = n >= 20 ? digits[n / 10] : "";
    if (n >= 10) text += "十";
    return text + digits[n % 10];
}

// "安政七年庚申三月" as a document of the day writes it; 元年 and 正月 where they stand.
std::string yearAndMonth(const model::DocumentDate& date, const model::DayInfo& day) {
    std::string text(date.era.name());
    text += date.era.year == 1 ? "元" : kanji(date.era.year);
    text += "年" + std::string(model::yearCycleText(day)) + (date.leap ? "閏" : "");
    return text + (date.month == 1 ? "正" : kanji(date.month)) + "月";
}

// The day a text reads as, and the remark on it; the test fails for a text read as no day.
model::DayRead read(const std::string& text) {
    model::DateRead read = model::readDate(text);
    if (auto* day = std::get_if<model::DayRead>(&read)) return std::move(*day);
    ADD_FAILURE() << text << ": " << (std::holds_alternative<model::Message>(read) ? std::get<model::Message>(read).text : "a year");
    return {};
}

long dayRead(const std::string& text) {
    const model::DayRead day = read(text);
    EXPECT_EQ(day.remark, "") << text << ": the era was in force that day";
    return day.day.days;
}

// The number of the era's years that bear the cycle name.
int yearsWithCycle(const model::EraSpan& era, int cycle) {
    int years = 0;
    for (int y = 1; y <= era.lastYear; ++y) years += data::nenEto(era.lunarYearOf(y)) == cycle ? 1 : 0;
    return years;
}

// The same date in one of the other forms that documents write, chosen by `form`, with the
// remark the reader makes on it: the year by its branch, or by its cycle name alone where the
// era has one such year; the month by its Japanese name; the day's Gregorian or Julian date in
// brackets after it; the conversion sentence's own date.
std::pair<std::string, std::string> otherForm(int form, const model::DocumentDate& date, const model::DayInfo& day) {
    const int cycle = data::nenEto(model::isAfterLunisolarCalendar(day.days) ? day.gregorian.year : day.year);
    const std::string era(date.era.name()), cycleName(data::builtinEtomei[static_cast<std::size_t>(cycle)]);
    const std::string number = date.era.year == 1 ? "元" : kanji(date.era.year);
    const std::string leap = date.leap ? "閏" : "";
    const std::string monthAndDay = leap + (date.month == 1 ? std::string("正") : kanji(date.month)) + "月" + kanji(date.day) + "日";
    switch (form) {
        case 0: return {era + number + model::branchText((cycle - 1) % 12 + 1) + "年" + monthAndDay, ""};
        case 1: {
            const bool alone = yearsWithCycle(*model::eraSpanNamed(era), cycle) == 1;
            return {era + (alone ? "" : number) + cycleName + "歳" + monthAndDay, ""};
        }
        case 2: {
            const auto name = std::find_if(data::monthNames.begin(), data::monthNames.end(),
                                           [&](const data::MonthName& m) { return m.month == date.month; });
            return {era + number + "年" + leap + model::utf8::encode(name->name) + kanji(date.day) + "日", ""};
        }
        case 3: return {era + number + "年" + monthAndDay + "（" + model::dateText(day.gregorian) + "）", "括弧内はグレゴリオ暦"};
        case 4: return {era + number + "年" + monthAndDay + "(" + model::dateText(day.julian) + ")", "括弧内はユリウス暦"};
        default: {
            const std::string sentence = model::describe(day);
            return {sentence.substr(0, sentence.find('=')), ""};
        }
    }
}

TEST(Documents, EveryDayReadBackAsDocumentsWriteIt) {
    for (long d = data::firstDay; d <= data::lastDay; ++d) {
        const model::DayInfo day = *model::dayOf(d);
        for (const Court court : {Court::main, Court::southern}) {
            if (court == Court::southern && !model::courtsDiffer(d)) continue;
            const model::DocumentDate date = *model::documentDate(d, court);
            const std::string month = yearAndMonth(date, day);
            ASSERT_EQ(dayRead(month + kanji(date.day) + "日"), d);
            ASSERT_EQ(dayRead(month + std::string(data::builtinEtomei[static_cast<std::size_t>(day.cycle)])), d);
            // The sentence gives the main line's date, both courts' while they differ.
            if (court == Court::southern) continue;
            // One of the other forms on each day, in turn, so that each comes to every month.
            const auto [text, remark] = otherForm(static_cast<int>(d % 6), date, day);
            const model::DayRead again = read(text);
            ASSERT_EQ(again.day.days, d) << text;
            ASSERT_EQ(again.remark, remark) << text;
        }
    }
}

// The conversion sentence names a day of 1331..1392 by both courts' years while they differ
// ("正慶2年（北朝）・元弘3年（南朝）（癸酉）5月22日（甲寅）"): copied into the reader, it finds the day.
TEST(Documents, TheSentencesDateOfEveryDayWithTwoCourtsReadsBack) {
    int days = 0;
    for (long d = data::firstDay; d <= data::lastDay; ++d) {
        if (!model::courtsDiffer(d)) continue;
        ++days;
        const std::string sentence = model::describe(*model::dayOf(d));
        ASSERT_EQ(dayRead(sentence.substr(0, sentence.find('='))), d) << sentence;
    }
    EXPECT_EQ(days, 21186);
}

// After the lunisolar years the days are Gregorian, named by 明治 to 令和: their document date and
// the sentence's date read back, on days spread over every year to 9999 and on both sides of each
// change of era.
TEST(Documents, GregorianDaysReadBackToTheLast) {
    std::vector<long> days;
    for (long d = data::lastDay + 1; d <= data::lastGregorianDay; d += 37) days.push_back(d);
    for (const char* era : {"大正", "昭和", "平成", "令和"}) {
        const long first = model::eraSpanNamed(era)->firstDay;
        days.insert(days.end(), {first - 1, first});
    }
    days.push_back(data::lastGregorianDay);
    for (const long d : days) {
        ASSERT_EQ(dayRead(model::documentText(d)), d) << model::documentText(d);
        const std::string sentence = model::describe(*model::gregorianDayOf(d));
        ASSERT_EQ(dayRead(sentence.substr(0, sentence.find('='))), d) << sentence;
    }
}

// A year's description begins with the year as the chronology names it and its cycle name: that
// too reads back, to the year.
TEST(Documents, EveryYearsNameReadsBack) {
    for (int y = data::firstNamedYear; y <= data::lastYear; ++y) {
        const std::string description = model::describeYear(y);
        const std::string name = description.substr(0, description.find(':'));
        const model::DateRead read = model::readDate(name);
        const auto* year = std::get_if<model::YearRead>(&read);
        ASSERT_NE(year, nullptr) << name << ": " << (std::holds_alternative<model::Message>(read) ? std::get<model::Message>(read).text : "a day");
        EXPECT_EQ(year->year, y) << name;
    }
}

std::vector<std::string> readmeForms() { return test::readmeForms(NURUKATA_SOURCE_DIR "/README.md"); }

TEST(Documents, TheReadmesFormsAreReadAndSeedTheFuzzTarget) {
    std::set<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(NURUKATA_SOURCE_DIR "/fuzz/corpus")) {
        std::ostringstream content;
        content << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        seeds.insert(content.str());
    }
    const std::vector<std::string> forms = readmeForms();
    EXPECT_GT(forms.size(), 30u) << "the table was found";
    for (const std::string& form : forms) {
        const model::DateRead read = model::readDate(form);
        EXPECT_FALSE(std::holds_alternative<model::Message>(read)) << form << ": " << std::get<model::Message>(read).text;
        EXPECT_TRUE(seeds.count(form)) << form << " is not in fuzz/corpus";
    }
}

}  // namespace
