// Conversion between the old Japanese calendar and the Western ones: known dates with their
// reasons, every day of 698..1872 there and back, and the Julian calendar against its own rule.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <variant>

#include "data/calendar.h"
#include "data/kijun.h"
#include "data/rules.h"
#include "model/japanese.h"
#include "model/query.h"
#include "model/record.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/yearmodel.h"

namespace {

using namespace nurukata;
using data::CivilDate;
using model::Court;
using model::DayInfo;

// Checks conversion between Japanese dates and Gregorian and Julian ones, and the sentences, notes
// and messages written about them. Days are compared as counts from 1 January 1970, the number
// that the data and model functions pass between them. The helpers look up an era or a day and,
// when that fails, record a failure and return a stand-by value so that the remaining rows still
// run. Tables of rows fix known dates and wordings, while loops walk the whole range and compare
// against references computed another way: a running counter, std::chrono and a Julian calendar
// stepped day by day.
model::Era eraCalled(const char* name, Court court = Court::main) {
    for (const auto& era : model::erasNamed(name))
        if (era.court == court) return era;
    ADD_FAILURE() << "no era " << name;
    return model::allEras().front();
}

// fromJapanese gives either a day or a Message. A Message becomes a test failure carrying its
// text, and the calendar's first day, with an empty remark, is returned in its place so that
// callers can go on comparing.
model::JapaneseDay found(const char* era, int year, int month, bool leap, int day) {
    auto result = model::fromJapanese({era, year, month, leap, day});
    if (auto* message = std::get_if<model::Message>(&result)) {
        ADD_FAILURE() << era << year << ": " << message->text;
        return {*model::dayOf(data::firstDay), {}};
    }
    return std::get<model::JapaneseDay>(result);
}

// Cuts the reading off a name: 応仁(オウニン) becomes 応仁. Without a parenthesis find gives npos and the
// name stays whole. The result is a view into the argument and must not outlive it.
std::string_view bare(std::string_view name) { return name.substr(0, name.find('(')); }

// Drops the remark on the era written; tests that need it call found.
DayInfo japanese(const char* era, int year, int month, bool leap, int day) { return found(era, year, month, leap, day).day; }

TEST(Convert, KnownDates) {
    struct Row {
        const char* era;
        int year, month;
        bool leap;
        int day;
        CivilDate gregorian, julian;
        const char* why;
    };
    // Some rows name one day by two eras, such as 元弘3年 and 正慶2年 of the two courts, or 安政7年 and
    // 万延元年 on either side of a change, and must arrive at the same Western dates.
    const Row rows[] = {
        {"天正", 10, 6, false, 2, {1582, 7, 1}, {1582, 6, 21}, "本能寺の変, cited as 21 June 1582 (Julian)"},
        {"慶長", 5, 9, false, 15, {1600, 10, 21}, {1600, 10, 11}, "関ヶ原の戦い, 21 October 1600"},
        {"元禄", 15, 12, false, 14, {1703, 1, 30}, {1703, 1, 19}, "month 12 falls in January of the next year"},
        {"元弘", 3, 5, false, 22, {1333, 7, 12}, {1333, 7, 4}, "鎌倉幕府滅亡, 4 July 1333 (Julian), southern era"},
        {"正慶", 2, 5, false, 22, {1333, 7, 12}, {1333, 7, 4}, "the same day by the northern era"},
        {"安政", 7, 3, false, 3, {1860, 3, 24}, {1860, 3, 12}, "桜田門外の変: 安政 until 3月17日"},
        {"万延", 1, 3, false, 3, {1860, 3, 24}, {1860, 3, 12}, "the same day as the year table names it"},
        {"慶応", 4, 1, false, 3, {1868, 1, 27}, {1868, 1, 15}, "鳥羽・伏見の戦い"},
        {"嘉永", 7, 3, false, 3, {1854, 3, 31}, {1854, 3, 19}, "日米和親条約"},
        {"慶長", 20, 5, false, 8, {1615, 6, 4}, {1615, 5, 25}, "大坂城落城"},
        {"慶応", 4, 9, false, 7, {1868, 10, 22}, {1868, 10, 10}, "the eve of 明治"},
        {"明治", 1, 9, false, 8, {1868, 10, 23}, {1868, 10, 11}, "明治改元"},
        {"寛永", 21, 12, false, 16, {1645, 1, 13}, {1645, 1, 3}, "the first day of 正保, written by the old era"},
        {"天平感宝", 1, 4, false, 14, {749, 5, 8}, {749, 5, 4}, "an era the year table does not name"},
        {"文武天皇", 2, 1, false, 1, {698, 2, 19}, {698, 2, 16}, "the reign's years before 大宝"},
        {"明治", 5, 12, false, 2, {1872, 12, 31}, {1872, 12, 19}, "the last day of the lunisolar calendar"},
        {"明治", 6, 1, false, 1, {1873, 1, 1}, {1872, 12, 20}, "the first day of the Gregorian calendar"},
        {"大宝", 1, 3, false, 21, {701, 5, 7}, {701, 5, 3}, "the first named era"},
    };
    for (const Row& row : rows) {
        const DayInfo d = japanese(row.era, row.year, row.month, row.leap, row.day);
        EXPECT_EQ(d.gregorian, row.gregorian) << row.why;
        EXPECT_EQ(d.julian, row.julian) << row.why;
        // 2440588 is the Julian day number of 1 January 1970, so this checks jdn against the
        // expected Gregorian date rather than against the day's own count.
        EXPECT_EQ(d.jdn, data::daysFromCivil(row.gregorian.year, row.gregorian.month, row.gregorian.day) + 2440588) << row.why;
    }
    const DayInfo honnoji = japanese("天正", 10, 6, false, 2);
    EXPECT_EQ(honnoji.weekday, 4) << "a Thursday";
    // The sixty-day cycle counts from 1 at 甲子: 丙子 is 13 and 戊子 is 25.
    EXPECT_EQ(honnoji.cycle, 25) << "戊子";
    // 21 June 1582 (Julian) is 105 days before 4 October, whose number is 2299160: 9 days left in
    // June, then 31, 31, 30 and 4.
    EXPECT_EQ(honnoji.jdn, 2299055);
}

TEST(Convert, TheReformDaysFollowOneAnother) {
    // The two days are built by different calendars' functions, so their counts differ by one only
    // if both agree on where the ten skipped dates fall.
    const auto before = model::dayOf(data::daysFromJulian(1582, 10, 4));
    const auto after = model::dayOf(data::daysFromCivil(1582, 10, 15));
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->days, before->days + 1);
    EXPECT_EQ(before->jdn, 2299160);
    // europeanFromDays changes calendar at the reform: the earlier day comes back as a Julian
    // date, the next one as a Gregorian date.
    EXPECT_EQ(data::europeanFromDays(before->days), (CivilDate{1582, 10, 4}));
    EXPECT_EQ(data::europeanFromDays(after->days), (CivilDate{1582, 10, 15}));
    EXPECT_EQ(after->weekday, 5) << "15 October 1582 was a Friday";
    EXPECT_EQ(before->month, 9);
    EXPECT_EQ(before->day, 18);
}

