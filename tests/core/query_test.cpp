// What people type or copy from documents: every accepted form, every kind of bad input with its
// message, bytes that are not UTF-8, and many thousands of random and damaged strings, which must
// always give one answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "data/calendarsystems.h"
#include "data/kijun.h"
#include "model/calendar.h"
#include "model/era.h"
#include "model/query.h"
#include "model/solarterms.h"

namespace {

using namespace nurukata;
using data::CivilDate;
using model::findDate;
using model::Found;
using model::Message;

// The message an input gets, or "" when it was read.
std::string messageOf(const std::string& input) {
    // The variant is kept in a named local because the pointer taken from it below points inside
    // it. The text is copied into the returned string before that local is destroyed.
    const auto result = findDate(input);
    const auto* message = std::get_if<Message>(&result);
    // An empty string stands for success, so the convention holds only while no refusal carries an
    // empty text. The random test at the end asserts exactly that for the messages it meets.
    return message ? message->text : std::string();
}

// Each row goes through findDate once and is checked for the year shown and for the day, or for
// the absence of one. The checks on the variant and on a present day are fatal and end the whole
// test, so the rows after such a failure are not run. A wrong year or date is only recorded and
// the loop goes on.
TEST(Query, AcceptedForms) {
    // A row holds the day in the Gregorian calendar whatever calendar the input uses, so
    // "J1582-06-21", "1582-07-01" and "天正十年六月二日" share one expected value, {1582, 7, 1}.
    struct Row {
        const char* input;
        // This can differ from the Gregorian year of the day: 元禄十五年十二月十四日 has 1702 here and
        // 1703-01-30 as its day, and "1873-01-28" still belongs to 1872.
        int year;             // the lunisolar year shown
        // Only the year part is tested for the marker, which is free to use because the dates read
        // start in 698. With {0, 0, 0} the loop demands that no day was found, so a row cannot
        // leave the day unstated.
        CivilDate gregorian;  // the day found; {0, 0, 0} when the input names no day
        // Printed only when the year or the date is wrong. It may be empty where the input
        // explains itself.
        const char* why;
    };
    const Row rows[] = {
        // Western dates.
        {"1582", 1582, {0, 0, 0}, "a Gregorian year"},
        {"１５８２年", 1582, {0, 0, 0}, "full-width digits and 年"},
        {"1582-07-01", 1582, {1582, 7, 1}, "ISO form"},
        {"1582/7/1", 1582, {1582, 7, 1}, "slashes"},
        {"1582.7.1", 1582, {1582, 7, 1}, "full stops"},
        {"1582年7月1日", 1582, {1582, 7, 1}, "年月日"},
        {" 1582 年 7 月 1 日 ", 1582, {1582, 7, 1}, "spaces anywhere"},
        {"G1582-07-01", 1582, {1582, 7, 1}, "marked Gregorian"},
        {"グレゴリオ暦1582年7月1日", 1582, {1582, 7, 1}, ""},
        {"J1582-06-21", 1582, {1582, 7, 1}, "a Julian date"},
        {"ｊ1582-06-21", 1582, {1582, 7, 1}, "a full-width j"},
        {"ユリウス暦1582年6月21日", 1582, {1582, 7, 1}, ""},
        {"ユリウス暦 1582年10月4日", 1582, {1582, 10, 14}, "the last Julian day in Europe"},
        {"1873-01-28", 1872, {1873, 1, 28}, "the last day of 1872's year"},
        {"1582‐07‐01", 1582, {1582, 7, 1}, "U+2010 hyphens, as word processors set them"},
        // Weekdays, which must be the day's.
        {"1582年7月1日（木）", 1582, {1582, 7, 1}, "本能寺の変 fell on a Thursday"},
        {"1582-07-01(木曜日)", 1582, {1582, 7, 1}, "the weekday in full"},
        {"J1582-06-21（木曜）", 1582, {1582, 7, 1}, "a Julian date's weekday is its day's"},
        {"1860年3月24日(土)", 1860, {1860, 3, 24}, "桜田門外の変, a Saturday"},
        // Japanese dates.
        {"天正10年6月2日", 1582, {1582, 7, 1}, "Arabic numerals"},
        {"天正１０年６月２日", 1582, {1582, 7, 1}, "full-width numerals"},
        {"天正十年六月二日", 1582, {1582, 7, 1}, "kanji numerals"},
        {"天正一〇年六月二日", 1582, {1582, 7, 1}, "kanji digits in place order"},
        {"天正(ﾃﾝｼｮｳ)十年六月二日", 1582, {1582, 7, 1}, "with the reading"},
        {"天正（てんしょう）十年六月二日", 1582, {1582, 7, 1}, "with a reading in full-width parentheses"},
        {"元弘三年五月二十二日", 1333, {1333, 7, 12}, "a southern era, 二十二"},
        {"元弘三年五月廿二日", 1333, {1333, 7, 12}, "廿"},
        {"元弘三年五月晦日", 1333, {1333, 7, 20}, "晦日: the last day"},
        {"天正元年正月朔日", 1573, {1573, 2, 13}, "元年, 正月, 朔日: New Year 1573 (\"26d08d\")"},
        {"大宝三年閏四月一日", 703, {703, 5, 24}, "a leap month"},
        {"大宝三年閏四月卅日", 703, {703, 6, 22}, "卅"},
        {"元禄十五年十二月十四日", 1702, {1703, 1, 30}, "赤穂浪士: month 12 in January of the next year"},
        {"建武三年正月一日", 1336, {1336, 2, 21}, "建武 3: only the northern court's lasted so long"},
        {"天正十年六月", 1582, {1582, 6, 30}, "a month: its first day, the eve of 6月2日"},
        {"天正十年", 1582, {0, 0, 0}, "a year"},
        {"天正10", 1582, {0, 0, 0}, "a year without 年"},
        {"天正", 1573, {0, 0, 0}, "an era alone opens its first year"},
        {"天正(ﾃﾝｼｮｳ)", 1573, {0, 0, 0}, "with its reading"},
        {"天応(ﾃﾝﾉｳ)", 781, {0, 0, 0}, "the year table's reading, as the chronology shows it"},
        {"天平勝宝(ｼｮｳﾎｳ)", 749, {0, 0, 0}, "the chronology shows the last part of this reading only"},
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
        // 1. 大字 and 元日.
        {"天正拾年六月弐日", 1582, {1582, 7, 1}, "拾 and 弐, as formal documents write them"},
        {"天正拾年陸月貳日", 1582, {1582, 7, 1}, "陸 and the older 貳"},
        {"元禄壱拾五年拾弐月拾四日", 1702, {1703, 1, 30}, "壱拾 for ten, as deeds write it"},
        {"元禄拾伍年拾貳月拾肆日", 1702, {1703, 1, 30}, "伍, 貳, 肆"},
        {"元弘參年伍月卄弐日", 1333, {1333, 7, 12}, "參, 卄"},
        {"大宝参年閏肆月丗日", 703, {703, 6, 22}, "参, 肆, 丗"},
        {"元禄拾伍年拾貳月拾四日", 1702, {1703, 1, 30}, "大字 and common digits mixed within a date, not a number"},
        {"天正元年元日", 1573, {1573, 2, 13}, "元日: 1月1日"},
        {"天正元年正月元日", 1573, {1573, 2, 13}, "元日 after 正月"},
        // 2. Era names in older characters.
        {"慶應四年正月三日", 1868, {1868, 1, 27}, "慶應, the form on documents of the time"},
        {"元祿十五年十二月十四日", 1702, {1703, 1, 30}, "祿"},
        {"萬延元年三月三日", 1860, {1860, 3, 24}, "萬"},
        {"寶暦五年", 1755, {0, 0, 0}, "寶"},
        {"寳暦五年", 1755, {0, 0, 0}, "寳"},
        {"寶曆五年", 1755, {0, 0, 0}, "曆 too"},
        {"貞觀", 859, {0, 0, 0}, "觀"},
        {"靈龜元年", 715, {0, 0, 0}, "靈 and 龜"},
        {"壽永二年", 1183, {0, 0, 0}, "壽"},
        {"興國元年", 1340, {0, 0, 0}, "國, a southern era"},
        {"應永", 1394, {0, 0, 0}, "應"},
        {"齊衡", 854, {0, 0, 0}, "齊"},
        {"\uFA19亀元年", 724, {0, 0, 0}, "神 as a CJK compatibility ideograph"},
        // 3. Eras by their reading.
        {"てんしょう10年6月2日", 1582, {1582, 7, 1}, "hiragana; 天承, read the same, had no 10年"},
        {"ﾃﾝｼｮｳ十年六月二日", 1582, {1582, 7, 1}, "half-width katakana"},
        {"テンショウ十年六月二日", 1582, {1582, 7, 1}, "katakana"},
        {"けいおう4年1月3日", 1868, {1868, 1, 27}, ""},
        {"めいじ", 1868, {0, 0, 0}, "an era alone by its reading"},
        {"こうわ5年", 1103, {0, 0, 0}, "康和 had a 5年, 弘和, read the same, had not"},
        {"てんのう元年", 781, {0, 0, 0}, "the year table's reading of 天応"},
        // 4. Cycle names.
        {"天正十年壬午六月二日", 1582, {1582, 7, 1}, "the year's cycle name after 年"},
        {"天正拾壬午年六月弐日", 1582, {1582, 7, 1}, "and before it"},
        {"安政七年庚申三月三日", 1860, {1860, 3, 24}, ""},
        {"安政七年三月三日丁卯", 1860, {1860, 3, 24}, "the day's cycle name after the day"},
        {"安政7年（庚申）3月3日（丁卯）", 1860, {1860, 3, 24}, "both, in parentheses, as the conversion writes them"},
        {"安政七年三月丁卯", 1860, {1860, 3, 24}, "the day by its cycle name alone"},
        {"安政七年庚申三月丁卯日", 1860, {1860, 3, 24}, "with 日 after it"},
        {"天正十年壬午", 1582, {0, 0, 0}, "a year with its cycle name"},
        {"明治六年癸酉一月一日", 1872, {1873, 1, 1}, "明治6年 is the Gregorian year 1873, 癸酉"},
        // 5. What surrounds a date in a text.
        {"「天正十年六月二日」", 1582, {1582, 7, 1}, "quoted"},
        {"『天正十年六月二日』", 1582, {1582, 7, 1}, ""},
        {"（天正十年六月二日）", 1582, {1582, 7, 1}, ""},
        {"(1582-07-01)", 1582, {1582, 7, 1}, ""},
        {"【天正十年六月二日】", 1582, {1582, 7, 1}, ""},
        {"天正十年六月二日。", 1582, {1582, 7, 1}, "a closing full stop"},
        {"天正十年六月二日、", 1582, {1582, 7, 1}, "a comma"},
        {"天正十年六月二日付", 1582, {1582, 7, 1}, "付, as a letter is dated"},
        {"「天正十年六月二日付」。", 1582, {1582, 7, 1}, "all of them, nested"},
        {"（1582年7月1日（木））", 1582, {1582, 7, 1}, "brackets around a date that ends in its weekday"},
        {"　天正\u2003十年\u00A0六月 二日　", 1582, {1582, 7, 1}, "ideographic, em and no-break spaces"},
        // 6. Invisible characters from other programs.
        {"\uFEFF1582-07-01", 1582, {1582, 7, 1}, "a byte-order mark"},
        {"\u200F天正十年六月二日\u200E", 1582, {1582, 7, 1}, "right-to-left and left-to-right marks"},
        {"\u202E1582-07-01\u202C", 1582, {1582, 7, 1}, "an override and its end"},
        {"天正\u200B十年\u2060六月\u200D二日", 1582, {1582, 7, 1}, "zero-width space, word joiner, joiner"},
        {"慶\U000E0100応四年正月三日", 1868, {1868, 1, 27}, "an ideographic variation selector"},
        {"天正\u2F17年六\u2F49\u2F06\u2F47", 1582, {1582, 7, 1}, "Kangxi radicals for 十, 月, 二 and 日, as text from a PDF has them"},
        {"天正十一年元旦", 1583, {1583, 1, 24}, "元旦, New Year's morning"},
        {"天正十一年正月元旦", 1583, {1583, 1, 24}, ""},
        // The court after a date of 1331..1392, as the conversions write it.
        {"正慶2年5月22日（北朝）", 1333, {1333, 7, 12}, ""},
        {"元弘三年五月二十二日（南朝）", 1333, {1333, 7, 12}, ""},
        {"正慶2年5月22日（北朝）・元弘3年5月22日（南朝）", 1333, {1333, 7, 12}, "the converter's japanese column"},
        {"「正慶2年5月22日（北朝）」", 1333, {1333, 7, 12}, "quoted"},
        {"建武元年3月1日（南朝）", 1334, {1334, 4, 13}, "both courts' era"},
        {"元弘三年（北朝）", 1333, {0, 0, 0}, "the north returned to 元弘 in 1333"},
        {"正平7年（北朝）", 1352, {0, 0, 0}, "the north used 正平 in 1351-52"},
        {"観応元年（北朝）・正平5年（南朝）", 1350, {0, 0, 0}, "the chronology's name of a year"},
    };
    // Every row has to satisfy the same checks, so a new form needs only a new line in the table
    // and no code.
    for (const Row& row : rows) {
        const auto result = findDate(row.input);
        // The text streamed after the macro is evaluated only on failure. That matters here,
        // because std::get<Message> would throw on a variant that holds a Found.
        ASSERT_TRUE(std::holds_alternative<Found>(result)) << row.input << ": " << std::get<Message>(result).text;
        // A reference into result, valid until the end of this iteration.
        const Found& found = std::get<Found>(result);
        // For a row without a day this is the only check of which year the name was resolved to:
        // "天平" must give 729 and "天平勝宝" 749, so a shorter era name may not win over a longer one.
        EXPECT_EQ(found.year, row.year) << row.input << " " << row.why;
        // Checked for every accepted form, with or without a day; the wording itself is not fixed
        // here.
        EXPECT_FALSE(found.description.empty());
        // A year, an era or a reign alone must leave the day unset. Filling in New Year's Day as a
        // default would fail these rows.
        if (row.gregorian.year == 0) {
            EXPECT_FALSE(found.day) << row.input;
        } else {
            // Fatal, because the next line dereferences the day and that is undefined when it is
            // unset.
            ASSERT_TRUE(found.day) << row.input;
            // The whole civil date is compared, so a result off by one day, month or leap month
            // cannot pass on the strength of a right year.
            EXPECT_EQ(found.day->gregorian, row.gregorian) << row.input << " " << row.why;
        }
    }
}

// The rows also fix which complaint comes first when an input has several faults. 天正十年閏六月丁卯 is
// told that the leap month does not exist before its cycle name is looked at, and 正慶2年5月32日（北朝） is
// told about the day before the court.
TEST(Query, BadInputSaysWhatIsWrong) {
    // An accepted input yields "" from messageOf, and "" does not begin with any of the messages
    // listed, so a row also fails when its input is read as a date.
    struct Row {
        const char* input;
        // A prefix keeps the rows short, since many messages go on with examples or further
        // detail. The tables of Refusal further down compare whole messages.
        const char* message;  // the message begins with this
        const char* why;
    };
    // Excerpts are quoted in the form the reader works on, not byte for byte as typed. "1５8二"
    // comes back as 「158二」 and "（木" as 「(木」, with full-width digits and brackets turned into
    // ASCII. A new row has to quote the converted form. The court messages differ: they repeat the
    // date with its own numerals, as in 「正慶二年五月二十二日」.
    const Row rows[] = {
        {"", "日付を入力してください", ""},
        {"   ", "日付を入力してください", ""},
        {"「」。", "日付を入力してください", "only what surrounds a date"},
        {"天昭十年六月二日", "「天昭」という元号は見つかりません", ""},
        {"天正二十一年", "天正は20年（グレゴリオ暦 1593年1月9日）まで", ""},
        {"天正二十一年一月一日", "天正は20年（グレゴリオ暦 1593年1月9日）まで", ""},
        {"安政八年", "安政は7年（グレゴリオ暦 1860年4月7日）まで", ""},
        {"明治四十六年一月一日", "明治は45年（グレゴリオ暦 1912年7月29日）まで", "明治 ended in 1912"},
        {"令和7982年", "この暦は令和7981年（グレゴリオ暦 9999年12月31日）まで", "令和 runs on; the years read end"},
        {"天正〇年六月二日", "年は元年（1年）からです", ""},
        {"文武天皇元年", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日", "before the first year record"},
        {"天正十年閏六月一日", "天正10年に閏6月はありません（閏月のない年です）", ""},
        {"大宝元年正月三十日", "大宝元年1月は29日までです", ""},
        {"天正十年十三月一日", "月は1から12までです", ""},
        {"天正十年六月〇日", "日は1日からです", ""},
        {"天正十年六月零日", "日は1日からです", "零 is 0"},
        {"10000-01-01", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日", ""},
        {"0697-12-31", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日", ""},
        {"698-02-18", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日", ""},
        {"J9999-12-31", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日", "a Julian date past the last day read"},
        {"10000", "698年から9999年までの年を入力してください", ""},
        {"500年", "698年から9999年までの年を入力してください", ""},
        {"1582-02-29", "グレゴリオ暦の1582年2月は28日までです", ""},
        {"J1582-02-30", "ユリウス暦の1582年2月は28日までです", ""},
        {"1582-13-01", "月は1から12までです", ""},
        {"朱鳥二年", "朱鳥（686年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です", "朱鳥 is the era of 686"},
        {"天正(ﾃﾝｼｮｳ十年", "読みの括弧が閉じていません", ""},
        {"天正(ﾒｲｼﾞ)十年", "天正の読みはテンショウです（入力はメイジ）", "a reading of another era"},
        {"天正十年六月二日頃", "読み取れません: 「頃」", "頃 is not a word registers write after a date"},
        {"J天正", "読み取れません", ""},
        {"hello", "「hello」という元号は見つかりません", ""},
        // Western dates must be whole, with one kind of separator.
        {"1582-", "読み取れません: 「1582-」は途中で終わっています", "a year and a dash is not a year"},
        {"1582/", "読み取れません: 「1582/」は途中で終わっています", ""},
        {"1582-07", "読み取れません: 「1582-07」は途中で終わっています", "no day"},
        {"1582年7月", "読み取れません: 「1582年7月」は途中で終わっています", ""},
        {"1582-07/01", "読み取れません: 「/01」", "mixed separators"},
        {"1582-07-01日", "読み取れません: 「日」", "日 belongs to the 年月日 form"},
        {"1582年7月1日（木", "読み取れません: 「(木」", "an unclosed weekday"},
        {"1582年7月1日（木）（木）", "読み取れません: 「(木)」", "one weekday"},
        // 1. Only well-formed numbers.
        {"天正十年六月十十日", "数の書き方が正しくありません: 「十十」", "十十 is no number, not 20"},
        {"天正十年六月廿十日", "数の書き方が正しくありません: 「廿十」", "not 30"},
        {"天正十年六月二十三四日", "数の書き方が正しくありません: 「二十三四」", "two last digits"},
        {"天正十年六月〇十日", "数の書き方が正しくありません: 「〇十」", "a coefficient of zero"},
        {"天正十年六月一二十日", "数の書き方が正しくありません: 「一二十」", "two coefficients"},
        {"天正十年六月十〇日", "数の書き方が正しくありません: 「十〇」", "zero after the tens"},
        {"天正1十年", "数の書き方が正しくありません: 「1十」", "Arabic and kanji in one number"},
        {"天正十年六月2十日", "数の書き方が正しくありません: 「2十」", ""},
        {"1５8二", "数の書き方が正しくありません: 「158二」", "full-width digits are digits; 二 is not"},
        {"天正十年二月元日", "元日は1月1日のことです（入力は2月元日）", "元日 is New Year's Day only"},
        {"天正十年閏正月元日", "元日は1月1日のことです（入力は閏1月元日）", ""},
        {"天正十年二月元旦", "元旦は1月1日のことです（入力は2月元旦）", ""},
        // 4. Cycle names that are no cycle name.
        {"天正十年甲丑六月二日", "「甲丑」という干支はありません", "a stem and a branch of different parity"},
        {"天正十年六月二日乙子", "「乙子」という干支はありません", ""},
        {"安政七年三月甲子", "安政7年3月に甲子の日はありません（1日は乙丑、", "甲子 falls outside the month"},
        {"明治六年一月癸巳", "明治6年1月に癸巳の日はありません（1日は癸丑、31日は癸未）", "Gregorian: January has 31 days"},
        {"天正十年閏六月丁卯", "天正10年に閏6月はありません", "the month is checked before the cycle"},
        // The court after a date must be the one whose era it is.
        {"元弘3年5月22日（北朝）", "「元弘3年5月22日」は北朝の日付ではありません（北朝では正慶2年5月22日）", ""},
        {"正慶二年五月二十二日（南朝）", "「正慶二年五月二十二日」は南朝の日付ではありません（南朝では元弘3年5月22日）", ""},
        {"観応元年（南朝）", "「観応元年」は南朝の年ではありません", ""},
        {"正慶2年5月22日（北朝）・元弘3年5月23日（南朝）", "「正慶2年5月22日」（北朝）と「元弘3年5月23日」（南朝）は別の日付です", ""},
        {"天正十年六月二日（北朝）", "北朝・南朝の別は1331–1392年の日付にだけあります", ""},
        {"1333-07-12（北朝）", "北朝・南朝の別は元号で書いた日付に付けます", "a Western date has no court"},
        {"正慶2年5月32日（北朝）", "正慶2年5月は", "the date itself is checked first"},
    };
    // Calling rfind with position 0 can match only at the very start, so a result of 0 means
    // "begins with" and anything else is npos. The check is not fatal, and each failing row is
    // reported in one run.
    for (const Row& row : rows)
        EXPECT_EQ(messageOf(row.input).rfind(row.message, 0), 0u) << row.input << " (" << row.why << ") gave: " << messageOf(row.input);
}

// --- the forms that encyclopedias, registers and colophons write ------------------------------

// What the reader finds for an input that names a day: its Gregorian date, the remark on it.
struct DayCase {
    // Has to name a day. An input that gives only a year fails in expectDays, which is why such
    // inputs are tested separately in the tests below.
    const char* input;
    // Proleptic Gregorian before the reform, also where the input itself carries a Julian date:
    // 天正10年6月2日（1582年6月21日） expects {1582, 7, 1}.
    CivilDate gregorian;
    // Because "" is compared like any other value, a remark that appears where none is expected
    // fails the row too.
    const char* remark;  // the remark exactly; "" for none
    const char* why;
};

// The fatal checks return from this helper only, not from the test that called it. After a failure
// here the remaining rows of this table are skipped, but the caller goes on to its next table.
// Such checks also require the function to return void.
void expectDays(std::span<const DayCase> rows) {
    for (const DayCase& row : rows) {
        const auto result = findDate(row.input);
        // As the message is streamed only on failure, the variant then holds the Message being
        // asked for.
        ASSERT_TRUE(std::holds_alternative<Found>(result)) << row.input << ": " << std::get<Message>(result).text;
        const Found& found = std::get<Found>(result);
        // Guards the dereference on the next line and catches inputs that were read as a mere year
        // or era.
        ASSERT_TRUE(found.day) << row.input << " names no day";
        EXPECT_EQ(found.day->gregorian, row.gregorian) << row.input << " " << row.why;
        // Compared in full, including the order in which several remarks are joined by 。 in one
        // string.
        EXPECT_EQ(found.remark, row.remark) << row.input << " " << row.why;
    }
}

// An input refused with exactly this message.
struct Refusal {
    // Must not be readable as a date: an accepted input gives "" and so differs from the message
    // expected.
    const char* input;
    // The full text, including the closing examples in （例: …） where the message has them. A change
    // to those examples therefore touches every row that quotes them.
    const char* message;
    const char* why;
};

void expectRefusals(std::span<const Refusal> rows) {
    // One independent check for each row, none of them fatal, so a changed wording shows up in all
    // the rows it affects at once.
    for (const Refusal& row : rows) EXPECT_EQ(messageOf(row.input), row.message) << row.input << " (" << row.why << ")";
}

// A complete Western date is held against the day in both calendars, and the remark says which one
// agreed: for 天正10年6月2日, 6月21日 is the Julian date and 7月1日 the Gregorian. A Western year alone
// gets no remark, since it does not tell the calendars apart.
TEST(Query, AWesternDateBesideTheJapaneseOne) {
    // 元禄15年12月14日 shows why two Western years are accepted for one day. The lunisolar year begins
    // in 1702 and the day itself is 1703-01-30, so 1702 and 1703 both fit.
    const DayCase rows[] = {
        {"天正10年6月2日（1582年6月21日）", {1582, 7, 1}, "括弧内はユリウス暦", "an encyclopedia's Julian date before 1582-10-15"},
        {"天正10年6月2日（1582年7月1日）", {1582, 7, 1}, "括弧内はグレゴリオ暦", "the proleptic Gregorian date"},
        {"1582年6月21日（天正10年6月2日）", {1582, 7, 1}, "西暦はユリウス暦", "the Western date first"},
        {"天正10年（1582年）6月2日", {1582, 7, 1}, "", "the Western year after the era year"},
        {"天正10年(1582)6月2日", {1582, 7, 1}, "", "ASCII brackets, no 年 inside"},
        {"1582（天正10）年6月2日", {1582, 7, 1}, "", "the era year in brackets after the Western one"},
        {"1582年（天正10年）6月2日", {1582, 7, 1}, "", "with 年 in both"},
        {"天正十年（一五八二）六月二日", {1582, 7, 1}, "", "kanji digits"},
        {"天正十年〔1582年〕六月二日", {1582, 7, 1}, "", "〔〕"},
        {"天正10年6月2日[J1582-06-21]", {1582, 7, 1}, "括弧内はユリウス暦", "a marked Julian date in []"},
        {"天正10年6月2日（1582年7月1日（木））", {1582, 7, 1}, "括弧内はグレゴリオ暦", "with the right weekday"},
        {"元禄15年（1702年）12月14日", {1703, 1, 30}, "", "the year the lunisolar year begins in, though the day is in 1703"},
        {"元禄15年12月14日（1703年）", {1703, 1, 30}, "", "the year the day is in"},
        {"慶長5年9月15日（1600年10月21日）", {1600, 10, 21}, "括弧内はグレゴリオ暦", "after the reform, Gregorian"},
        {"昭和20年8月15日（1945年8月15日）", {1945, 8, 15}, "括弧内はグレゴリオ暦", ""},
        {"天正10年6月2日（1582年6月21日）没", {1582, 7, 1}, "括弧内はユリウス暦。「没」は日付に含めていません", "and a register's word"},
    };
    expectDays(rows);
    // A year beside a year names no day, so it cannot go through expectDays. If the input were
    // refused, std::get would throw and the test would fail by that exception.
    EXPECT_EQ(std::get<Found>(findDate("天正10年（1582年）")).year, 1582) << "an era year beside its Western year";
    // The answer names the day in both calendars and repeats what was typed, with its calendar
    // mark if it had one. The wording for a year alone depends on its kind: 天正10年 "begins in" 1582
    // because a lunisolar year reaches into the next one, while 昭和20年 simply is 1945.
    const Refusal refused[] = {
        {"天正10年6月2日（1582年6月22日）", "天正10年6月2日はグレゴリオ暦1582年7月1日、ユリウス暦1582年6月21日です（入力は1582年6月22日）",
         "neither calendar's date of the day"},
        {"1582年6月22日（天正10年6月2日）", "天正10年6月2日はグレゴリオ暦1582年7月1日、ユリウス暦1582年6月21日です（入力は1582年6月22日）",
         "in either order"},
        {"天正10年6月2日（ユリウス暦1582年7月1日）", "天正10年6月2日はグレゴリオ暦1582年7月1日、ユリウス暦1582年6月21日です（入力はユリウス暦1582年7月1日）",
         "the Gregorian date marked Julian"},
        {"天正10年6月2日（1583年）", "天正10年6月2日はグレゴリオ暦1582年7月1日、ユリウス暦1582年6月21日です（入力は1583年）", "another year"},
        {"天正10年（1583年）", "天正10年は1582年に始まる年です（入力は1583年）", "a year alone: the year it begins in"},
        {"昭和20年（1946年）", "昭和20年は1945年です（入力は1946年）", "a Gregorian year"},
        {"天正10年6月2日（1582年7月1日（金））", "グレゴリオ暦 1582年7月1日は木曜日です（入力は金）", "the Western date's weekday too"},
        {"天正10年6月2日（1582年6月）", "読み取れません: 「1582年6月」は途中で終わっています（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）",
         "a Western date cut short"},
        {"天正10年(1582年)6月2日(1582年7月1日)", "読み取れません: 「(1582年7月1日)」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）",
         "one Western date beside the Japanese one"},
    };
    expectRefusals(refused);
}

// Pairs of inputs that name the same day: a form with its plain equivalent.
void expectSameDays(std::span<const std::pair<const char*, const char*>> rows) {
    // The plain form supplies the expected day, so a row needs no Gregorian date worked out by
    // hand.
    for (const auto& [form, plain] : rows) {
        // Both variants are named locals, as the checks below read from each of them several
        // times.
        const auto a = findDate(form), b = findDate(plain);
        ASSERT_TRUE(std::holds_alternative<Found>(a)) << form << ": " << std::get<Message>(a).text;
        ASSERT_TRUE(std::holds_alternative<Found>(b)) << plain << ": " << std::get<Message>(b).text;
        // Both sides must name a day before either is dereferenced. Two inputs that both gave only
        // a year would otherwise reach the comparison with nothing to compare.
        ASSERT_TRUE(std::get<Found>(a).day && std::get<Found>(b).day) << form;
        // Compares the running day number alone. Remarks and descriptions may differ between the
        // two forms.
        EXPECT_EQ(std::get<Found>(a).day->days, std::get<Found>(b).day->days) << form << " is " << plain;
    }
}

// The sixty-year cycle picks out one year only in an era that holds the name once. With a year
// number present, the cycle name or branch is a check on it; without one, it has to supply the
// number.
TEST(Query, TheYearByItsBranchOrCycleName) {
    // 天正 has a single 壬午, its year 10, so 天正壬午 is enough. 寛永甲子 resolves to 寛永元年 in the same way,
    // although New Year of 1624 still lay in 元和10年; the day is found all the same and the remark
    // gives the name then in force.
    const DayCase rows[] = {
        {"安政七申年三月三日", {1860, 3, 24}, "", "the branch after the number, before 年"},
        {"嘉永六年丑年六月三日", {1853, 7, 8}, "", "after 年, and 年 again: the day Perry came"},
        {"天正壬午六月二日", {1582, 7, 1}, "", "the cycle name alone: 天正's one 壬午"},
        {"元禄十五壬午歳臘月十四日", {1703, 1, 30}, "", "歳, and 臘月 for month 12"},
        {"寛永甲子歳正月元日", {1624, 2, 19}, "当日は元和10年1月1日（入力は寛永元年1月1日）", "寛永元年 (1624, 甲子) began on 2月30日"},
    };
    expectDays(rows);
    // 歳 is read like 年, and the number and cycle name may stand together before it or on either
    // side of 年.
    const std::pair<const char*, const char*> same[] = {
        {"文化十四丁丑年七月朔日", "文化十四年七月一日"},
        {"享保元年丙申歳八月一日", "享保元年八月一日"},
        {"寛永甲子歳三月一日", "寛永元年三月一日"},
    };
    expectSameDays(same);
    // Inputs that stop at the year, so only the year and the missing day are checked. A final 年 or
    // 歳 is optional, as 嘉永六丑 shows.
    const std::pair<const char*, int> years[] = {{"文久三亥年", 1863}, {"嘉永六丑", 1853}, {"寛永甲子歳", 1624}, {"享保元年丙申歳", 1716}};
    for (const auto& [input, year] : years) {
        const auto result = findDate(input);
        ASSERT_TRUE(std::holds_alternative<Found>(result)) << input << ": " << std::get<Message>(result).text;
        EXPECT_EQ(std::get<Found>(result).year, year) << input;
        EXPECT_FALSE(std::get<Found>(result).day) << input;
    }
    // Four different failures: a name that contradicts the number, a name that no year of the era
    // bears, a name that two years bear, and a pair that is not in the cycle. 昭和 shows the third:
    // 丙寅 is 1926, year 1, and comes round sixty years later in 1986, year 61, so the number has to
    // be typed.
    const Refusal refused[] = {
        {"文久三子年", "文久3年は癸亥の年です（入力は子）", "the branch of another year"},
        {"安政七酉年三月三日", "安政7年は庚申の年です（入力は酉）", ""},
        {"天正壬子", "天正に壬子の年はありません（天正は元年癸酉から20年壬辰まで）", "no year of the era bears it"},
        {"慶応甲子", "慶応に甲子の年はありません（慶応は元年乙丑から4年戊辰まで）", "慶応 began in 乙丑 1865"},
        {"昭和丙寅", "昭和で丙寅の年は元年・61年です。年の数も入力してください", "昭和 lasted longer than the cycle"},
        {"天正甲丑", "「甲丑」という干支はありません", "no cycle name at all"},
    };
    expectRefusals(refused);
}

// Names of months and days are turned into numbers before the date is looked up. The leap mark,
// the length of the month and the messages then work as they do for numerals.
TEST(Query, OldNamesOfMonthsAndDays) {
    // 望 is day 15 and 既望 the day after it, 16. Season names count three to a season, so 孟春 is
    // month 1, 季夏 month 6 and 仲秋 month 8.
    const std::pair<const char*, const char*> same[] = {
        {"天正十年水無月二日", "天正十年六月二日"}, {"天正十年季夏二日", "天正十年六月二日"}, {"元禄十五年師走十四日", "元禄十五年十二月十四日"},
        {"元禄十五年極月十四日", "元禄十五年十二月十四日"}, {"天正二年端月朔日", "天正二年一月一日"}, {"天正二年孟春朔日", "天正二年一月一日"},
        {"大宝三年閏卯月一日", "大宝三年閏四月一日"}, {"天正十年如月一日", "天正十年二月一日"}, {"天正十年衣更着一日", "天正十年二月一日"},
        {"天正十年皐月一日", "天正十年五月一日"}, {"天正十年皋月一日", "天正十年五月一日"}, {"天正十年文月一日", "天正十年七月一日"},
        {"天正十年葉月一日", "天正十年八月一日"}, {"天正十年仲秋一日", "天正十年八月一日"}, {"天正十年長月一日", "天正十年九月一日"},
        {"天正十年神無月一日", "天正十年十月一日"}, {"天正十年神在月一日", "天正十年十月一日"}, {"天正十年霜月一日", "天正十年十一月一日"},
        {"天正十年弥生望", "天正十年三月十五日"}, {"天正十年彌生望日", "天正十年三月十五日"}, {"天正十年三月既望", "天正十年三月十六日"},
    };
    expectSameDays(same);
    // Words that do not fix a single day give the first day of the month and leave the rest to the
    // remark. That is why 上旬, 中旬 and 下旬 of 天正十年六月 all expect 1582-06-30, which is 6月1日.
    const DayCase rows[] = {
        {"天正十年六月上旬", {1582, 6, 30}, "上旬は6月1日から10日", "the month opens: 6月2日 was 1582-07-01"},
        {"天正十年六月中旬", {1582, 6, 30}, "中旬は6月11日から20日", ""},
        {"天正十年六月下旬", {1582, 6, 30}, "下旬は6月21日から30日", "6月 of 1582 had 30 days"},
        {"天正十年六月吉辰", {1582, 6, 30}, "「吉辰」は日を記さない書き方です", ""},
        {"天正十年六月良辰", {1582, 6, 30}, "「良辰」は日を記さない書き方です", ""},
        {"天正十年季夏吉旦", {1582, 6, 30}, "「吉旦」は日を記さない書き方です", "a season name and a good day"},
        {"天正元年孟春吉日", {1573, 2, 13}, "当日は元亀4年1月1日（入力は天正元年1月1日）。「吉日」は日を記さない書き方です", "and the era's remark"},
    };
    expectDays(rows);
    // Handled outside the table because the expected remark is built from the month length that
    // the result itself reports, not from a number written here.
    const auto lastTen = findDate("天正十年五月下旬");
    ASSERT_TRUE(std::holds_alternative<Found>(lastTen));
    // Ties two parts of one answer together: the last day named in the remark must be the length
    // stored with the day.
    EXPECT_EQ(std::get<Found>(lastTen).remark, "下旬は5月21日から" + std::to_string(std::get<Found>(lastTen).day->monthLength) + "日")
        << "下旬 ends with the month";
    // The messages speak in numbers even where a name was typed: 閏弥生 is answered as 閏3月 and 睦月 as
    // 1月.
    const Refusal refused[] = {
        {"天正十年閏弥生一日", "天正10年に閏3月はありません（閏月のない年です）", "the year has no leap month"},
        {"大宝元年睦月三十日", "大宝元年1月は29日までです", "the named month has its length"},
        {"天正十年望月", "読み取れません: 「望月」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "望月 names no month"},
    };
    expectRefusals(refused);
}

// The year before the term sets the span that is searched. An era year means the lunisolar year,
// which can run into the next Western year; a Western year means January to December, in the
// Julian calendar when it is marked so.
TEST(Query, ASolarTermWithItsYear) {
    // The days counted from 立春 include 立春 itself. 八十八夜 of 寛政十年 is 1798-02-04 plus 87 days, which
    // is 1798-05-02. That 立春 lies before the New Year of 寛政十年, which has none of its own as a row
    // below shows, so the count may start outside the year asked for. For 土用 and 彼岸, which last
    // several days, the day given is the first and the remark tells where the span ends or has its
    // middle.
    const DayCase rows[] = {
        {"天正十年立春", {1582, 2, 7}, "", "宣明暦 ran two days behind the sun by then"},
        {"天正十年冬至", {1582, 12, 23}, "", "the 冬至 in 天正10年's 11月, not its list's, in the year before"},
        {"1582年立春", {1582, 2, 7}, "", "the term in that Gregorian year"},
        {"ユリウス暦1582年冬至", {1582, 12, 23}, "", "a Julian year"},
        {"天正10年雨水", {1582, 2, 22}, "", "正月中 from 764"},
        {"天正十年驚蟄", {1582, 3, 9}, "", "as 宣明暦 wrote it"},
        {"天正十年啓蟄", {1582, 3, 9}, "", "as the calendars from 1685 write it: the same term"},
        {"天平二年啓蟄", {730, 2, 21}, "", "under 儀鳳暦 啓蟄 was 正月中, at 330°"},
        {"天平二年驚蟄", {730, 2, 21}, "", "the other writing finds that term too"},
        {"元禄十三年節分", {1701, 2, 4}, "節分は立春の前日", "節分 from 1685"},
        {"元禄十三年八十八夜", {1700, 5, 3}, "八十八夜は立春から数えて88日目", ""},
        {"元禄十三年二百十日", {1700, 9, 2}, "二百十日は立春から数えて210日目", "a name that begins with a numeral"},
        {"貞享元年節分", {1685, 2, 3}, "節分は立春の前日", "貞享元年12月30日: the 貞享二年暦 opens with it"},
        {"元禄十三年夏土用", {1700, 7, 19}, "夏土用は6月21日（立秋の前日）まで", "the first of its days"},
        {"1582年冬土用", {1582, 1, 20}, "冬土用は1月4日（立春の前日）まで", "in the Gregorian year: the one begun in 天正9年12月"},
        {"天保十四年秋彼岸", {1843, 9, 21}, "秋彼岸の中日は9月1日、明けは9月4日", "寛政暦's rule: 入り the day before 秋分"},
        {"1700年半夏生", {1700, 7, 2}, "半夏生は夏至から七十二候の二候目", ""},
        {"元禄十三年入梅", {1700, 6, 16}, "入梅は芒種の翌日から最初の壬の日", "芒種 not counted before 1755"},
        {"元禄十三年春社", {1700, 3, 24}, "春社は春分に最も近い戊の日", ""},
        {"嘉永元年立春", {1848, 2, 5}, "当日は弘化5年1月1日（入力は嘉永元年立春）", "the day the issued calendar gives (the theory: 2月4日 23:57)"},
        {"嘉永五年清明", {1852, 4, 4}, "", "the issued day again (the theory: 4月5日 0:09)"},
        {"1852年清明", {1852, 4, 4}, "", ""},
        {"明治五年冬至", {1872, 12, 21}, "", "the last term of the lunisolar calendars"},
        {"建仁二年冬至", {1202, 12, 23}, "", "the 朔旦冬至 of 11月1日, where the issued calendar moved it (computed: 閏10月29日)"},
        {"寛政十年八十八夜", {1798, 5, 2}, "八十八夜は立春から数えて88日目", "from the 立春 shown, 修正宝暦暦's 1798-02-04"},
        {"天正十年（1582年）立春", {1582, 2, 7}, "", "with the Western year beside it"},
        {"天正十年立春生", {1582, 2, 7}, "「生」は日付に含めていません", "a register's word after it"},
    };
    expectDays(rows);
    // The reader refuses to choose for the user. A term that occurs twice in the year is answered
    // with both dates, 彼岸 and 土用 without a season with all their occurrences, and a term that the
    // calendar of that year did not carry with the years that did. A term missing only because of
    // where the year begins and ends gets a message of its own.
    const Refusal refused[] = {
        {"天正十年節分", "天正10年の暦に節分はありません（節分は1685年の暦から）", "the calendars before 貞享暦 had no 節分"},
        {"天正十年八十八夜", "天正10年の暦に八十八夜はありません（八十八夜は1656年から1684年と、1686年からの暦に）",
         "first printed in the 伊勢暦 of 1656"},
        {"貞享二年二百十日", "貞享2年の暦に二百十日はありません（二百十日は1656年から1684年と、1686年からの暦に）",
         "left out of the calendar of 1685"},
        {"貞享二年入梅", "貞享2年の暦に入梅はありません（入梅は1686年の暦から）", ""},
        {"天保十四年彼岸", "天保14年に彼岸は2回あります（春彼岸 2月18日・秋彼岸 8月28日）。春彼岸、秋彼岸のように入力してください",
         "a 雑節 of two seasons, named without one"},
        {"元禄十三年土用", "元禄13年に土用は4回あります（春土用 3月1日・夏土用 6月4日・秋土用 9月7日・冬土用 12月10日）。"
                         "春土用、夏土用、秋土用、冬土用のように入力してください",
         ""},
        {"寛政十年立春", "寛政10年に立春の日はありません", "a year whose 立春 fell in the years on either side"},
        {"天正二年立春", "天正2年に立春は2日あります（1月6日・12月17日）。月日で入力してください", "and one that had two"},
        {"享保元年節分", "享保元年に節分は2日あります（1月12日・12月23日）。月日で入力してください", "the eves of both"},
        {"明治六年立春", "二十四節気と雑節はグレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 1872年12月31日までの暦にあります", ""},
        {"698年立春", "二十四節気と雑節はグレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 1872年12月31日までの暦にあります",
         "698's 立春 came before the first day"},
        {"天正十年（1583年）立春", "天正10年立春はグレゴリオ暦1582年2月7日、ユリウス暦1582年1月28日です（入力は1583年）", ""},
        {"天正十年立春頃", "読み取れません: 「頃」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "only the listed words after it"},
    };
    expectRefusals(refused);
}

// A round trip: the model lists the terms with their days, the name is written after the year, and
// findDate must come back to the same day. No expected dates are written down, so the test shows
// that reader and model agree, while the table in ASolarTermWithItsYear ties them to fixed dates.
TEST(Query, EveryTermOfAYearIsFoundOnItsDay) {
    // The lunisolar years of each naming of the spring terms and of each kind of system.
    for (const int year : {730, 1100, 1582, 1697, 1850, 1872}) {
        // The terms of one lunisolar year, the same span that an era year stands for in the input.
        const std::vector<model::SolarTerm> terms = model::termsWithin(year);
        // The year is written by the program's own function, so its output must also be something
        // that the reader accepts.
        const std::string eraYear = model::documentYearText(model::newYearOf(year));
        for (const model::SolarTerm& term : terms) {
            const std::string name(model::termName(term));
            // Counted by name and not by position, because the name is all that the input will
            // hold. A lunisolar year can contain a term both near its start and near its end, as
            // 天正二年 does with 立春.
            const auto twice = std::count_if(terms.begin(), terms.end(), [&](const model::SolarTerm& t) { return model::termName(t) == name; });
            if (twice > 1) continue;  // refused, as in ASolarTermWithItsYear
            const auto found = findDate(eraYear + name);
            // Fatal, since the next line takes the Found out of the variant.
            ASSERT_TRUE(std::holds_alternative<Found>(found)) << eraYear << name << ": " << std::get<Message>(found).text;
            EXPECT_EQ(std::get<Found>(found).day->days, term.days) << eraYear << name;
        }
    }
    // By the Western year: each term that falls in it.
    for (const int year : {1100, 1582, 1850}) {
        // Walks the day numbers from January 1 up to, but not including, January 1 of the next
        // year, so leap years need no special case.
        for (long d = data::daysFromCivil(year, 1, 1); d < data::daysFromCivil(year + 1, 1, 1); ++d) {
            // Days without a term give nothing and are passed over; a day with one is looked up
            // again by its name.
            const auto term = model::solarTermOn(d);
            if (!term) continue;
            // Gives inputs such as 1582年立春. There is no skip for repeated names here, unlike the
            // loop above: the Gregorian year keeps step with the sun, and the test relies on each
            // name falling once in each of these three years.
            const std::string input = std::to_string(year) + "年" + std::string(model::termName(*term));
            const auto found = findDate(input);
            ASSERT_TRUE(std::holds_alternative<Found>(found)) << input << ": " << std::get<Message>(found).text;
            EXPECT_EQ(std::get<Found>(found).day->days, d) << input;
        }
    }
}

// The short form drops 年, 月 and 日 and puts a separator in their place. The first separator
// decides, and the same one must stand between month and day.
TEST(Query, EndorsementForms) {
    // 天文十三 九 stops at the month and must behave like 天文十三年九月, which means the month's first day. A
    // leap mark stays with its month, as in 閏四.
    const std::pair<const char*, const char*> same[] = {
        {"天文十三 九 廿三", "天文十三年九月廿三日"}, {"天文十三　九　廿三", "天文十三年九月廿三日"}, {"天文十三、九、廿三", "天文十三年九月廿三日"},
        {"天文十三・九・廿三", "天文十三年九月廿三日"}, {"天正10.6.2", "天正十年六月二日"},          {"天文十三 九", "天文十三年九月"},
        {"大宝三、閏四、一", "大宝三年閏四月一日"},
    };
    expectSameDays(same);
    // Spaces next to 年, 月 and 日 are ignored, as in the accepted form " 1582 年 7 月 1 日 ". Between
    // two numbers a space has meaning, and "15 82" must not close up into 1582.
    const Refusal refused[] = {
        {"天文十三 九、廿三", "読み取れません: 「、廿三」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "one separator throughout"},
        {"天文十三 十三 一", "月は1から12までです", ""},
        {"15 82", "読み取れません: 「 82」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "a space parts two numbers, never joins them"},
    };
    expectRefusals(refused);
}

// A listed word after the date is set aside and quoted in the remark, and the day stays as
// written. Words for a time of day add a second sentence saying that the hour was not converted,
// so 亥刻 never moves the date.
TEST(Query, WordsAfterADate) {
    // A time and a register's word may follow each other. 未明卒 is quoted as one piece and gets the
    // sentence about the hour because part of it is a time.
    const DayCase rows[] = {
        {"嘉永6年10月10日生", {1853, 11, 10}, "「生」は日付に含めていません", "a register's birth"},
        {"文化十四丁丑年七月朔日没", {1817, 8, 13}, "「没」は日付に含めていません", "and death"},
        {"天正十年六月二日誕生", {1582, 7, 1}, "「誕生」は日付に含めていません", ""},
        {"天正十年六月二日書之", {1582, 7, 1}, "「書之」は日付に含めていません", "a colophon: wrote this"},
        {"天正十年六月二日亥刻", {1582, 7, 1}, "「亥刻」は日付に含めていません。時刻は換算していません", "a branch's hour"},
        {"天正十年六月二日亥の刻", {1582, 7, 1}, "「亥の刻」は日付に含めていません。時刻は換算していません", ""},
        {"天正十年六月二日夜九ツ時", {1582, 7, 1}, "「夜九ツ時」は日付に含めていません。時刻は換算していません", "a counted hour"},
        {"天正十年六月二日八ツ半時", {1582, 7, 1}, "「八ツ半時」は日付に含めていません。時刻は換算していません", ""},
        {"天正十年六月二日早朝", {1582, 7, 1}, "「早朝」は日付に含めていません。時刻は換算していません", ""},
        {"天正十年六月二日未明卒", {1582, 7, 1}, "「未明卒」は日付に含めていません。時刻は換算していません", "a time and a word"},
        {"1582年7月1日歿", {1582, 7, 1}, "「歿」は日付に含めていません", "after a Western date too"},
        {"「天正十年六月二日夜」", {1582, 7, 1}, "「夜」は日付に含めていません。時刻は換算していません", "quoted"},
    };
    expectDays(rows);
    // The input names only a year, which expectDays would reject, so its remark is checked by
    // hand.
    const auto year = findDate("嘉永六丑年生");
    ASSERT_TRUE(std::holds_alternative<Found>(year));
    EXPECT_EQ(std::get<Found>(year).remark, "「生」は日付に含めていません") << "after a year";
    // What is left after the date has to be made up entirely of listed words. 生日 begins with 生 and
    // 午後 with the branch 午, yet both are refused because the rest does not fit.
    const Refusal refused[] = {
        {"天正十年六月二日頃", "読み取れません: 「頃」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "only the listed words"},
        {"天正十年六月二日生誕", "読み取れません: 「生誕」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "a typing error is no date"},
        {"天正十年六月二日午後", "読み取れません: 「午後」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "午 alone is no hour"},
        {"天正十年六月二十日生日", "読み取れません: 「生日」（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", ""},
    };
    expectRefusals(refused);
}

// Covers dates on both sides of the span that has year pages. Later eras are read with Gregorian
// months and days, and earlier eras are recognised by name only to say that they lie before the
// range.
TEST(Query, ErasBeforeAndAfterTheYearTables) {
    // An era name is accepted for the whole Gregorian year in which it changed, with a remark
    // giving the name in force: 明治45年7月30日 is 大正元年, and 大正元年1月1日 is 明治45年. 皇紀 runs 660 years ahead
    // of the Western count, so 2600 is 1940.
    const DayCase rows[] = {
        {"明治六年二月一日", {1873, 2, 1}, "", "after the lunisolar years"},
        {"明治四十五年七月二十九日", {1912, 7, 29}, "", "明治's last day"},
        {"大正元年七月三十日", {1912, 7, 30}, "", "大正 from 1912-07-30"},
        {"明治45年7月30日", {1912, 7, 30}, "当日は大正元年7月30日（入力は明治45年7月30日）", "the old era after the change"},
        {"大正元年1月1日", {1912, 1, 1}, "当日は明治45年1月1日（入力は大正元年1月1日）", "the new era's first year before it"},
        {"昭和元年12月25日", {1926, 12, 25}, "", ""},
        {"昭和20年8月15日", {1945, 8, 15}, "", ""},
        {"平成元年1月8日", {1989, 1, 8}, "", ""},
        {"昭和64年1月7日", {1989, 1, 7}, "", ""},
        {"平成31年5月1日", {2019, 5, 1}, "当日は令和元年5月1日（入力は平成31年5月1日）", ""},
        {"令和元年5月1日", {2019, 5, 1}, "", ""},
        {"令和7981年12月31日", {9999, 12, 31}, "", "the last day read"},
        {"1945-08-15", {1945, 8, 15}, "", "a Western date after 1872"},
        {"9999-12-31", {9999, 12, 31}, "", ""},
        {"皇紀2600年11月10日", {1940, 11, 10}, "", "紀元二千六百年記念式典"},
    };
    expectDays(rows);
    // Years without a day. 昭和 alone stands for its first year, 1926, just as 天正 alone does for
    // 1573.
    const std::pair<const char*, int> years[] = {{"大正元年", 1912}, {"昭和", 1926}, {"2019", 2019}, {"皇紀二千六百年", 1940},
                                                 {"紀元2600年", 1940}, {"明治七年", 1874}};
    for (const auto& [input, year] : years) {
        const auto result = findDate(input);
        ASSERT_TRUE(std::holds_alternative<Found>(result)) << input << ": " << std::get<Message>(result).text;
        EXPECT_EQ(std::get<Found>(result).year, year) << input;
        // A year can be found and described without having a page, so code that opens pages must
        // ask hasPage first.
        EXPECT_FALSE(std::get<Found>(result).hasPage()) << input << ": the pages end with 1872";
    }
    // The limit is the lunisolar year and not the Western one: this day is in January 1873 but is
    // the last day of the year 1872.
    EXPECT_TRUE(std::get<Found>(findDate("明治六年一月二十八日")).hasPage()) << "the lunisolar year 1872 runs to 1873-01-28";
    // 皇紀2242 would be 1582, and a month and day after it could be taken as lunisolar or Gregorian,
    // so they are accepted only from 1873. 皇紀10660 is the Western year 10000, one past the last
    // year read, and gets the same answer as a plain year out of range.
    const Refusal refused[] = {
        {"大化元年", "大化（645–650年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です", "the first era"},
        {"大化", "大化（645–650年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です", "an era alone"},
        {"白雉三年六月一日", "白雉（650–654年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です", ""},
        {"朱鳥元年", "朱鳥（686年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です", "the era of 686, no placeholder"},
        {"たいか元年", "大化（645–650年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です", "by its reading"},
        {"大正十六年", "大正は15年（グレゴリオ暦 1926年12月24日）まで", ""},
        {"平成2年2月29日", "平成2年2月は28日までです", "1990 was no leap year"},
        {"皇紀2242年6月2日", "皇紀で月日を書く日付は1873年（明治6年）からです", "before 1873 the months were lunisolar"},
        {"皇紀10660", "698年から9999年までの年を入力してください", ""},
    };
    expectRefusals(refused);
}

// Latin spellings lead to a reading, so they share its ambiguities. The number of the year can
// settle them: "Tensho 10" must be 天正 because 天承 has no tenth year, while "Tensho 2" fits both and
// is refused.
TEST(Query, EraNamesInLatinLetters) {
    // The separators ".", "/" and "-" follow an era name as they do a Western year, and the order
    // is always year, month, day. "Kan'ei 1.2.30" is month 2, day 30, a day that a lunisolar month
    // can have.
    const DayCase rows[] = {
        {"Tenshō 10.6.2", {1582, 7, 1}, "", "Hepburn with a macron"},
        {"Tensho 10/6/2", {1582, 7, 1}, "", "without it"},
        {"TENSHO 10-6-2", {1582, 7, 1}, "", "any case"},
        {"Ten-shō 10.6.2", {1582, 7, 1}, "", "a hyphen inside"},
        {"Tenshou 10.6.2", {1582, 7, 1}, "", "the long vowel spelt out"},
        {"ansei 7-3-3", {1860, 3, 24}, "", ""},
        {"Kan'ei 1.2.30", {1624, 4, 17}, "", "n' before a vowel"},
        {"Kanei 1.2.30", {1624, 4, 17}, "", "and without the apostrophe"},
        {"Kan’ei 1.2.30", {1624, 4, 17}, "", "a typographic apostrophe"},
        {"Tempyō 1.8.5", {729, 9, 6}, "", "m before p, as older Hepburn writes it"},
        {"Tenpyō-shōhō 1.7.2", {749, 8, 23}, "", "a four-character era"},
        {"Keiō 4.1.3", {1868, 1, 27}, "", ""},
        {"Ōwa 1.2.16", {961, 3, 10}, "", "a capital with a macron"},
        {"Tenshō 10年6月2日", {1582, 7, 1}, "", "with 年, 月 and 日"},
        {"Shōwa 20.8.15", {1945, 8, 15}, "", "正和 had no 20th year"},
        {"Reiwa 1.5.1", {2019, 5, 1}, "", ""},
    };
    expectDays(rows);
    // The message repeats the spelling as it was typed, with its capitals and macrons, and lists
    // every era that the reading fits with its years.
    const Refusal refused[] = {
        {"Tensho 2", "「Tensho」と読む元号は天承（1131–1132年）・天正（1573–1593年）です。漢字で入力してください", "told apart as kana are"},
        {"Jōō 1", "「Jōō」と読む元号は貞応（1222–1225年）・承応（1652–1655年）です。漢字で入力してください", ""},
        {"Tensyo 10", "「Tensyo」という元号は見つかりません（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）", "Kunrei is not Hepburn"},
    };
    expectRefusals(refused);
    // J has two roles. Before a number it marks a Julian date, and in "Jōō 1" above it begins an
    // era's name, so the letter alone cannot decide.
    EXPECT_EQ(std::get<Found>(findDate("J1582-06-21")).day->gregorian, (CivilDate{1582, 7, 1})) << "J alone is still the Julian mark";
    // The same for G, which in "G1582-07-01" marks a Gregorian date.
    EXPECT_EQ(std::get<Found>(findDate("Genna 1")).year, 1615) << "G begins an era's name";
}

// A wrong cycle name or weekday is refused with the right one named, and nothing else.
TEST(Query, WrongCycleNamesAndWeekdaysNameTheRightOnes) {
    // Whole messages, since the corrected name is the point. A weekday belongs to the day and not
    // to the calendar: Julian 1582-06-21 and Gregorian 1582-07-01 are one Thursday, and each
    // message names the calendar that was typed. 明治6年 takes its cycle name from the Gregorian year
    // 1873, 癸酉, and not from 壬申, the name of 1872.
    const std::pair<const char*, const char*> rows[] = {
        {"安政七年三月三日戊辰", "安政7年3月3日は丁卯の日です（入力は戊辰）"},
        {"安政七年三月三日（戊辰）", "安政7年3月3日は丁卯の日です（入力は戊辰）"},
        {"安政七年辛酉三月三日", "安政7年は庚申の年です（入力は辛酉）"},
        {"安政七年辛酉三月丁卯", "安政7年は庚申の年です（入力は辛酉）"},
        {"天正十年辛巳", "天正10年は壬午の年です（入力は辛巳）"},
        {"万延元年己未", "万延元年は庚申の年です（入力は己未）"},
        {"明治六年壬申一月一日", "明治6年は癸酉の年です（入力は壬申）"},
        {"1582年7月1日（金）", "グレゴリオ暦 1582年7月1日は木曜日です（入力は金）"},
        {"J1582-06-21（金曜日）", "ユリウス暦 1582年6月21日は木曜日です（入力は金曜日）"},
        {"J1582-06-21(月)", "ユリウス暦 1582年6月21日は木曜日です（入力は月）"},
        {"J1700-01-01(火)", "ユリウス暦 1700年1月1日は月曜日です（入力は火）"},  // after the reform too
        {"天正10年6月2日（1582年6月21日（金））", "ユリウス暦 1582年6月21日は木曜日です（入力は金）"},
    };
    for (const auto& [input, message] : rows) EXPECT_EQ(messageOf(input), message) << input;
}

TEST(Query, ErasThatShareAReading) {
    // A reading is accepted only if exactly one era fits what follows it. てんしょう10年 is read,
    // because 天承 ended in its second year, but with no year given nothing separates the two.
    EXPECT_EQ(messageOf("テンショウ"), "「テンショウ」と読む元号は天承（1131–1132年）・天正（1573–1593年）です。漢字で入力してください")
        << "an era alone is either";
    EXPECT_EQ(messageOf("てんしょう二年"), "「てんしょう」と読む元号は天承（1131–1132年）・天正（1573–1593年）です。漢字で入力してください")
        << "both had a second year";
    // A year that fits neither era is answered like one that fits both, by listing the candidates.
    // With 5年 the same reading is accepted, as only 康和 lasted that long.
    EXPECT_EQ(messageOf("こうわ九年").rfind("「こうわ」と読む元号は康和（1099–1104年）・弘和（1381–1384年）です", 0), 0u)
        << "neither had a ninth: the message names both";
    // The two eras come from different lists of readings, so this fails if only one of the lists
    // is searched. The prefix stops after the first era, 承平.
    EXPECT_EQ(messageOf("しょうへい5年").rfind("「しょうへい」と読む元号は承平", 0), 0u)
        << "承平 by the year table's reading, 正平 by the era-start list's";
}

// Ill-formed UTF-8 is refused as such, never read as the characters it imitates.
TEST(Query, BytesThatAreNotUtf8AreRefusedNeverRead) {
    // The start shared by these messages. What follows it quotes the input and so differs from row
    // to row.
    const std::string notUtf8 = "文字として読めないバイトがあります";
    // Some literals are split, as in "\xB1" "582". A \x escape takes in every hexadecimal digit
    // that follows, so "\xB1582" would be read as one oversized escape; closing the literal ends
    // it. No row contains a zero byte, which a plain char pointer could not carry.
    const char* rows[] = {
        "\xC0\xB1\xC0\xB5\xC0\xB8\xC0\xB2",     // 1582 in overlong two-byte forms
        "\xE0\x80\xB1\xE0\x80\xB5\xE0\x80\xB8\xE0\x80\xB2",  // and three-byte ones
        "\xF0\x80\x80\xB1" "582",                // a four-byte overlong 1
        "1582\xED\xA0\x80",                      // a surrogate
        "\xF4\x90\x80\x80" "1582",               // above U+10FFFF
        "\xF8\x88\x80\x80\x80" "1582",           // an old five-byte form
        "1582\x80",                              // a lone continuation byte
        "天正十年\xE5\xB9",                        // a sequence cut short
        "\xFF\xFE" "1582",                       // bytes that never occur
        "\xEF\xBF\xBD" "\xC0\xB1",                // beside a U+FFFD as given, bad bytes are still bad bytes
    };
    for (const char* input : rows) EXPECT_EQ(messageOf(input).rfind(notUtf8, 0), 0u) << messageOf(input);
    // Eight bytes in four overlong pairs give four U+FFFD, so the excerpt shows one mark for each
    // ill-formed sequence and not one for each byte.
    EXPECT_EQ(messageOf("\xC0\xB1\xC0\xB5\xC0\xB8\xC0\xB2"), notUtf8 + "（UTF-8 ではありません）: 「\uFFFD\uFFFD\uFFFD\uFFFD」")
        << "one replacement character for each overlong sequence";
}

// U+0000 and U+FFFD are characters that UTF-8 writes like any other: a control character refused
// as such, never dropped as if it were invisible, and a replacement character refused where it
// stands, not taken for bytes that are not UTF-8.
TEST(Query, ControlAndReplacementCharactersAreRefusedWhereTheyStand) {
    // The rows with a zero byte give their length explicitly, because a string built from a bare
    // literal would stop at that byte. "15\x00" "82" is five bytes: two digits, the zero and two
    // digits. The literal is split so that the escape does not swallow the 82.
    const std::pair<std::string, const char*> rows[] = {
        {std::string("15\x00" "82", 5), "読み取れません: 「\uFFFD82」"},
        {std::string("\x00" "1582", 5), "「\uFFFD」という元号は見つかりません"},
        {std::string("1582-07-01\x00", 11), "読み取れません: 「\uFFFD」"},
        {"1582-07-01\xEF\xBF\xBD", "読み取れません: 「\uFFFD」"},
        {"天正\xEF\xBF\xBD十年", "読み取れません: 「\uFFFD十年」"},
        {"15\x07" "82", "読み取れません: 「\uFFFD82」"},
    };
    // The failure text gives the number of bytes, as a zero or control byte in the input would not
    // be visible when printed.
    for (const auto& [input, message] : rows)
        EXPECT_EQ(messageOf(input).rfind(message, 0), 0u) << input.size() << " bytes gave: " << messageOf(input);
}

TEST(Query, MessagesQuoteAShortCleanedExcerpt) {
    // Three thousand digits exceed the range of every integer type, so the number must be refused
    // without being computed by overflowing arithmetic.
    const std::string longNumber = "天正" + std::string(3000, '1') + "年";
    const std::string longText = std::string(100000, 'x');
    // Built in a lambda so that the string can be const. The forty 十 are all numeral characters
    // but no number.
    const std::string manyTens = [] {
        std::string text = "天正";
        for (int i = 0; i < 40; ++i) text += "十";
        return text;
    }();
    // The sentence's two-court date with another inside it: each court's text, made of the years and
    // the rest, holds the marks again, which must not be read as a date once more.
    const std::string twoCourtsTwice = "正慶2年（北朝）・元弘3年（南朝）（癸酉）5月22日（甲寅正慶2年（北朝）・元弘3年（南朝）（癸）";
    // Different kinds of excessive input share the same limits here: long digits, long text, a
    // malformed numeral, a control character and nested court marks. Exact wording is checked only
    // for two of them, below.
    for (const std::string& input : {longNumber, longText, manyTens, std::string("天昭\x1b[31m十年"), std::string(63, '1') + "年", twoCourtsTwice}) {
        const std::string message = messageOf(input);
        EXPECT_FALSE(message.empty()) << input.substr(0, 40);
        // The limit counts bytes. A Japanese character takes three in UTF-8, so this is just under
        // a hundred of them, examples included.
        EXPECT_LT(message.size(), 300u) << message;
        // An escape character passed through to a terminal would be obeyed there as a command, so
        // it may not appear anywhere in the message.
        EXPECT_EQ(message.find('\x1b'), std::string::npos) << "no control characters from the input";
    }
    EXPECT_EQ(messageOf(longText).rfind("日付としては長すぎます: 「xxxxxxxxxxxxxxxx…」", 0), 0u) << messageOf(longText);
    // The escape character becomes U+FFFD and the quoted name ends before the first digit, so the
    // 31m that follows is not in the excerpt.
    EXPECT_EQ(messageOf("天昭\x1b[31m十年"), "「天昭\uFFFD[」という元号は見つかりません（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）");
    // Altogether 138 characters, of which only the ten of the date count. The empty result means
    // that the date was read.
    EXPECT_EQ(messageOf(std::string(64, ' ') + "1582-07-01" + std::string(64, ' ')), "") << "spaces do not count towards the length";
}

// Random strings from the characters dates are made of, and damaged copies of good inputs: each
// gives exactly one answer (the variant), a day in range or a message, and never a crash.
TEST(Query, RandomAndDamagedInputAlwaysGivesAResultOrAMessage) {
    // Whole words stand beside single marks and broken bytes such as "\xe5" and "\xe5\xb9", so
    // joining pieces can leave a character cut short next to a valid one. The zero byte needs the
    // constructor with a length, as "\0" alone would give an empty string.
    const std::vector<std::string> pieces = {
        "天正", "元弘", "建武", "天平", "勝宝", "明治", "朱鳥", "慶應", "てんしょう", "ﾃﾝ", "ｼｮｳ", "ﾞ", "元", "年", "月", "日", "閏",
        "正", "朔", "晦", "十", "廿", "卅", "拾", "弐", "壱", "一", "二", "三", "九", "〇", "百", "壬午", "丁卯", "甲丑", "1", "5",
        "8", "2", "0", "9", "-", "/", ".", "J", "G", "(", ")", "（", "）", "「", "」", "。", "付", "木", "ユリウス暦",
        "グレゴリオ暦", " ", "　", "\u00A0", "\u200B", "\uFEFF", "\xff", "\xe5", "\xe5\xb9", "\x80", "\xC0\xB1", "999999999999",
        // The forms of encyclopedias, registers and colophons, and the eras before and after the tables.
        "歳", "亥", "丑", "弥生", "臘月", "仲秋", "望", "既望", "下旬", "吉日", "生", "没", "刻", "の", "九ツ", "時", "、", "・", "〔", "〕",
        "[", "]", "(1582)", "Tensho", "Tenshō", "Kan'ei", "ō", "-", "'", "大化", "朱鳥", "昭和", "令和", "皇紀", "千", "(北朝)", "(南朝)",
        std::string("\0", 1), "\xEF\xBF\xBD",
    };
    // Complete inputs to be damaged, taken from the different families of forms above. A few
    // changed bytes then reach the later stages of reading, which random pieces seldom get to.
    const std::vector<std::string> good = {"天正十年六月二日", "1582-07-01", "J1582-06-21", "元弘三年五月晦日", "天正", "1582",
                                           "大宝三年閏四月卅日", "安政七年三月丁卯", "「慶應四年正月三日」", "1582年7月1日（木）",
                                           "天正10年6月2日（1582年6月21日）", "1582（天正10）年6月2日", "文久三亥年", "元禄十五壬午歳臘月十四日",
                                           "享保元丙申歳仲秋吉日", "天文十三 九 廿三", "文化十四丁丑年七月朔日没", "天正十年六月二日夜九ツ時",
                                           "昭和20年8月15日", "Tenshō 10.6.2", "皇紀二千六百年",
                                           "正慶2年（北朝）・元弘3年（南朝）（癸酉）5月22日（甲寅）"};
    // A fixed seed makes a failure repeatable with the same standard library. The engine's
    // sequence is set by the C++ standard, but the way the distribution maps it to a range is not,
    // so another library may produce other strings.
    std::mt19937 random(1582);
    // Gives an index from 0 to n - 1. The argument must be at least 1: with 0 the unsigned
    // subtraction would wrap round to the largest value.
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    int found = 0;
    // Even rounds join random pieces and odd rounds damage a good input, ten thousand of each.
    for (int i = 0; i < 20000; ++i) {
        std::string input;
        if (i % 2 == 0) {
            // Between 0 and 8 pieces, so the empty string is among the inputs tried.
            for (std::size_t k = pick(9); k > 0; --k) input += pieces[pick(pieces.size())];
        } else {
            input = good[pick(good.size())];
            // One to three changes. The test for an empty string protects pick, which may not be
            // called with 0. The shortest sample, "1582", has four bytes and keeps at least one
            // after three erasures, so the guard starts to matter when a shorter sample is added.
            for (std::size_t k = pick(3) + 1; k > 0 && !input.empty(); --k) {
                // A byte position and not a character position. Erasing or replacing inside a
                // three-byte character is what produces ill-formed UTF-8.
                const std::size_t at = pick(input.size());
                switch (pick(3)) {
                    case 0: input.erase(at, 1); break;
                    // Inserts before the chosen byte, possibly in the middle of a character; as
                    // the position is below the size, nothing is appended at the end.
                    case 1: input.insert(at, pieces[pick(pieces.size())]); break;
                    // Any byte value from 0 to 255, including zero and control characters.
                    default: input[at] = static_cast<char>(pick(256)); break;
                }
            }
        }
        const auto result = findDate(input);
        if (const auto* message = std::get_if<Message>(&result)) {
            // Besides being useless to the reader, an empty text would be taken for success by
            // messageOf.
            ASSERT_FALSE(message->text.empty()) << input;
            continue;
        }
        // Counts the inputs read as dates, for the check after the loop.
        ++found;
        const Found& f = std::get<Found>(result);
        // Both ends are included: firstYear and lastGregorianYear are themselves valid answers.
        ASSERT_GE(f.year, data::firstYear) << input;
        ASSERT_LE(f.year, data::lastGregorianYear) << input;
        ASSERT_FALSE(f.description.empty()) << input;
        if (f.day) {
            // The year is held both in the result and in its day. They must agree, or the year
            // shown and the day would belong to different years.
            ASSERT_EQ(f.day->year, f.year) << input;
        }
    }
    // Without this the loop would pass even if the reader refused everything. The bound is low,
    // half a percent of the rounds, so it does not depend on the exact strings that the generator
    // yields.
    EXPECT_GT(found, 100) << "some of the damaged inputs still read as dates";
}

}  // namespace
