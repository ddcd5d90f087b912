// What people type: every accepted form, every kind of bad input with its message, and many
// thousands of random and damaged strings, which must always give a result or a message.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/kijun.h"
#include "model/query.h"

namespace {

using nurukata::data::CivilDate;
using nurukata::model::findDate;

TEST(Query, AcceptedForms) {
    struct Row {
        const char* input;
        int year;             // the lunisolar year shown
        CivilDate gregorian;  // the day found; {0, 0, 0} when the input names no day
        const char* why;
    };
    const Row rows[] = {
        {"1582", 1582, {0, 0, 0}, "a Gregorian year"},
        {"１５８２年", 1582, {0, 0, 0}, "full-width digits and 年"},
        {"1582-07-01", 1582, {1582, 7, 1}, "ISO form"},
        {"1582/7/1", 1582, {1582, 7, 1}, "slashes"},
        {"1582年7月1日", 1582, {1582, 7, 1}, "年月日"},
        {" 1582 年 7 月 1 日 ", 1582, {1582, 7, 1}, "spaces anywhere"},
        {"G1582-07-01", 1582, {1582, 7, 1}, "marked Gregorian"},
        {"グレゴリオ暦1582年7月1日", 1582, {1582, 7, 1}, ""},
        {"J1582-06-21", 1582, {1582, 7, 1}, "a Julian date"},
        {"ｊ1582-06-21", 1582, {1582, 7, 1}, "a full-width j"},
        {"ユリウス暦1582年6月21日", 1582, {1582, 7, 1}, ""},
        {"ユリウス暦 1582年10月4日", 1582, {1582, 10, 14}, "the last Julian day in Europe"},
        {"天正10年6月2日", 1582, {1582, 7, 1}, "Arabic numerals"},
        {"天正１０年６月２日", 1582, {1582, 7, 1}, "full-width numerals"},
        {"天正十年六月二日", 1582, {1582, 7, 1}, "kanji numerals"},
        {"天正(ﾃﾝｼｮｳ)十年六月二日", 1582, {1582, 7, 1}, "with the reading"},
        {"天正（てんしょう）十年六月二日", 1582, {1582, 7, 1}, "with a reading in full-width parentheses"},
        {"元弘三年五月二十二日", 1333, {1333, 7, 12}, "a southern era, 二十二"},
        {"元弘三年五月廿二日", 1333, {1333, 7, 12}, "廿"},
        {"元弘三年五月晦日", 1333, {1333, 7, 20}, "晦日: the last day"},
        {"天正元年正月朔日", 1573, {1573, 2, 13}, "元年, 正月, 朔日: New Year 1573 (\"26d08d\")"},
        {"大宝三年閏四月一日", 703, {703, 5, 24}, "a leap month"},
        {"大宝三年閏四月卅日", 703, {703, 6, 22}, "卅"},
        {"元禄十五年十二月十四日", 1702, {1703, 1, 30}, "month 12 in January of the next year"},
        {"建武三年正月一日", 1336, {1336, 2, 21}, "建武 3: only the northern court's lasted so long"},
        {"天正十年六月", 1582, {1582, 6, 30}, "a month: its first day, the eve of 6月2日"},
        {"天正十年", 1582, {0, 0, 0}, "a year"},
        {"天正10", 1582, {0, 0, 0}, "a year without 年"},
        {"天正", 1573, {0, 0, 0}, "an era alone opens its first year"},
        {"天正(ﾃﾝｼｮｳ)", 1573, {0, 0, 0}, "with its reading"},
        {"天平勝宝", 749, {0, 0, 0}, "a four-character era, not 天平"},
        {"天平", 729, {0, 0, 0}, ""},
        {"元中九年", 1392, {0, 0, 0}, "元中 runs on to 1392"},
        {"安政七年三月三日", 1860, {1860, 3, 24}, "桜田門外の変: 安政 was in force until 3月17日"},
        {"万延元年三月三日", 1860, {1860, 3, 24}, "the same day by the year table's name for 1860"},
        {"安政七年四月一日", 1860, {1860, 5, 21}, "the old era written after the change"},
        {"慶応四年正月三日", 1868, {1868, 1, 27}, "鳥羽・伏見の戦い"},
        {"明治元年正月三日", 1868, {1868, 1, 27}, "明治 dated back to New Year 1868"},
        {"嘉永七年三月三日", 1854, {1854, 3, 31}, "日米和親条約"},
        {"慶長二十年五月八日", 1615, {1615, 6, 4}, "大坂城落城"},
        {"天正二十年四月十二日", 1592, {1592, 5, 23}, "文禄の役 begins; 文禄 only from 12月"},
        {"貞享五年八月一日", 1688, {1688, 8, 26}, "元禄 began 9月30日"},
        {"天平感宝元年四月十四日", 749, {749, 5, 8}, "an era of three months"},
        {"文武天皇二年一月一日", 698, {698, 2, 19}, "the reign's years before 大宝"},
        {"明治六年一月一日", 1872, {1873, 1, 1}, "the first Gregorian day"},
        {"明治五年十二月三日", 1872, {1873, 1, 1}, "a lunisolar date that was never used"},
        {"明治六年", 1872, {1873, 1, 1}, "明治6年 opens on its first day"},
        {"文武天皇", 698, {0, 0, 0}, "the reign alone: the first year shown"},
        {"1873-01-28", 1872, {1873, 1, 28}, "the last day of 1872's year"},
    };
    for (const Row& row : rows) {
        const auto result = findDate(row.input);
        ASSERT_TRUE(result.found) << row.input << ": " << result.error;
        EXPECT_TRUE(result.error.empty());
        EXPECT_EQ(result.found->year, row.year) << row.input << " " << row.why;
        EXPECT_FALSE(result.found->description.empty());
        if (row.gregorian.year == 0) {
            EXPECT_FALSE(result.found->day) << row.input;
        } else {
            ASSERT_TRUE(result.found->day) << row.input;
            EXPECT_EQ(result.found->day->gregorian, row.gregorian) << row.input << " " << row.why;
        }
    }
}

TEST(Query, BadInputSaysWhatIsWrong) {
    struct Row {
        const char* input;
        const char* message;  // the message begins with this
    };
    const Row rows[] = {
        {"", "日付を入力してください"},
        {"   ", "日付を入力してください"},
        {"天昭十年六月二日", "「天昭」という元号は見つかりません"},
        {"天正二十一年", "天正は20年（1593年1月9日）まで"},
        {"天正二十一年一月一日", "天正は20年（1593年1月9日）まで"},
        {"安政八年", "安政は7年（1860年4月7日）まで"},
        {"明治七年一月一日", "明治は6年（1873年1月28日）まで"},
        {"明治六年二月一日", "明治6年は1月28日（1873年1月28日）まで"},
        {"文武天皇元年", "698年2月19日から1873年1月28日"},
        {"天正十年閏六月一日", "天正10年に閏6月はありません（閏月のない年です）"},
        {"大宝元年正月三十日", "大宝元年1月は29日までです"},
        {"天正十年十三月一日", "月は1から12までです"},
        {"天正十年六月〇日", "日は1日からです"},
        {"2000-01-01", "698年2月19日から1873年1月28日"},
        {"0697-12-31", "698年2月19日から1873年1月28日"},
        {"698-02-18", "698年2月19日から1873年1月28日"},
        {"1873-01-29", "698年2月19日から1873年1月28日"},
        {"1900", "698年から1872年までの年を入力してください"},
        {"500年", "698年から1872年までの年を入力してください"},
        {"1582-02-29", "グレゴリオ暦の1582年2月は28日までです"},
        {"J1582-02-30", "ユリウス暦の1582年2月は28日までです"},
        {"1582-13-01", "月は1から12までです"},
        {"朱鳥二年", "698–700年には元号がありません"},
        {"天正(ﾃﾝｼｮｳ十年", "読みの括弧が閉じていません"},
        {"天正十年六月二日午刻", "読み取れません"},
        {"1582-07", "読み取れません"},
        {"J天正", "読み取れません"},
        {"hello", "「hello」という元号は見つかりません"},
    };
    for (const Row& row : rows) {
        const auto result = findDate(row.input);
        EXPECT_FALSE(result.found) << row.input;
        EXPECT_EQ(result.error.rfind(row.message, 0), 0u) << row.input << " gave: " << result.error;
    }
}

// Random strings from the characters dates are made of, and damaged copies of good inputs:
// each gives a day in range or a message, never both, never neither, and never a crash.
TEST(Query, RandomAndDamagedInputAlwaysGivesAResultOrAMessage) {
    const std::vector<std::string> pieces = {
        "天正", "元弘", "建武", "天平", "勝宝", "明治", "朱鳥", "元", "年", "月", "日", "閏", "正", "朔", "晦", "十", "廿", "卅",
        "一", "二", "三", "九", "〇", "百", "1", "5", "8", "2", "0", "9", "-", "/", ".", "J", "G", "(", ")", "（", "）",
        "ﾃﾝ", "ユリウス暦", "グレゴリオ暦", " ", "　", "\xff", "\xe5", "\xe5\xb9", "\x80", "999999999999",
    };
    const std::vector<std::string> good = {"天正十年六月二日", "1582-07-01", "J1582-06-21", "元弘三年五月晦日", "天正", "1582",
                                           "大宝三年閏四月卅日"};
    std::mt19937 random(1582);
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string input;
        if (i % 2 == 0) {
            const int n = std::uniform_int_distribution<>(0, 8)(random);
            for (int k = 0; k < n; ++k) input += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        } else {
            input = good[std::uniform_int_distribution<std::size_t>(0, good.size() - 1)(random)];
            const int edits = std::uniform_int_distribution<>(1, 3)(random);
            for (int k = 0; k < edits && !input.empty(); ++k) {
                const auto at = std::uniform_int_distribution<std::size_t>(0, input.size() - 1)(random);
                switch (std::uniform_int_distribution<>(0, 2)(random)) {
                    case 0: input.erase(at, 1); break;
                    case 1: input.insert(at, pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)]); break;
                    default: input[at] = static_cast<char>(std::uniform_int_distribution<>(0, 255)(random)); break;
                }
            }
        }
        const auto result = findDate(input);
        ASSERT_NE(result.found.has_value(), !result.error.empty()) << input;
        if (!result.found) continue;
        ++found;
        ASSERT_GE(result.found->year, nurukata::data::firstYear) << input;
        ASSERT_LE(result.found->year, nurukata::data::lastYear) << input;
        ASSERT_FALSE(result.found->description.empty()) << input;
        if (result.found->day) {
            ASSERT_EQ(result.found->day->year, result.found->year) << input;
        }
    }
    EXPECT_GT(found, 100) << "some of the damaged inputs still read as dates";
}

}  // namespace