TEST(Convert, MessagesForDatesThatDoNotExist) {
    struct Row {
        const char* era;
        int year, month;
        bool leap;
        int day;
        const char* message;
    };
    // Each row breaks one rule: a year outside the era, an era before the table, a leap month the
    // year lacks, a month or day too large, or an unknown name. For 令和 the limit is the calendar's
    // own end: 令和元年 is 2019, so 9999 is 令和7981年.
    const Row rows[] = {
        {"天正", 21, 1, false, 1, "天正は20年（グレゴリオ暦 1593年1月9日）まで"},
        {"天正", 0, 1, false, 1, "年は元年（1年）からです"},
        {"安政", 8, 1, false, 1, "安政は7年（グレゴリオ暦 1860年4月7日）まで"},
        {"天平感宝", 2, 1, false, 1, "天平感宝は元年（グレゴリオ暦 749年8月22日（ユリウス暦 8月18日））まで"},
        {"明治", 46, 1, false, 1, "明治は45年（グレゴリオ暦 1912年7月29日）まで"},
        {"大正", 16, 1, false, 1, "大正は15年（グレゴリオ暦 1926年12月24日）まで"},
        {"令和", 7982, 1, false, 1, "この暦は令和7981年（グレゴリオ暦 9999年12月31日）まで"},
        {"明治", 6, 1, true, 1, "明治6年からは太陽暦で、閏月はありません"},
        {"平成", 2, 2, false, 29, "平成2年2月は28日までです"},
        {"文武天皇", 1, 8, false, 1, "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日までの日付を入力してください"},
        {"大化", 1, 6, false, 19, "大化（645–650年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です"},
        {"白雉", 9, 1, false, 1, "白雉（650–654年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です"},
        {"朱鳥", 1, 7, false, 20, "朱鳥（686年）はこの暦の範囲（グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）から）より前です"},
        {"天正", 10, 6, true, 1, "天正10年に閏6月はありません（閏月のない年です）"},
        {"大宝", 3, 5, true, 1, "大宝3年に閏5月はありません（閏月は閏4月）"},
        {"天正", 10, 13, false, 1, "月は1から12までです"},
        {"大宝", 1, 1, false, 30, "大宝元年1月は29日までです"},
        {"天昭", 1, 1, false, 1, "「天昭」という元号は見つかりません"},
    };
    for (const Row& row : rows) {
        const auto result = model::fromJapanese({row.era, row.year, row.month, row.leap, row.day});
        // Stops the test before std::get, which would throw if the date had been accepted.
        ASSERT_TRUE(std::holds_alternative<model::Message>(result)) << row.message;
        EXPECT_EQ(std::get<model::Message>(result).text, row.message);
    }
    // lastDayOfMonth stands in for a day number and is resolved to the month's length, here 29,
    // while a written 30 is refused in the row above.
    EXPECT_EQ(japanese("大宝", 1, 1, false, model::lastDayOfMonth).day, 29) << "晦日 is the month's last day";
}

