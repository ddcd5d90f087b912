// Dates in running text: the fixture's passages (a diary with relative dates, an encyclopedia's
// bracketed Western dates with one wrong, a death register, prose of durations and counts) with
// the exact records expected; what is and is not a date in running text; relative dates of every
// form, from Japanese and Western dates; a part of a text scanned apart from the lines before it;
// and the annotation of each kind of date.
//
// The fixture's days are facts from outside: 王政復古 慶応3年12月9日 = 1868-01-03, the burning of the
// Satsuma residence 12月25日 = 1868-01-19, 鳥羽伏見 慶応4年1月3日 = 1868-01-27, the meeting of Saigō
// and Katsu 3月14日 = 1868-04-06 and the surrender of Edo castle 4月11日 = 1868-05-03, the fall of
// Kamakura 元弘3年5月22日 = Julian 1333-07-04, 本能寺 天正10年6月2日 = Julian 1582-06-21, 桜田門外
// 安政7年3月3日 = 1860-03-24, 大政奉還 慶応3年10月14日 = 1867-11-09, 明治 from 1868-10-23, and the
// deaths of 芭蕉 (1694-11-28), 北斎 (1849-05-10) and 伊能忠敬 (1818-05-17).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/annotate.h"
#include "model/record.h"
#include "model/scan.h"
#include "model/utf8.h"
#include "tests/scan/insertions.h"

