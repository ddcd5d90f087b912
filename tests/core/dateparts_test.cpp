// The reader's parts, each on its own: what each part reader reads at the cursor, where it leaves
// the cursor, and what it refuses. The forms they make up together are read in query_test.cpp.

#include <gtest/gtest.h>

#include <string>

#include "model/dateparts.h"
#include "model/input.h"
#include "model/utf8.h"

namespace {

using namespace nurukata;
using namespace nurukata::model::parts;

// A cleaned text, as the reader sees it, kept alive for the cursor over it.
struct Text {
    // An owned copy: cleanInput's result is a temporary that is gone once the constructor ends, so
    // keeping only its view would leave the cursor reading dead storage.
    std::u32string chars;
    explicit Text(const char* utf8) : chars(model::cleanInput(utf8).view()) {}
    // The cursor runs over this object's chars, so the Text must outlive it. That is why the tests
    // give each Text a name before taking a cursor.
    Cursor cursor() const { return Cursor(chars); }
};

// Encoded back to UTF-8 so that the leftover can be compared with a plain literal, and so that it
// is readable when a check fails.
std::string restOf(const Cursor& r) { return model::utf8::encode(r.rest()); }

// Folds the three outcomes of a part reader into one string: a Stop and a Message give their text,
// a part that was read gives an empty string. An empty result therefore means success, which some
// tests below rely on.
template <class Part>
std::string messageOf(const Read<Part>& read) {
    // The qualified name picks the reader's own function, which turns a Stop into a message, and
    // not this template of the same name.
    if (const auto* stop = std::get_if<Stop>(&read)) return nurukata::model::parts::messageOf(*stop).text;
    const auto* message = std::get_if<model::Message>(&read);
    return message ? message->text : std::string();
}

// A bare year, a full date in several notations and a calendar mark all go through one reader.
// Month and day stay 0 when only the year is written. A year with a month but no day is refused,
// so a zero month goes with a zero day in every row.
TEST(DateParts, WesternDates) {
    using Mark = WesternDate::Mark;
    struct Row {
        const char* input;
        Mark mark;
        long year, month, day;
        int weekday;       // -1: none written
        const char* rest;  // what the reader leaves
    };
    // The rows with a leftover show where the reader stops without refusing. In 1582年7月1日(木 the
    // bracket never closes, so no weekday is taken and the cursor stays before the bracket. In
    // 1582(天正10)年 it stops at the bracket, leaving 年 behind it unread.
    const Row rows[] = {
        {"1582", Mark::none, 1582, 0, 0, -1, ""},
        {"1582年", Mark::none, 1582, 0, 0, -1, ""},
        {"一五八二", Mark::none, 1582, 0, 0, -1, ""},
        {"1582-07-01", Mark::none, 1582, 7, 1, -1, ""},
        {"1582/7/1", Mark::none, 1582, 7, 1, -1, ""},
        {"1582.7.1", Mark::none, 1582, 7, 1, -1, ""},
        {"1582年7月1日", Mark::none, 1582, 7, 1, -1, ""},
        {"1582年7月1", Mark::none, 1582, 7, 1, -1, ""},
        {"1582年7月1日(木)", Mark::none, 1582, 7, 1, 4, ""},
        {"1582-07-01(木曜日)", Mark::none, 1582, 7, 1, 4, ""},
        {"J1582-06-21", Mark::julian, 1582, 6, 21, -1, ""},
        {"ユリウス暦1582年6月21日", Mark::julian, 1582, 6, 21, -1, ""},
        {"グレゴリオ暦1582年7月1日", Mark::gregorian, 1582, 7, 1, -1, ""},
        {"西暦1582", Mark::gregorian, 1582, 0, 0, -1, ""},
        {"1582年7月1日(木", Mark::none, 1582, 7, 1, -1, "(木"},
        {"1582x", Mark::none, 1582, 0, 0, -1, "x"},
        {"1582(天正10)年", Mark::none, 1582, 0, 0, -1, "(天正10)年"},
        {"1582年生", Mark::none, 1582, 0, 0, -1, "生"},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        // Looking ahead takes the cursor unmoved to readWestern, which must still find the date's
        // first character or its calendar mark.
        EXPECT_TRUE(westernAhead(r)) << row.input;
        const auto read = readWestern(r);
        // ASSERT rather than EXPECT, because std::get on the next line throws if the variant holds
        // a Stop or a Message. The text of the refusal is printed to show why.
        ASSERT_TRUE(std::holds_alternative<WesternDate>(read)) << row.input << ": " << messageOf(read);
        const WesternDate& w = std::get<WesternDate>(read);
        EXPECT_EQ(w.mark, row.mark) << row.input;
        EXPECT_EQ(w.year, row.year) << row.input;
        EXPECT_EQ(w.month, row.month) << row.input;
        EXPECT_EQ(w.day, row.day) << row.input;
        // The weekday is optional, so a missing one is mapped to -1, which no row uses for a real
        // weekday: 木 gives 4.
        EXPECT_EQ(w.weekday ? w.weekday->weekday : -1, row.weekday) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
    // Once a date has gone past its year it must be finished. 1582-07/01 fails because the second
    // separator has to repeat the first, and the message quotes the text from the slash on.
    const std::pair<const char*, const char*> refused[] = {
        {"1582-", "読み取れません: 「1582-」は途中で終わっています"},
        {"1582-07/01", "読み取れません: 「/01」"},
        {"1582年7月", "読み取れません: 「1582年7月」は途中で終わっています"},
        {"1十", "数の書き方が正しくありません: 「1十」"},
    };
    for (const auto& [input, message] : refused) {
        const Text text(input);
        Cursor r = text.cursor();
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the expected text. Whatever follows it is left open, and a successful read,
        // giving an empty string, fails.
        EXPECT_EQ(messageOf(readWestern(r)).rfind(message, 0), 0u) << input << " gave: " << messageOf(readWestern(r));
    }
    // The unnamed Text lives to the end of the expression that calls westernAhead, long enough for
    // its cursor.
    for (const char* input : {"天正", "てんしょう", "閏"}) EXPECT_FALSE(westernAhead(Text(input).cursor())) << input;
}

// The reader takes the era's name only and leaves the year. 大化 and 令和 lie outside the calendar's
// years 698 to 1872 and are still read, so the range is not judged at this step.
TEST(DateParts, Eras) {
    struct Row {
        const char* input;
        // A name in characters gives one era here, while a reading may fit several: てんしょう gives 2,
        // in hiragana, half-width katakana or Latin letters alike.
        std::size_t eras;  // how many share what was read
        const char* rest;
    };
    const Row rows[] = {
        {"天正十年", 1, "十年"},
        {"天平勝宝元年", 1, "元年"},
        {"慶應四年", 1, "四年"},
        {"てんしょう10年", 2, "10年"},
        {"ﾃﾝｼｮｳ十年", 2, "十年"},
        {"大化元年", 1, "元年"},
        {"令和元年", 1, "元年"},
        // In Latin letters, read as far as the letters go.
        {"Tenshō 10.6.2", 2, "10.6.2"},
        {"Kan'ei1", 1, "1"},
        {"Tenpyō-shōhō1", 1, "1"},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        const auto read = readEra(r);
        ASSERT_TRUE(std::holds_alternative<model::EraMatch>(read)) << row.input << ": " << messageOf(read);
        EXPECT_EQ(std::get<model::EraMatch>(read).keys.size(), row.eras) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
    // An unknown name is quoted without the year: the message says 天昭, not 天昭十年.
    const Text rText("天昭十年");
    Cursor r = rText.cursor();
    EXPECT_EQ(messageOf(readEra(r)).rfind("「天昭」という元号は見つかりません", 0), 0u);
}

// A bracket after an era may hold its reading. Kana there is checked against the era and consumed;
// a cycle name such as (壬午) is left in place, brackets and all, for the year reader, and having no
// bracket is no error.
TEST(DateParts, EraReadings) {
    const model::EraSpan& tensho = *model::eraSpanNamed("天正");
    const std::pair<const char*, const char*> read[] = {{"(ﾃﾝｼｮｳ)十年", "十年"}, {"(てんしょう)", ""}, {"(壬午)", "(壬午)"}, {"十年", "十年"}};
    for (const auto& [input, rest] : read) {
        const Text text(input);
        Cursor r = text.cursor();
        // Success is seen by the empty message alone; the cursor check that follows tells a
        // consumed reading from one left alone.
        EXPECT_EQ(messageOf(readEraReading(r, tensho)), "") << input;
        EXPECT_EQ(restOf(r), rest) << input;
    }
    const Text unclosedText("(ﾃﾝｼｮｳ十年");
    Cursor unclosed = unclosedText.cursor();
    EXPECT_EQ(messageOf(readEraReading(unclosed, tensho)), "読みの括弧が閉じていません");
    // The input is half-width, but the message names both readings in full-width katakana.
    const Text otherText("(ﾒｲｼﾞ)");
    Cursor other = otherText.cursor();
    EXPECT_EQ(messageOf(readEraReading(other, tensho)), "天正の読みはテンショウです（入力はメイジ）");
}

// The year reader gets the cursor and no era, so it returns the number and the cycle name side by
// side and cannot tell whether they agree.
TEST(DateParts, Years) {
    struct Row {
        const char* input;
        // 0 means not written. The cycle counts 1 to 60 and the branch 1 to 12: 壬午 is 19, as 壬 is
        // the 9th of ten stems (19 mod 10) and 午 the 7th of twelve branches (19 mod 12).
        int number, cycle, branch;
        // byCycle is set when the cycle name stands without a number. marked tells whether
        // something beyond the number shows it to be a year: 年, 歳, a cycle name or a branch. A
        // plain 10 is unmarked, and so is 10(1582)年, where the bracket comes before 年.
        bool byCycle, marked;
        const char* rest;
    };
    const Row rows[] = {
        {"十年", 10, 0, 0, false, true, ""},
        {"10年6月", 10, 0, 0, false, true, "6月"},
        {"10", 10, 0, 0, false, false, ""},
        {"10.6.2", 10, 0, 0, false, false, ".6.2"},
        {"十三 九", 13, 0, 0, false, false, " 九"},
        {"10(1582)年", 10, 0, 0, false, false, "(1582)年"},
        {"元年正月", 1, 0, 0, false, true, "正月"},
        {"十年壬午六月", 10, 19, 0, false, true, "六月"},
        {"拾壬午年", 10, 19, 0, false, true, ""},
        {"7年(庚申)3月", 7, 57, 0, false, true, "3月"},
        // The year by its branch, as registers give it, and 歳 for 年.
        {"三亥年", 3, 0, 12, false, true, ""},
        {"七申年三月", 7, 0, 9, false, true, "三月"},
        {"六年丑年六月", 6, 0, 2, false, true, "六月"},
        {"六丑", 6, 0, 2, false, true, ""},
        {"十年卯月", 10, 0, 0, false, true, "卯月"},  // 卯月 is a month, not the branch 卯
        {"十五壬午歳臘月", 15, 19, 0, false, true, "臘月"},
        {"元年丙申歳", 1, 33, 0, false, true, ""},
        // The cycle name alone: the era's year that bears it.
        {"壬午六月", 0, 19, 0, true, true, "六月"},
        {"甲子歳", 0, 1, 0, true, true, ""},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        const auto read = readYear(r);
        ASSERT_TRUE(std::holds_alternative<WrittenYear>(read)) << row.input << ": " << messageOf(read);
        const WrittenYear& y = std::get<WrittenYear>(read);
        EXPECT_EQ(y.number, row.number) << row.input;
        EXPECT_EQ(y.cycle, row.cycle) << row.input;
        EXPECT_EQ(y.branch, row.branch) << row.input;
        EXPECT_EQ(y.byCycle, row.byCycle) << row.input;
        EXPECT_EQ(y.marked, row.marked) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
    // Stems and branches advance together, so only pairs of equal parity exist: 甲 is 1st and 丑 is
    // 2nd, hence 甲丑 is refused as a name and not passed over.
    const std::pair<const char*, const char*> refused[] = {
        {"十年甲丑", "「甲丑」という干支はありません"},
        {"十十年", "数の書き方が正しくありません: 「十十」"},
        {"x", "読み取れません: 「x」"},
        {"午年", "読み取れません: 「午年」"},  // a branch alone names a year only beside its number
    };
    for (const auto& [input, message] : refused) {
        const Text rText(input);
        Cursor r = rText.cursor();
        EXPECT_EQ(messageOf(readYear(r)).rfind(message, 0), 0u) << input << " gave: " << messageOf(readYear(r));
    }
}

TEST(DateParts, CycleNames) {
    // 0 means that no cycle name stands at the cursor, which is not an error. An unclosed bracket
    // and a lone stem count as that too.
    const std::pair<const char*, int> rows[] = {{"甲子", 1}, {"(癸亥)", 60}, {"(壬午", 0}, {"壬", 0}, {"六月", 0}};
    for (const auto& [input, cycle] : rows) {
        const Text rText(input);
        Cursor r = rText.cursor();
        const auto read = readCycleName(r);
        ASSERT_TRUE(std::holds_alternative<int>(read)) << input;
        EXPECT_EQ(std::get<int>(read), cycle) << input;
    }
    // A stem followed by a branch is taken as a cycle name, so a pair that cannot occur is
    // refused, where a lone stem gives 0.
    const Text rText("乙子");
    Cursor r = rText.cursor();
    EXPECT_EQ(messageOf(readCycleName(r)), "「乙子」という干支はありません");
}

TEST(DateParts, Months) {
    struct Row {
        const char* input;
        int number;
        bool leap;
        // Keeps the word when 元日 or 元旦 stands for the month. Such a word names the day as well,
        // and nothing is left at the cursor for a day reader.
        const char* newYearsDay;
        const char* rest;
    };
    const Row rows[] = {
        {"六月二日", 6, false, "", "二日"},
        {"6月", 6, false, "", ""},
        {"閏四月", 4, true, "", ""},
        {"正月朔日", 1, false, "", "朔日"},
        {"閏正月", 1, true, "", ""},
        {"元日", 1, false, "元日", ""},
        {"元旦", 1, false, "元旦", ""},
        // By name (data/monthnames.h), after 閏 too.
        {"睦月朔日", 1, false, "", "朔日"},
        {"弥生", 3, false, "", ""},
        {"閏卯月", 4, true, "", ""},
        {"水無月二日", 6, false, "", "二日"},
        {"臘月十四日", 12, false, "", "十四日"},
        {"仲秋吉日", 8, false, "", "吉日"},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        const auto read = readMonth(r);
        ASSERT_TRUE(std::holds_alternative<WrittenMonth>(read)) << row.input << ": " << messageOf(read);
        const WrittenMonth& m = std::get<WrittenMonth>(read);
        EXPECT_EQ(m.number, row.number) << row.input;
        EXPECT_EQ(m.leap, row.leap) << row.input;
        EXPECT_EQ(model::utf8::encode(m.newYearsDay), row.newYearsDay) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
    // std::pair deduces const char* for both literals whatever their length, so the two elements
    // share one type, as a braced list in a range-for needs.
    for (const auto& [input, message] : {std::pair{"六", "読み取れません: 「六」は途中で終わっています"}, std::pair{"月", "読み取れません: 「月」"}}) {
        const Text rText(input);
        Cursor r = rText.cursor();
        EXPECT_EQ(messageOf(readMonth(r)).rfind(message, 0), 0u) << input << " gave: " << messageOf(readMonth(r));
    }
}

// A day may be missing: empty input and x give Kind::none with the cursor unmoved, and are not
// refused.
TEST(DateParts, Days) {
    using Kind = WrittenDay::Kind;
    struct Row {
        const char* input;
        Kind kind;
        // What number means depends on the kind: the day itself for Kind::number, or 1 to 3 for
        // the first, middle and last ten days. It is 0 for 晦日, since a lunisolar month ends on its
        // 29th or 30th and the reader does not know which.
        int number, cycle;
        const char* rest;
    };
    const Row rows[] = {
        {"二日", Kind::number, 2, 0, ""},
        {"2", Kind::number, 2, 0, ""},
        {"廿三日", Kind::number, 23, 0, ""},
        {"朔日", Kind::number, 1, 0, ""},
        {"朔", Kind::number, 1, 0, ""},
        {"元日", Kind::number, 1, 0, ""},
        {"晦日", Kind::last, 0, 0, ""},
        {"晦", Kind::last, 0, 0, ""},
        {"三日丁卯", Kind::number, 3, 4, ""},
        {"三日(丁卯)", Kind::number, 3, 4, ""},
        {"丁卯", Kind::byCycle, 0, 4, ""},
        {"丁卯日", Kind::byCycle, 0, 4, ""},
        {"", Kind::none, 0, 0, ""},
        {"x", Kind::none, 0, 0, "x"},
        // Days by their place in the month, and words for none.
        {"望", Kind::number, 15, 0, ""},
        {"望日", Kind::number, 15, 0, ""},
        {"既望", Kind::number, 16, 0, ""},
        {"上旬", Kind::tenDays, 1, 0, ""},
        {"中旬", Kind::tenDays, 2, 0, ""},
        {"下旬", Kind::tenDays, 3, 0, ""},
        {"吉日", Kind::unstated, 0, 0, ""},
        {"吉辰", Kind::unstated, 0, 0, ""},
        {"良辰", Kind::unstated, 0, 0, ""},
        {"吉旦", Kind::unstated, 0, 0, ""},
        {"二日生", Kind::number, 2, 0, "生"},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        const auto read = readDay(r);
        ASSERT_TRUE(std::holds_alternative<WrittenDay>(read)) << row.input << ": " << messageOf(read);
        const WrittenDay& d = std::get<WrittenDay>(read);
        EXPECT_EQ(d.kind, row.kind) << row.input;
        EXPECT_EQ(d.number, row.number) << row.input;
        EXPECT_EQ(d.cycle, row.cycle) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
    // A malformed numeral is refused, not taken for a missing day.
    const Text rText("十十日");
    Cursor r = rText.cursor();
    EXPECT_EQ(messageOf(readDay(r)).rfind("数の書き方が正しくありません: 「十十」", 0), 0u);
}

// Three outcomes are kept apart: a date; an empty optional with the cursor back before the
// bracket, so that another reader can try; and a refusal when a closed bracket holds an unfinished
// date.
TEST(DateParts, WesternDatesInBrackets) {
    struct Row {
        const char* input;
        bool read;
        long year, month, day;
        const char* rest;
    };
    // In (1582年7月1日(木)) the inner bracket belongs to the weekday, and the outer one still has to
    // close after it.
    const Row rows[] = {
        {"(1582年6月21日)六月", true, 1582, 6, 21, "六月"},
        {"(1582)6月", true, 1582, 0, 0, "6月"},
        {"[J1582-06-21]", true, 1582, 6, 21, ""},
        {"〔一五八二〕", true, 1582, 0, 0, ""},
        {"【1582年】", true, 1582, 0, 0, ""},
        {"(1582年7月1日(木))", true, 1582, 7, 1, ""},
        {"(壬午)六月", false, 0, 0, 0, "(壬午)六月"},  // a cycle name, for the year reader
        {"(1582", false, 0, 0, 0, "(1582"},           // unclosed
        {"六月", false, 0, 0, 0, "六月"},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        const auto read = readBracketedWestern(r);
        ASSERT_TRUE((std::holds_alternative<std::optional<WesternDate>>(read))) << row.input << ": " << messageOf(read);
        const auto& date = std::get<std::optional<WesternDate>>(read);
        EXPECT_EQ(date.has_value(), row.read) << row.input;
        // The zeros in the rows that read nothing are placeholders and are not compared.
        if (date) {
            EXPECT_EQ(date->year, row.year) << row.input;
            EXPECT_EQ(date->month, row.month) << row.input;
            EXPECT_EQ(date->day, row.day) << row.input;
        }
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
    // Unlike the unclosed (1582, this bracket closes, so its content is judged as a date and
    // refused. The message quotes it without the brackets.
    const Text cut("(1582年6月)");
    Cursor r = cut.cursor();
    EXPECT_EQ(messageOf(readBracketedWestern(r)).rfind("読み取れません: 「1582年6月」は途中で終わっています", 0), 0u);
}

TEST(DateParts, BareMonthsAndDays) {
    struct Row {
        const char* input;
        int month;
        bool leap;
        int day;  // 0: none
        const char* rest;
    };
    // The separator before the day must be the one before the month. In the last row a space is
    // followed by 、, so only the month is read and 、廿三 stays. 正 and 閏四 count as months here
    // without 月.
    const Row rows[] = {
        {" 九 廿三", 9, false, 23, ""}, {"、九、廿三", 9, false, 23, ""}, {"・九・廿三", 9, false, 23, ""}, {".6.2", 6, false, 2, ""},
        {"/6/2", 6, false, 2, ""},      {"-3-3", 3, false, 3, ""},       {" 九", 9, false, 0, ""},     {"、閏四、一", 4, true, 1, ""},
        {"、正、一", 1, false, 1, ""},  {" 九、廿三", 9, false, 0, "、廿三"},
    };
    for (const Row& row : rows) {
        // After the year's number, as the cleaning keeps a space only between numerals.
        const Text text((std::string("十三") + row.input).c_str());
        Cursor r = text.cursor();
        // Passes 十三, two characters in the decoded text though six bytes in UTF-8, so the cursor
        // stands on the separator.
        r.skip(2);
        ASSERT_TRUE(bareSeparatorAhead(r)) << row.input;
        const auto read = readBareMonthDay(r);
        ASSERT_TRUE(std::holds_alternative<BareMonthDay>(read)) << row.input << ": " << messageOf(read);
        const BareMonthDay& md = std::get<BareMonthDay>(read);
        EXPECT_EQ(md.month.number, row.month) << row.input;
        EXPECT_EQ(md.month.leap, row.leap) << row.input;
        EXPECT_EQ(md.day.number, row.day) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
    EXPECT_FALSE(bareSeparatorAhead(Text("六月").cursor()));
}

// This reader returns its words directly and has no way to refuse: what it does not know stays at
// the cursor, and the text is empty if nothing was read.
TEST(DateParts, WordsAfterADate) {
    struct Row {
        const char* input;
        const char* words;
        // Stays true when another word follows the hour, as in 夜九ツ時生.
        bool timeOfDay;
        const char* rest;
    };
    // A branch is an hour only with 刻, so 亥 alone is left. 十ツ is left as well: the old clock
    // struck from nine down to four.
    const Row rows[] = {
        {"生", "生", false, ""},           {"没", "没", false, ""},         {"歿", "歿", false, ""},
        {"卒", "卒", false, ""},           {"死", "死", false, ""},         {"誕生", "誕生", false, ""},
        {"記", "記", false, ""},           {"書之", "書之", false, ""},     {"写", "写", false, ""},
        {"改", "改", false, ""},           {"朝", "朝", true, ""},          {"昼", "昼", true, ""},
        {"夕", "夕", true, ""},            {"夜", "夜", true, ""},          {"早朝", "早朝", true, ""},
        {"未明", "未明", true, ""},        {"深夜", "深夜", true, ""},      {"亥刻", "亥刻", true, ""},
        {"亥の刻", "亥の刻", true, ""},    {"亥半刻", "亥半刻", true, ""},  {"子上刻", "子上刻", true, ""},
        {"夜九ツ時", "夜九ツ時", true, ""}, {"八ツ半時", "八ツ半時", true, ""}, {"暮六ツ", "暮六ツ", true, ""},
        {"九つ", "九つ", true, ""},        {"夜九ツ時生", "夜九ツ時生", true, ""},
        // What is not one of them stays for the reader to refuse.
        {"頃", "", false, "頃"},           {"生頃", "生", false, "頃"},      {"午", "", false, "午"},
        {"六月", "", false, "六月"},       {"亥", "", false, "亥"},          {"十ツ", "", false, "十ツ"},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        const TrailingWords words = readTrailing(r);
        EXPECT_EQ(model::utf8::encode(words.text), row.words) << row.input;
        EXPECT_EQ(words.timeOfDay, row.timeOfDay) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
}

TEST(DateParts, SolarTermsAndZassetsu) {
    struct Row {
        const char* input;
        const char* name;  // "" when none is read
        // Also false when no name is read, so the name has to be looked at first.
        bool zassetsu;
        const char* rest;
    };
    // A name must match to its end before the cursor moves: 八月 starts like 八十八夜 and 二月 like 二百十日,
    // yet both stay whole. 啓蟄 and 驚蟄 each come back as written.
    const Row rows[] = {
        {"立春", "立春", false, ""},       {"冬至", "冬至", false, ""},         {"大雪", "大雪", false, ""},
        {"啓蟄", "啓蟄", false, ""},       {"驚蟄", "驚蟄", false, ""},         {"雨水", "雨水", false, ""},
        {"節分", "節分", true, ""},        {"八十八夜", "八十八夜", true, ""},  {"二百十日", "二百十日", true, ""},
        {"立春生", "立春", false, "生"},
        // Words that begin as a name does stay for the month's reader.
        {"二月", "", false, "二月"},       {"八月", "", false, "八月"},         {"小春", "", false, "小春"},
        {"立", "", false, "立"},
    };
    for (const Row& row : rows) {
        const Text text(row.input);
        Cursor r = text.cursor();
        const WrittenTerm term = readTerm(r);
        EXPECT_EQ(model::utf8::encode(term.name), row.name) << row.input;
        EXPECT_EQ(term.zassetsu, row.zassetsu) << row.input;
        EXPECT_EQ(restOf(r), row.rest) << row.input;
    }
}

}  // namespace