// What the reader is told of the era written: nothing where it was in force (in either court),
// the era in force where it was not; none for the unused days of 明治5年, whose own note says it.
TEST(Convert, RemarksOnTheEraWritten) {
    struct Row {
        const char* era;
        int year, month, day;
        const char* remark;
    };
    // 安政 gave way to 万延 on 3月18日 of its 7th year. So 安政7年3月3日 needs no remark but 4月1日 does, and
    // 万延元年3月3日 gets one for coming too early.
    const Row rows[] = {
        {"安政", 7, 3, 3, ""},
        {"万延", 1, 3, 3, "当日は安政7年3月3日（入力は万延元年3月3日）"},
        {"安政", 7, 4, 1, "当日は万延元年4月1日（入力は安政7年4月1日）"},
        {"明治", 1, 1, 3, ""},  // the edict dated 明治 from New Year 1868
        {"慶応", 4, 9, 8, "当日は明治元年9月8日（入力は慶応4年9月8日）"},
        {"元弘", 3, 5, 22, ""},  // the southern court's era that day
        {"正平", 6, 11, 7, ""},  // both courts' from that day
        {"明治", 5, 12, 3, ""},
        {"明治", 6, 1, 1, ""},
    };
    // Calls found and not japanese, because the remark is kept beside the DayInfo and not in it.
    for (const Row& row : rows)
        EXPECT_EQ(found(row.era, row.year, row.month, false, row.day).remark, row.remark) << row.era << row.year;
}

TEST(Convert, ErasAndTheirYears) {
    struct Row {
        const char* name;
        Court court;
        int first, last;
    };
    // These are the years that the year table names after an era, not the span of its dates. A
    // year in which the era changed goes to the later one: 天正 has dates up to its 20th year, 1592,
    // but its last table year is 1591. 明治 ends at 1872 because the table does.
    const Row rows[] = {
        {"大宝", Court::main, 701, 703},      {"天応", Court::main, 781, 781},     {"天正", Court::main, 1573, 1591},
        {"建武", Court::main, 1334, 1337},    {"建武", Court::southern, 1334, 1335}, {"元中", Court::southern, 1384, 1392},
        {"明治", Court::main, 1868, 1872},    {"元亨", Court::main, 1321, 1323},
    };
    for (const Row& row : rows) {
        // The court tells the two eras called 建武 apart; by name alone there are two results.
        const model::Era era = eraCalled(row.name, row.court);
        EXPECT_EQ(era.first, row.first) << row.name;
        EXPECT_EQ(era.last, row.last) << row.name;
    }
    EXPECT_EQ(model::erasNamed("建武").size(), 2u);
    EXPECT_TRUE(model::erasNamed("朱鳥").empty()) << "698..700 have no era";
    EXPECT_EQ(model::allEras().size(), 231u + 10u);
}