namespace {

using namespace nurukata;
using model::FoundDate;

std::string fixture(const std::string& name) {
    std::ifstream file(NURUKATA_SOURCE_DIR "/tests/scan/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The column of `input` in `line`, in characters, counted apart from the scanner.
std::size_t columnOf(std::string_view line, std::string_view input) { return model::utf8::decode(line.substr(0, line.find(input))).size() + 1; }

std::string joined(std::string note, const std::string& more) {
    if (!more.empty()) note += (note.empty() ? "" : "。") + more;
    return note;
}

// The texts of the dates found in a text.
std::vector<std::string> foundIn(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    std::vector<std::string> texts;
    for (const model::FoundInText& found : model::scanText(text))
        texts.push_back(lines[found.line - 1].substr(found.date.offset, found.date.length));
    return texts;
}

struct Expected {
    std::uint64_t line;
    const char* input;  // as the text writes it
    // The date written in full, whose record the found one has but for its input and note; null
    // for a wrong bracketed date, an error whose message is `note`.
    const char* as;
    const char* note;  // what the found record's note adds to that record's: the basis, a remark
};

const Expected fixtureRecords[] = {
    {1, "慶応三年十二月九日", "慶応三年十二月九日", ""},
    {2, "十日", "慶応三年十二月十日", "1行目の慶応3年12月9日から"},
    {3, "同月二十五日", "慶応三年十二月二十五日", "2行目の慶応3年12月10日から"},
    // A month and day before the last date: the next year's.
    {4, "正月三日", "慶応四年正月三日", "3行目の慶応3年12月25日から"},
    {5, "翌日", "慶応四年正月四日", "4行目の慶応4年1月3日から"},
    {6, "六日", "慶応四年正月六日", "5行目の慶応4年1月4日から"},
    {7, "三月十四日", "慶応四年三月十四日", "6行目の慶応4年1月6日から"},
    // A day before the last one: the next month's.
    {8, "十一日", "慶応四年四月十一日", "7行目の慶応4年3月14日から"},
    {10, "元弘三年五月二十二日", "元弘三年五月二十二日", ""},
    {10, "天正10年6月2日（1582年6月21日）", "天正10年6月2日", "括弧内はユリウス暦"},
    {10, "安政7年3月3日（1860年3月25日）", nullptr, "安政7年3月3日はグレゴリオ暦1860年3月24日、ユリウス暦1860年3月12日です（入力は1860年3月25日）"},
    // A right Western date beside the Japanese one: the record says which calendar it is in, as
    // the search field says it.
    {10, "慶応3年10月14日（1867年11月9日）", "慶応3年10月14日", "括弧内はグレゴリオ暦"},
    {10, "1868年10月23日（明治元年9月8日）", "明治元年9月8日", "西暦はグレゴリオ暦"},
    {12, "元禄七年十月十二日没", "元禄七年十月十二日没", ""},
    {13, "嘉永二年四月十八日没", "嘉永二年四月十八日没", ""},
    {14, "文化十五戊寅年四月十三日没", "文化十五戊寅年四月十三日没", ""},
    // The register's 没 is read with the date, and its note says it is no part of it. An era year
    // that never was, and day 30 of a month of 29 days: errors, with the reader's messages.
    {15, "安政八年二月十日没", "安政八年二月十日没", ""},
    {16, "嘉永二年四月三十日没", "嘉永二年四月三十日没", ""},
    // Line 18, of durations, counts, an age and an era name alone, holds none.
};

TEST(Scan, TheFixturesRecordsExactly) {
    const std::string text = fixture("fixture.txt");
    const std::vector<std::string> lines = linesOf(text);
    const std::vector<model::FoundInText> found = model::scanText(text);
    ASSERT_EQ(found.size(), std::size(fixtureRecords));
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Expected& expected = fixtureRecords[i];
        const std::string& line = lines[found[i].line - 1];
        SCOPED_TRACE(expected.input);
        EXPECT_EQ(found[i].line, expected.line);
        EXPECT_EQ(found[i].date.column, columnOf(line, expected.input));
        model::DateRecord record;
        model::recordOfFound(line, found[i].date, record);
        EXPECT_EQ(record.input, expected.input);
        if (expected.as == nullptr) {
            EXPECT_EQ(record.status, "error");
            EXPECT_EQ(record.note, expected.note);
            continue;
        }
        model::DateRecord full = model::convertRecord(expected.as);
        full.input = expected.input;
        full.note = joined(full.note, expected.note);
        EXPECT_EQ(record.fields(), full.fields());
    }
}

TEST(Scan, TheFixtureAnnotatedWhole) {
    const std::string text = fixture("fixture.txt");
    std::string annotated;
    std::vector<FoundDate> found;
    model::LineScanner scanner;
    model::ScanState state;
    std::uint64_t number = 0;
    for (const std::string& line : linesOf(text)) {
        found.clear();
        scanner.scan(line, ++number, state, found);
        model::appendAnnotated(annotated, line, found, model::Reckoning::gregorian);
        annotated += '\n';
    }
    EXPECT_EQ(annotated, fixture("annotated.txt"));
    EXPECT_TRUE(test::isTextWithInsertions(annotated, text));
}

TEST(Scan, WhatIsADateInRunningText) {
    using Texts = std::vector<std::string>;
    const struct {
        const char* text;
        Texts found;
        const char* why;
    } cases[] = {
        {"三年後に戻り、百年の計を立てた", {}, "a number and 年 that the reader refuses: a count of years"},
        {"文化の中心は天正年間に移った", {}, "an era name alone"},
        {"版は1.2.3、頁は12", {}, "a refused Western date written without 年 and 月, a number alone"},
        {"JR1582年", {}, "a number inside a word"},
        {"1582年に", {"1582年"}, "a Western year that the reader reads"},
        {"安政8年の春", {"安政8年"}, "an era year that never was: an error, found"},
        {"1582年2月30日", {"1582年2月30日"}, "a Western date written with 年 and 月 that names no day: an error"},
        {"「天正十年六月二日」付の書状", {"天正十年六月二日"}, "neither the quotes nor 付 are the date's"},
        {"天正十年六月二日頃、", {"天正十年六月二日"}, "a word after the date that the reader does not read is not the date's"},
        {"天正十年六月二人", {"天正十年六月"}, "a number followed by a count is no day"},
        {"J1582-06-21、ユリウス暦1582年6月21日、1582/7/1", {"J1582-06-21", "ユリウス暦1582年6月21日", "1582/7/1"}, "Western dates"},
        {"1582年7月1日（木）は", {"1582年7月1日（木）"}, "a weekday in brackets is the date's"},
        {"天正十年(壬午)六月二日", {"天正十年(壬午)六月二日"}, "a cycle name in brackets is the date's"},
        {"正慶2年5月22日（北朝）・元弘3年5月22日（南朝）", {"正慶2年5月22日（北朝）・元弘3年5月22日（南朝）"}, "both courts' dates"},
        {"天正10年（1582年）6月2日、", {"天正10年（1582年）6月2日"}, "a year's equivalent inside the date"},
        {"天正十年（一五八二）六月二日", {"天正十年（一五八二）六月二日"}, "the same in kanji"},
        {"十三日、同月十日", {}, "relative dates with no date before them"},
        {"天正十年六月二日（1）とある", {"天正十年六月二日"}, "a number in brackets that is no year: a footnote's"},
        {"天正十年（1582）", {"天正十年（1582）"}, "one that is"},
    };
    for (const auto& c : cases) EXPECT_EQ(foundIn(c.text), c.found) << c.text << ": " << c.why;
}

// Every form the reader reads is found in running text as it reads it; the words of prose that
// begin as a form does (生まれ, 没後, 朝廷, 大坂) are not taken into the date.
TEST(Scan, TheReadersFormsInRunningText) {
    using Texts = std::vector<std::string>;
    const struct {
        const char* text;
        Texts found;
        const char* why;
    } cases[] = {
        {"過去帳に文久三亥年とあり、安政七申年三月三日の記録が続く", {"文久三亥年", "安政七申年三月三日"}, "the year by its branch"},
        {"奥書に元禄十五壬午歳臘月十四日、また寛永甲子歳とある", {"元禄十五壬午歳臘月十四日", "寛永甲子歳"}, "歳, the cycle name, 臘月"},
        {"天正十年水無月二日に発ち、天正十年季夏晦日に着く", {"天正十年水無月二日", "天正十年季夏晦日"}, "months by their names"},
        {"天正十年三月既望の夜、天正十年弥生望の月", {"天正十年三月既望", "天正十年弥生望"}, "望 and 既望"},
        {"天正十年六月下旬に書き、享保元丙申歳仲秋吉日に納む", {"天正十年六月下旬", "享保元丙申歳仲秋吉日"}, "parts of a month, a day not given"},
        {"嘉永6年10月10日生。文化十四丁丑年七月朔日没", {"嘉永6年10月10日生", "文化十四丁丑年七月朔日没"}, "a register's words"},
        {"天正十年六月二日亥の刻に、天正十年六月三日夜九ツ時", {"天正十年六月二日亥の刻", "天正十年六月三日夜九ツ時"}, "the hour"},
        {"嘉永6年10月10日生まれの人", {"嘉永6年10月10日"}, "生まれ is a word of its own"},
        {"嘉永6年生まれ", {"嘉永6年"}, "after a year too"},
        {"天正十年没後、天正十年六月二日書状", {"天正十年", "天正十年六月二日"}, "没後 and 書状"},
        {"天正十年六月二日朝廷に参る", {"天正十年六月二日"}, "朝廷, not the morning"},
        {"天正十年六月二日夜に", {"天正十年六月二日夜"}, "the night, before kana"},
        {"天正十年大坂に入る", {"天正十年"}, "大 begins a term's name, 大坂 none"},
        {"天正十年立春の日、1582年冬至、元禄十三年節分と天正十年二百十日", {"天正十年立春", "1582年冬至", "元禄十三年節分", "天正十年二百十日"},
         "solar terms and 雑節"},
        {"大化元年の改新と朱鳥元年", {"大化元年", "朱鳥元年"}, "eras before the calendar: errors, found"},
        {"昭和20年8月15日に終わり、令和元年5月1日に改元、2024年3月1日に記す", {"昭和20年8月15日", "令和元年5月1日", "2024年3月1日"},
         "after 1872"},
        {"皇紀二千六百年の式典", {"皇紀二千六百年"}, "皇紀"},
        {"紀元前660年", {}, "紀元前 is no mark, and 660 no year of the calendar"},
        {"In Tenshō 10.6.2 and Tensho 10/6/2, Kan'ei 1年", {"Tenshō 10.6.2", "Tensho 10/6/2", "Kan'ei 1年"}, "eras in Latin letters"},
        {"Genna was an era; Meijin", {}, "an era alone, and a word that begins as one"},
        {"天正10年6月2日 十三日に", {"天正10年6月2日", "十三日"}, "a day alone after a space"},
        {"1582年（天正10年）6月2日と1582（天正10）年6月2日、1582年（天正十年）冬至", {"1582年（天正10年）6月2日", "1582（天正10）年6月2日", "1582年（天正十年）冬至"},
         "a Western year before the era year in brackets, the rest after them"},
        {"1582（天正10）、12（天正10）、1582（天正）", {"1582（天正10）", "天正10"}, "a number alone only beside the era year it is"},
    };
    for (const auto& c : cases) EXPECT_EQ(foundIn(c.text), c.found) << c.text << ": " << c.why;
}

TEST(Scan, RelativeDatesOfEveryForm) {
    const struct {
        const char* before;  // the line before, with the last date
        const char* text;    // a line that begins with a relative date
        const char* as;      // the same date in full
    } cases[] = {
        {"天正十年六月二日", "同年同月十五日", "天正十年六月十五日"},
        {"天正十年六月二日", "同月同日", "天正十年六月二日"},
        {"天正十年六月二日", "同年八月", "天正十年八月"},
        {"天正十年六月二日", "翌年", "天正十一年"},
        {"天正十年六月二日", "前年", "天正九年"},
        {"天正十年六月二日", "去年十月", "天正九年十月"},
        {"天正十年六月二日", "翌月五日", "天正十年七月五日"},
        {"天正十年六月二日", "二十日", "天正十年六月二十日"},
        {"天正十年", "十一月九日", "天正十年十一月九日"},  // a month and day after a year
        {"慶応四年四月一日", "閏四月一日", "慶応四年閏四月一日"},
        {"慶応四年四月二十日", "十日", "慶応四年閏四月十日"},  // before the last day: the next month, here a leap month
        {"1582年7月1日", "同月十日", "1582年7月10日"},
        {"1582年7月1日", "翌日", "1582年7月2日"},
        {"1582年7月1日", "三月一日", "1583年3月1日"},
        {"J1582-06-21", "翌日", "ユリウス暦1582年6月22日"},
        {"1582年", "十二月三十一日", "1582年12月31日"},
        // The years after the table are Gregorian, and counted so from 1 January 1873 on.
        {"明治八年", "翌年", "明治九年"},
        {"明治五年", "翌年", "明治六年"},
        {"明治六年一月二十日", "前年", "明治五年"},
        {"大正元年", "同年十月", "大正元年十月"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(c.before) + "\n" + c.text + "\n";
        const std::vector<model::FoundInText> found = model::scanText(text);
        ASSERT_EQ(found.size(), 2u) << c.text;
        model::DateRecord record;
        model::recordOfFound(c.text, found[1].date, record);
        const model::DateRecord full = model::convertRecord(c.as);
        EXPECT_EQ(record.input, c.text);
        EXPECT_EQ(record.status, full.status) << c.text;
        EXPECT_EQ(record.gregorian, full.gregorian) << c.text << " after " << c.before;
        EXPECT_EQ(record.japanese, full.japanese) << c.text << " after " << c.before;
        EXPECT_TRUE(record.note.ends_with("から") && record.note.find("1行目の") != std::string::npos) << record.note;
    }
}

// A part of a text scanned apart, as the converter's threads scan their blocks: a relative date
// before its first date is skipped, one after it taken from it, and both noted, until a line with
// a date and no relative one; a part without one needs nothing from before it.
TEST(Scan, APartScannedApartSaysWhenItNeedsTheDatesBefore) {
    model::LineScanner scanner;
    std::vector<FoundDate> found;
    model::ScanState part = model::ScanState::unknownBefore();
    scanner.scan("十日　晴。", 1, part, found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(part.skippedRelative());
    EXPECT_FALSE(part.knowsBefore());
    scanner.scan("天正十年六月二日、翌日", 2, part, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(std::get<model::DayRead>(found[1].read).day.gregorian, (data::CivilDate{1582, 7, 2}));
    EXPECT_FALSE(part.knowsBefore()) << "a relative date before the line's might have taken text that is the date's";
    scanner.scan("天正十年六月三日", 3, part, found);
    EXPECT_TRUE(part.knowsBefore());

    model::ScanState other = model::ScanState::unknownBefore();
    found.clear();
    scanner.scan("三日間、二人で。天正十年六月二日", 1, other, found);
    EXPECT_FALSE(other.skippedRelative()) << "counts and durations are no relative dates";
    EXPECT_TRUE(other.knowsBefore());
    EXPECT_EQ(found.size(), 1u);
}

TEST(Scan, EachKindOfDateAnnotated) {
    const struct {
        const char* text;
        model::Reckoning reckoning;
        const char* annotation;
        const char* why;
    } cases[] = {
        {"天正十年六月二日", model::Reckoning::gregorian, "〔1582年7月1日〕", "a Japanese day: its Gregorian date"},
        {"天正十年六月二日", model::Reckoning::european, "〔ユリウス暦1582年6月21日〕", "as Europe reckoned it: Julian before 1582-10-15, and named"},
        {"天正十年九月", model::Reckoning::european, "〔ユリウス暦1582年9月17日–グレゴリオ暦1582年10月26日〕",
         "a month that runs into the Gregorian days names both calendars"},
        {"慶応三年十月十四日", model::Reckoning::european, "〔1867年11月9日〕", "and Gregorian after"},
        {"天正十年六月", model::Reckoning::gregorian, "〔1582年6月30日–7月29日〕", "a month: its first and last days"},
        {"慶応三年十二月", model::Reckoning::gregorian, "〔1867年12月26日–1868年1月24日〕", "a month across a Western New Year"},
        {"天正十年", model::Reckoning::gregorian, "〔1582年〕", "a year: the Western year it begins in"},
        {"1868年10月23日", model::Reckoning::gregorian, "〔明治元年9月8日〕", "a Western day: its Japanese date"},
        {"1860年", model::Reckoning::gregorian, "〔万延元年〕", "a Western year: the year that begins in it, as the chronology names it"},
        {"天正10年（1582年）", model::Reckoning::gregorian, "", "a year with its right equivalent"},
        {"天正10年（1583年）", model::Reckoning::gregorian, "〔正: 1582年〕", "a year with a wrong one"},
        {"天正10年6月2日（1583年）", model::Reckoning::gregorian, "〔正: 1582年〕", "a day with a wrong year"},
        {"1868年10月23日（明治元年9月9日）", model::Reckoning::gregorian, "〔正: 1868年10月24日〕",
         "a Western day beside a Japanese one that is not its date: the Japanese one decides"},
        {"安政八年", model::Reckoning::gregorian, "", "an error: nothing to give"},
    };
    for (const auto& c : cases) {
        const std::vector<model::FoundInText> found = model::scanText(c.text);
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].date.length, std::string_view(c.text).size()) << c.text;
        EXPECT_EQ(model::annotationOf(found[0].date, c.reckoning), c.annotation) << c.text << ": " << c.why;
    }
}

TEST(Scan, AWrongBracketedDateIsAnErrorThatNamesTheRightOnes) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        // The messages of the search field, which judges a pair as running text does.
        {"天正10年（1583年）", "天正10年は1582年に始まる年です（入力は1583年）"},
        {"1868年10月23日（明治元年9月9日）", "明治元年9月9日はグレゴリオ暦1868年10月24日、ユリウス暦1868年10月12日です（入力は1868年10月23日）"},
        {"天正10年6月2日（1582年6月31日）", "天正10年6月2日はグレゴリオ暦1582年7月1日、ユリウス暦1582年6月21日です（入力は1582年6月31日）"},
    };
    for (const auto& c : cases) {
        const std::vector<model::FoundInText> found = model::scanText(c.text);
        ASSERT_EQ(found.size(), 1u) << c.text;
        model::DateRecord record;
        model::recordOfFound(c.text, found[0].date, record);
        EXPECT_EQ(record.status, "error") << c.text;
        EXPECT_EQ(record.note, c.message) << c.text;
    }
}


// The search field and running text read a date with one grammar: a date beside its other
// calendar's, a cycle name beside a year, a weekday beside a day and a court after a date are
// judged alike, to the same day and in the same words, whether typed alone or met in a text.
TEST(OneGrammar, TheFieldAndRunningTextJudgeAPairAlike) {
    const struct {
        const char* text;
        bool right;  // the pair, the name or the mark is the date's
        const char* why;
    } cases[] = {
        {"天正10年6月2日（1582年6月21日）", true, "the day's Julian date, which the line names"},
        {"天正10年6月2日（ユリウス暦1582年6月21日）", true, "the same, marked"},
        {"天正10年6月2日（グレゴリオ暦1582年6月21日）", false, "marked Gregorian, and not the day's Gregorian date"},
        {"天正10年6月2日（1582年7月1日）", true, "the day's Gregorian date"},
        {"1582年7月1日（天正10年6月2日）", true, "a Western date before the Japanese one: the line names its calendar"},
        {"1582年6月21日（天正10年6月2日）", true, "... the Julian one"},
        {"天正10年（1582年）", true, "the year its lunisolar year begins in"},
        {"天正10年（1583年）", false, "not the year it begins in"},
        {"天正10年（1582年）6月2日", true, "the Western year inside the date"},
        {"1582（天正10）年6月2日", true, "the Western year before the era year in brackets"},
        {"天正10年6月2日（1583年）", false, "a day beside a year it is not in"},
        {"天正10年（1582年6月21日）", false, "a Western day names no year"},
        {"安政7年3月3日（1860年3月25日）", false, "a wrong day"},
        {"1860年3月24日（安政7年3月3日）", true, "a right one, the Western first"},
        {"1868年10月23日（明治元年9月9日）", false, "a wrong Japanese date beside a Western one"},
        {"1582年7月1日（木）", true, "the day's weekday"},
        {"1582年7月1日（金）", false, "another weekday"},
        {"天正十年壬午六月二日", true, "the year's cycle name"},
        {"天正十年癸未六月二日", false, "another year's"},
        {"安政七年三月三日丁卯", true, "the day's cycle name"},
        {"安政七年三月三日戊辰", false, "another day's"},
        {"正慶2年5月22日（北朝）", true, "the northern court's date"},
        {"元弘3年5月22日（北朝）", false, "not the northern court's era that day"},
        {"正慶2年5月22日（北朝）・元弘3年5月22日（南朝）", true, "both courts' dates of one day"},
        {"1582年7月1日（北朝）", false, "a court after a Western date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + ": " + c.why);
        const model::DateRead field = model::readDate(c.text);
        const std::vector<model::FoundInText> found = model::scanText(c.text);
        ASSERT_EQ(found.size(), 1u);
        const FoundDate& date = found[0].date;
        EXPECT_EQ(date.length, std::string_view(c.text).size()) << "found whole";
        EXPECT_EQ(!std::holds_alternative<model::Message>(field), c.right);
        EXPECT_EQ(!date.isError(), c.right);
        model::DateRecord inText, alone = model::convertRecord(c.text);
        model::recordOfFound(c.text, date, inText);
        EXPECT_EQ(inText.fields(), alone.fields()) << "the same day, the same words";
    }
}

// What was lost when a relative date was written out and read again: the year after a Western
// December, and a day named again that is the day before.
TEST(OneGrammar, RelativeDatesAreCountedInDays) {
    const struct {
        const char* text;
        const char* second;  // the relative date
        const char* day;     // its Gregorian date
    } cases[] = {
        {"1582年12月5日に発つ。翌月三日", "翌月三日", "1583-01-03"},
        {"1582年12月31日。翌日", "翌日", "1583-01-01"},
        {"天正十年六月十三日、十三日夜", "十三日夜", "1582-07-12"},
        {"天正十年六月十三日、十四日", "十四日", "1582-07-13"},
        {"天正十年六月十三日、十二日", "十二日", "1582-08-10"},
    };
    for (const auto& c : cases) {
        const std::vector<model::FoundInText> found = model::scanText(c.text);
        ASSERT_EQ(found.size(), 2u) << c.text;
        model::DateRecord record;
        model::recordOfFound(c.text, found[1].date, record);
        EXPECT_EQ(record.input, c.second) << c.text;
        EXPECT_EQ(record.gregorian, c.day) << c.text;
    }
}


// The scanner's table of where a date may begin is the reader's own answer, character by
// character and for every pair of kana, which it looks up in a table of their own.
TEST(OneGrammar, TheTableOfStartsIsTheReadersAnswer) {
    const model::DateStarts& starts = model::DateStarts::table();
    for (char32_t c = 0; c < 0x10000; ++c) ASSERT_EQ(starts.contains(c), model::mayBeginDate(c)) << static_cast<unsigned>(c);
    for (char32_t c = 0x3041; c <= 0x30FF; ++c) {
        if (!starts.contains(c)) continue;
        for (char32_t next = 0x3041; next <= 0x30FF; ++next)
            ASSERT_EQ(starts.contains(c, next), model::mayBeginDate(c, next)) << static_cast<unsigned>(c) << " " << static_cast<unsigned>(next);
    }
    EXPECT_TRUE(starts.contains(U'天', U'正'));
    EXPECT_FALSE(starts.contains(U'天', U'気'));
    EXPECT_TRUE(starts.contains(U'て', U'ん')) << "てんしょう";
    EXPECT_TRUE(starts.contains(U'ユ', U'リ')) << "ユリウス暦";
    EXPECT_TRUE(starts.beginsInFull(U'天'));
    EXPECT_FALSE(starts.beginsInFull(U'翌')) << "a relative word, where no date was read before";
}

}  // namespace