// A day's note adds the year table's name for its year where documents of that day dated the
// year otherwise (安政7年 before the change to 万延). 1868 is the exception: the edict of 明治 dated
// the era back to New Year, which the note of the change says itself, so that a day of 1868 before
// it (慶応4年, or 明治元年 as the edict and the table have it) gets no second name.
TEST(Convert, TheYearTablesNameWhereDocumentsDatedTheYearOtherwise) {
    // The same sentence is expected on the days of 1868 before and after the change. Just the day
    // of the change itself, 23 October, has a wording of its own.
    const std::string meiji = "この年は9月8日に明治と改元し1月1日に遡って明治元年とする";
    struct Row {
        CivilDate day;
        std::string note;
        const char* why;
    };
    const Row rows[] = {
        {{1860, 3, 24}, "この年は3月18日に万延と改元（年表では万延元年）", "安政7年, before the change"},
        {{1860, 4, 8}, "この日に万延と改元", "万延元年 from the change on: one name"},
        {{1868, 1, 27}, meiji, "慶応4年1月3日: the edict made the whole year 明治元年"},
        {{1868, 10, 22}, meiji, "the eve of 明治"},
        {{1868, 10, 23}, "この日に明治と改元し1月1日に遡って明治元年とする", "明治's first day"},
        {{1868, 12, 1}, meiji, "after the change"},
    };
    for (const Row& row : rows) {
        const auto notes = model::dayNotes(*model::dayOf(data::daysFromCivil(row.day.year, row.day.month, row.day.day)));
        // Has to stop the test: front() on an empty list is undefined.
        ASSERT_FALSE(notes.empty()) << row.why;
        // Compares the first note alone, since others, such as a solar term, may follow it.
        EXPECT_EQ(notes.front(), row.note) << row.why;
    }
    // The date is written with 明治 but described as 慶応4年, the era in force that day. No remark
    // follows, as the edict makes the written form correct too.
    const auto found = model::findDate("明治元年正月三日");
    ASSERT_TRUE(std::holds_alternative<model::Found>(found));
    EXPECT_EQ(std::get<model::Found>(found).description,
              "慶応4年（戊辰）1月3日（壬子）= グレゴリオ暦 1868年1月27日（月）= ユリウス暦 1868年1月15日（JDN 2403359）、天保暦。" + meiji)
        << "the date as the edict and the year table write it: no remark, and no second name for the year";
}

// On the day of a change of era the note says it once: that the change is on this day, and then the
// year's other changes, if it has any. The converter's note, the status line, the tooltips and the
// printouts all give these notes.
TEST(Convert, ADayOfChangeSaysItOnce) {
    struct Row {
        const char* date;
        const char* note;  // the converter's note: the day's notes, then the remark on the era written
        const char* why;
    };
    // The parts keep a fixed order: the change on this day, the year's other changes, the solar
    // term, then the remark. The first three rows write the era that ended that day and so close
    // with a remark; the others have none.
    const Row rows[] = {
        {"慶応四年九月八日", "この日に明治と改元し1月1日に遡って明治元年とする。霜降（9月中）。当日は明治元年9月8日（入力は慶応4年9月8日）",
         "明治, dated back, on the day of 霜降: the day's notes end with its solar term"},
        {"貞和6年2月27日", "この日に観応と改元（北朝）。当日は観応元年2月27日（北朝）・正平5年2月27日（南朝）（入力は貞和6年2月27日）",
         "the north alone"},
        {"安政7年3月18日", "この日に万延と改元。当日は万延元年3月18日（入力は安政7年3月18日）", ""},
        {"明徳3年閏10月5日", "この日に明徳3年に改める（南朝）（年表では明徳3年（北朝）・元中9年（南朝））", "the south takes the north's era"},
        {"天平感宝元年四月十四日", "この日に天平感宝と改元。この年はほかに7月2日に天平勝宝と改元（年表では天平勝宝元年）",
         "749 has two changes: the other is named after the day's"},
        {"天平勝宝元年七月二日", "この日に天平勝宝と改元。この年はほかに4月14日に天平感宝と改元", "and from the later one"},
        {"天平感宝元年四月十五日", "この年は4月14日に天平感宝と改元、7月2日に天平勝宝と改元（年表では天平勝宝元年）", "the next day: the year's changes"},
    };
    for (const Row& row : rows) {
        // The same text is expected from convertRecord and, below, at the end of findDate's
        // description, so the converter and the status line cannot drift apart.
        EXPECT_EQ(model::convertRecord(row.date).note, row.note) << row.why;
        const auto found = model::findDate(row.date);
        ASSERT_TRUE(std::holds_alternative<model::Found>(found)) << row.date;
        const std::string& description = std::get<model::Found>(found).description;
        // The "。" in front makes sure that the note begins a sentence of its own, with nothing
        // else added to it.
        EXPECT_TRUE(description.ends_with("。" + std::string(row.note))) << "the status line: " << description;
    }
}

// Every day from New Year 698 to the last day of 1872: to the Western dates and back, through
// the Japanese date by either court's era, and through the Julian calendar.
TEST(Convert, EveryDayThereAndBack) {
    namespace chr = std::chrono;
    // Starts at New Year 698 and goes up by one for each day visited, across months and years. A
    // month of the wrong length, a gap or an overlap therefore shows at the first day after it.
    long expected = data::daysFromCivil(698, 2, 19);
    for (int year = data::firstYear; year <= data::lastYear; ++year) {
        const auto months = model::monthsOf(year);
        // Columns are a year's months in order, a leap month having its own, so a column number
        // can be one more than the month's. dayInColumn counts them from 1, hence c + 1.
        for (std::size_t c = 0; c < months.size(); ++c) {
            for (int day = 1; day <= months[c].length; ++day, ++expected) {
                const auto at = model::dayInColumn(year, static_cast<int>(c) + 1, day);
                ASSERT_TRUE(at) << year;
                ASSERT_EQ(at->days, expected) << year;
                // The way back starts from the day count alone and must find the same year, column
                // and day.
                const auto back = model::dayOf(at->days);
                ASSERT_TRUE(back) << year;
                ASSERT_EQ(back->year, year);
                ASSERT_EQ(back->column, static_cast<int>(c) + 1);
                ASSERT_EQ(back->day, day);
                // std::chrono counts days from 1970 as well, which makes it an independent
                // reference for the Gregorian date.
                const chr::year_month_day ymd{chr::sys_days{chr::days{at->days}}};
                ASSERT_EQ(at->gregorian, (CivilDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))}));
                ASSERT_EQ(data::daysFromJulian(at->julian.year, at->julian.month, at->julian.day), at->days);
                // eto works out the cycle from the Gregorian date, a second way to the value
                // stored in the day.
                ASSERT_EQ(at->cycle, data::eto(at->gregorian.year, at->gregorian.month, at->gregorian.day));
                // The year table's name for the year reads back to the day too, by either court.
                if (year <= 700) continue;
                // The table gives a whole year one name, so the days of 1860 before the change are
                // asked for as 万延元年 too. fromJapanese must accept them although 安政 was in force.
                const model::TableEntry reign = model::tableEraOf(year);
                const auto again = model::fromJapanese({bare(reign.name), reign.year, at->month, at->leap, day});
                ASSERT_TRUE(std::holds_alternative<model::JapaneseDay>(again)) << year;
                ASSERT_EQ(std::get<model::JapaneseDay>(again).day.days, at->days) << year;
                // Has a value just for the years in which the southern court had its own name; the
                // day must then be found by that name as well.
                if (const auto south = model::southernTableEraOf(year)) {
                    const auto southern = model::fromJapanese({bare(south->name), south->year, at->month, at->leap, day});
                    ASSERT_TRUE(std::holds_alternative<model::JapaneseDay>(southern)) << year;
                    ASSERT_EQ(std::get<model::JapaneseDay>(southern).day.days, at->days) << year;
                }
            }
        }
    }
    // The range is closed at both ends by the day beside it. The upper end is 28 January 1873 and
    // not 31 December 1872, because the table's last month runs on through its unused days: 12月3日
    // to 30日 fall on 1 to 28 January.
    EXPECT_FALSE(model::dayOf(data::daysFromCivil(698, 2, 18)));
    EXPECT_FALSE(model::dayOf(data::daysFromCivil(1873, 1, 29)));
    EXPECT_TRUE(model::dayOf(data::daysFromCivil(1873, 1, 28)));
}

// The Julian calendar from its own rule alone: from JDN 2299160, which is 4 October 1582 (Julian),
// step a day at a time with Julian month lengths (a leap year every fourth year), backwards to 690
// and forwards to 1880.
CivilDate nextJulianDay(CivilDate d) {
    // The two calendars differ in February alone, so the other lengths come from the Gregorian
    // table, indexed by the month's number. 1500 has 29 days in February here, though it is no
    // Gregorian leap year.
    const int length = d.month == 2 ? (d.year % 4 == 0 ? 29 : 28) : data::gregorianMonthLengths[static_cast<std::size_t>(d.month)];
    if (d.day < length) return {d.year, d.month, d.day + 1};
    return d.month == 12 ? CivilDate{d.year + 1, 1, 1} : CivilDate{d.year, d.month + 1, 1};
}

TEST(Convert, JulianDatesFollowTheirOwnRule) {
    // Taking the epoch's day number away turns a Julian day number into a count from 1970: 2299160
    // - 2440588 = -141428.
    const long anchor = 2299160 - data::unixEpochJdn;
    // Walk back first by counting forward from a day far enough before.
    CivilDate d{690, 1, 1};
    long z = anchor;
    // Takes one from z for each day between 1 January 690 and 4 October 1582, so z ends as the
    // count of the day in d. Just probe moves; d stays at the start for the loop below.
    for (CivilDate probe = d; !(probe == CivilDate{1582, 10, 4}); probe = nextJulianDay(probe)) --z;
    // z and d must step together, one day at a time. The end is 109,800 days past the anchor, a
    // little over 300 Julian years, which takes the check beyond the table's last day in 1873.
    for (; z <= anchor + 300 * 366; ++z, d = nextJulianDay(d)) {
        ASSERT_EQ(data::julianFromDays(z), d) << d.year << "-" << d.month << "-" << d.day;
        ASSERT_EQ(data::daysFromJulian(d.year, d.month, d.day), z);
    }
}

TEST(Convert, DaysOutsideTheCalendarAreNothing) {
    // The days just outside the range check its edges. The limits of long are there because
    // subtracting a base from them would overflow if it came before the range check.
    for (const long days : {data::firstDay - 1, data::lastDay + 1, -1568000000000L, std::numeric_limits<long>::max(),
                            std::numeric_limits<long>::min()})
        EXPECT_FALSE(model::dayOf(days)) << days;
    EXPECT_FALSE(model::dayInColumn(697, 1, 1));
    EXPECT_FALSE(model::dayInColumn(701, 13, 1)) << "701 has no leap month";
    EXPECT_FALSE(model::dayInColumn(701, 1, 30)) << "month 1 of 701 has 29 days";
}

TEST(Convert, Texts) {
    // Fixes the order of the parts: year, month and day each with its place in the cycle where it
    // has one, the Gregorian date with its weekday, the Julian date, the day number and the name
    // of the calendar in use.
    EXPECT_EQ(model::describe(japanese("天正", 10, 6, false, 2)),
              "天正10年（壬午）6月2日（戊子）= グレゴリオ暦 1582年7月1日（木）= ユリウス暦 1582年6月21日（JDN 2299055）、宣明暦");
    EXPECT_EQ(model::describe(japanese("安政", 7, 3, false, 3)),
              "安政7年（庚申）3月3日（丁卯）= グレゴリオ暦 1860年3月24日（土）= ユリウス暦 1860年3月12日（JDN 2400494）、天保暦。"
              "この年は3月18日に万延と改元（年表では万延元年）");
    // Asked for by the southern era, the day is still described with both courts' names, the
    // northern one first.
    EXPECT_EQ(model::describe(japanese("元弘", 3, 5, false, 22)),
              "正慶2年（北朝）・元弘3年（南朝）（癸酉）5月22日（甲寅）= グレゴリオ暦 1333年7月12日（日）= ユリウス暦 1333年7月4日"
              "（JDN 2208121）、宣明暦。この年は5月25日に元弘3年に改める（北朝）");
    // rfind with position 0 can match just at the start, so this checks the opening of the
    // sentence and leaves the rest open.
    EXPECT_EQ(model::describe(japanese("文武天皇", 2, 1, false, 1)).rfind("文武天皇2年（戊戌）1月1日（壬戌）= ", 0), 0u);
    // From 1873 the Japanese month and day are the Gregorian ones. The note adds the lunisolar
    // date that would have fallen on this day.
    EXPECT_EQ(model::describe(japanese("明治", 6, 1, false, 1)),
              "明治6年（癸酉）1月1日（癸丑）= グレゴリオ暦 1873年1月1日（水）= ユリウス暦 1872年12月20日（JDN 2405160）、グレゴリオ暦。"
              "旧暦では明治5年12月3日にあたるが、この日付は使われなかった（改暦により明治5年12月3日が明治6年1月1日となった）");
    // A year alone takes the table's names for both courts: 観応元年 stands for all of 1350, though
    // the change came on 2月27日.
    EXPECT_EQ(model::japaneseYearText(1350), "観応元年（北朝）・正平5年（南朝）");
    EXPECT_EQ(model::japaneseYearText(1392), "明徳3年（北朝）・元中9年（南朝）");
    EXPECT_EQ(model::japaneseYearText(1334), "建武元年") << "both courts' era: named once";
    EXPECT_EQ(model::japaneseYearText(699), "文武天皇3年") << "no era: the reign's year, as a day of it is dated";
    EXPECT_EQ(model::japaneseYearText(1860), "万延元年");
    EXPECT_EQ(model::describeYear(1860), "万延元年（庚申）: グレゴリオ暦 1860年1月23日 – 1861年2月9日、天保暦。この年は3月18日に万延と改元");
    EXPECT_EQ(model::describeYear(1872),
              "明治5年（壬申）: グレゴリオ暦 1872年2月9日 – 1872年12月31日、天保暦。12月3日（グレゴリオ暦 1873年1月1日）から太陽暦の明治6年1月1日");
    EXPECT_EQ(model::dayNotes(japanese("天正", 10, 6, false, 2)).size(), 0u) << "a day with nothing to add";
    // A span of years: one year is named once.
    EXPECT_TRUE(model::describeEra("元治").ends_with("。年表では1864年（1年）")) << model::describeEra("元治");
    EXPECT_TRUE(model::describeEra("天正").ends_with("。年表では1573–1591年（19年）")) << model::describeEra("天正");
    EXPECT_EQ(model::yearSpanText(1331, 1392), "1331–1392年");
    EXPECT_EQ(model::yearSpanText(1864, 1864), "1864年");
}

// Takes a Gregorian date, even before the reform: {1582, 10, 14} is the day that Europe called 4
// October. A Julian date given here would land on another day.
long daysOf(CivilDate d) { return data::daysFromCivil(d.year, d.month, d.day); }

// When the text is read as a date after all, the description is returned in the message's place.
// The comparison then fails showing what was found, where std::get would have thrown.
std::string messageOf(const char* input) {
    const auto result = model::findDate(input);
    return std::holds_alternative<model::Message>(result) ? std::get<model::Message>(result).text : "(read: " + std::get<model::Found>(result).description + ")";
}

// Every Western date a text writes names its calendar. Before the Gregorian reform the Julian date
// follows, since Europe's documents of the time count in it (ten days apart by 1582); a
// page's lines give the date of its reckoning alone, named.
TEST(Convert, WesternDatesNameTheirCalendar) {
    using model::EuropeanCalendar;
    struct Row {
        std::string text;
        const char* expected;
        const char* why;
    };
    // The distance between the calendars grows with time: 4 days in 701, 7 in 1101, where 2
    // January falls back to 26 December of the year before, and 10 in 1582. The two rows for 延暦9年
    // see one dispute from both sides: 24 March 790 is 3月1日 here and 2月30日 in the other tables,
    // which start month 3 a day later.
    const Row rows[] = {
        {model::westernDateText(daysOf({1582, 10, 14})), "グレゴリオ暦 1582年10月14日（ユリウス暦 10月4日）", "Europe's last Julian day"},
        {model::westernDateText(daysOf({1582, 10, 15})), "グレゴリオ暦 1582年10月15日", "the reform's first day: one calendar"},
        {model::westernDateText(daysOf({1101, 1, 2})), "グレゴリオ暦 1101年1月2日（ユリウス暦 1100年12月26日）", "the Julian year is the one before"},
        {model::westernDateText(daysOf({701, 5, 7}), EuropeanCalendar::gregorian), "グレゴリオ暦 701年5月7日", "a page in Gregorian dates"},
        {model::westernDateText(daysOf({701, 5, 7}), EuropeanCalendar::julian), "ユリウス暦 701年5月3日", "a page in Julian dates"},
        {model::westernDateText(daysOf({1582, 10, 14}), EuropeanCalendar::changes), "ユリウス暦 1582年10月4日", "1582: Julian up to the reform"},
        {model::westernDateText(daysOf({1582, 10, 15}), EuropeanCalendar::changes), "グレゴリオ暦 1582年10月15日", "and Gregorian from it"},
        // The messages.
        {messageOf("建武六年"), "建武は5年（グレゴリオ暦 1338年10月18日（ユリウス暦 10月10日））まで", "an era's last day"},
        {messageOf("大宝五年"), "大宝は4年（グレゴリオ暦 704年6月19日（ユリウス暦 6月15日））まで", ""},
        {messageOf("安政八年"), "安政は7年（グレゴリオ暦 1860年4月7日）まで", "after the reform: the Gregorian date alone"},
        {messageOf("0697-12-31"), "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日までの日付を入力してください", "the range"},
        {messageOf("令和7982年"), "この暦は令和7981年（グレゴリオ暦 9999年12月31日）まで", "the last year read"},
        {messageOf("延暦九年二月三十日"),
         "延暦9年2月30日は日本暦日原典などにだけある日付です（その表ではグレゴリオ暦 790年3月24日（ユリウス暦 3月20日）、この表では延暦9年3月1日）",
         "a day of the other tables only"},
        // The conversion sentences.
        {model::describeEra("応仁"),
         "応仁(オウニン): 応仁元年3月5日（グレゴリオ暦 1467年4月18日（ユリウス暦 4月9日））から応仁3年4月27日（グレゴリオ暦 1469年6月16日"
         "（ユリウス暦 6月7日））まで。年表では1467–1468年（2年）",
         "an era's first and last day"},
        {model::describeEra("明治"),
         "明治(メイジ): 明治元年9月8日（グレゴリオ暦 1868年10月23日）から明治45年7月29日（グレゴリオ暦 1912年7月29日）まで。"
         "年表では1868–1872年（5年）",
         ""},
        {model::dayNotes(*model::dayOf(daysOf({790, 3, 24}))).back(),
         "延暦9年3月1日をグレゴリオ暦 790年3月25日（ユリウス暦 3月21日）とする表もある（日本暦日原典など）", "a disputed month's day"},
        {model::describeYear(1872),
         "明治5年（壬申）: グレゴリオ暦 1872年2月9日 – 1872年12月31日、天保暦。12月3日（グレゴリオ暦 1873年1月1日）から太陽暦の明治6年1月1日",
         "the year description"},
        {*model::unusedDaysLine(1872),
         "明治5年12月3日から30日（グレゴリオ暦 1873年1月1日から28日）は使われなかった（改暦によりこの日から太陽暦、明治6年1月1日）",
         "the unused days"},
        {model::eraChangeLine(model::eraChangesIn(701).front(), EuropeanCalendar::julian), "3月21日（ユリウス暦 701年5月3日）大宝に改元",
         "a line under the calendar"},
    };
    // The texts were made while the table was being filled; here they are just compared, with the
    // reason shown for a row that differs.
    for (const Row& row : rows) EXPECT_EQ(row.text, row.expected) << row.why;
}

// Each Western date the texts write reads back to its day: the day's two dates, and the date of
// each reckoning, on the first day of every month.
TEST(Convert, WesternDatesReadBack) {
    using model::EuropeanCalendar;
    for (int year = data::firstYear; year <= data::lastYear; ++year)
        for (const model::Month& m : model::monthsOf(year)) {
            // A month's first day is stored as a Gregorian date, which is what daysOf expects.
            const long days = daysOf(m.first);
            const std::string both = model::westernDateText(days);
            // Keeps what stands before the Julian date in full-width parentheses. From the reform
            // on there are none, find gives npos and the text stays whole.
            const std::string gregorian = both.substr(0, both.find("（"));
            const CivilDate j = data::julianFromDays(days);
            // Put together from the calendar's name and the date, so that Julian dates after 1582
            // are read back as well, although westernDateText leaves them out by default.
            const std::string julian = std::string(model::julianName) + " " + model::dateText(j);
            for (const std::string& text : {gregorian, julian, model::westernDateText(days, EuropeanCalendar::julian),
                                            model::westernDateText(days, EuropeanCalendar::gregorian)}) {
                const auto read = model::readDate(text);
                const auto* day = std::get_if<model::DayRead>(&read);
                // Checked before day is used, since get_if gives null when the text was read as
                // something other than a day.
                ASSERT_NE(day, nullptr) << text;
                ASSERT_EQ(day->day.days, days) << text;
            }
        }
}

}  // namespace
