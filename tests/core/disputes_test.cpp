// Where the published month tables disagree: the table of disputed months proved against the
// month walk and against the rule that the other reckoning is itself a calendar, the notes of
// their days, and the dates that exist in one reckoning only.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/calendar.h"
#include "data/disputed.h"
#include "model/disputes.h"
#include "model/query.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/yearmodel.h"

namespace {

using namespace nurukata;
using data::DisputedMonth;

long daysOf(data::CivilDate d) { return data::daysFromCivil(d.year, d.month, d.day); }

// The place of a disputed month in its year's month walk.
std::size_t placeOf(const std::vector<model::Month>& months, const DisputedMonth& m) {
    const auto at = std::find_if(months.begin(), months.end(), [&](const model::Month& x) { return x.number == m.month && x.leap == m.leap; });
    return static_cast<std::size_t>(at - months.begin());
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the reader finds for a text, or what it says instead.
const model::Found* found(const model::QueryResult& result) { return std::get_if<model::Found>(&result); }
std::string message(const model::QueryResult& result) {
    const auto* m = std::get_if<model::Message>(&result);
    return m != nullptr ? m->text : std::string();
}

TEST(DisputedMonths, OursIsTheMonthWalksAndTheOtherReckoningIsACalendarToo) {
    for (const DisputedMonth& m : data::disputedMonths) {
        const auto months = model::monthsOf(m.lunarYear);
        const std::size_t at = placeOf(months, m);
        ASSERT_LT(at, months.size()) << m.lunarYear;
        ASSERT_GT(at, 0u) << m.lunarYear << ": none is a year's first month";
        EXPECT_EQ(months[at].first, m.ours) << m.lunarYear << "-" << m.month;
        const long shift = daysOf(m.other) - daysOf(m.ours);
        ASSERT_TRUE(shift == 1 || shift == -1) << m.lunarYear << "-" << m.month;
        // The month before is a day longer (or shorter) there, the disputed month a day shorter
        // (or longer), and the month after begins on the same day: both lengths must stay 29 or 30.
        const int before = months[at - 1].length + static_cast<int>(shift), own = months[at].length - static_cast<int>(shift);
        EXPECT_TRUE(before == 29 || before == 30) << m.lunarYear << "-" << m.month;
        EXPECT_TRUE(own == 29 || own == 30) << m.lunarYear << "-" << m.month;
    }
}

TEST(DisputedMonths, TheirFirstMiddleAndLastDaysCarryTheNoteAndTheOtherDate) {
    for (const DisputedMonth& m : data::disputedMonths) {
        const long first = daysOf(m.ours);
        const int length = model::dayOf(first)->monthLength;
        for (const int day : {1, 15, length}) {
            const model::DayInfo d = *model::dayOf(first + day - 1);
            const auto dispute = model::disputeOf(d);
            ASSERT_TRUE(dispute) << m.lunarYear << "-" << m.month << "-" << day;
            const std::string text = model::describe(d);
            EXPECT_TRUE(contains(text, std::string(m.otherIn))) << text;
            if (dispute->otherDays) {
                EXPECT_EQ(*dispute->otherDays, daysOf(m.other) + day - 1);
                EXPECT_TRUE(contains(text, "を" + model::westernDateText(*dispute->otherDays) + "とする表もある")) << text;
            } else {
                EXPECT_EQ(day, 30) << "only a 30th is missing there";
                EXPECT_TRUE(contains(text, "にはない")) << text;
            }
        }
    }
    const auto enryaku = model::findDate("延暦九年三月一日");
    ASSERT_TRUE(found(enryaku));
    EXPECT_EQ(found(enryaku)->day->gregorian, (data::CivilDate{790, 3, 24}));
    EXPECT_TRUE(contains(found(enryaku)->description, "延暦9年3月1日をグレゴリオ暦 790年3月25日（ユリウス暦 3月21日）とする表もある（日本暦日原典など）"));
    // 820's 2月 begins a day earlier there, on our 閏1月30日.
    const auto konin = model::findDate("弘仁十一年閏正月三十日");
    ASSERT_TRUE(found(konin)) << message(konin);
    EXPECT_EQ(found(konin)->day->gregorian, (data::CivilDate{820, 3, 22}));
    EXPECT_TRUE(contains(found(konin)->description, "弘仁11年閏1月30日は国立天文台の暦データに基づく表にはない（閏1月は29日までで、この日を2月1日とする）"))
        << found(konin)->description;
}

// The 30th of the month before a month that begins a day later there exists in that reckoning only.
TEST(DisputedMonths, ADayOfTheOtherReckoningOnlyIsRefusedWithItsDate) {
    int refused = 0;
    for (const DisputedMonth& m : data::disputedMonths) {
        const auto months = model::monthsOf(m.lunarYear);
        const std::size_t at = placeOf(months, m);
        const bool later = daysOf(m.other) > daysOf(m.ours);
        const model::Month& short29 = later ? months[at - 1] : months[at];
        ASSERT_EQ(short29.length, 29);
        const auto message = model::otherReckoningOnly(m.lunarYear, short29.number, short29.leap, 30, "X年");
        ASSERT_TRUE(message) << m.lunarYear;
        const long there = later ? daysOf(m.ours) : daysOf(m.ours) + 28;
        EXPECT_TRUE(contains(message->text, "その表では" + model::westernDateText(there) + "、")) << message->text;
        ++refused;
    }
    EXPECT_EQ(refused, 11);
    EXPECT_EQ(message(model::findDate("延暦九年二月三十日")),
              "延暦9年2月30日は日本暦日原典などにだけある日付です（その表ではグレゴリオ暦 790年3月24日（ユリウス暦 3月20日）、この表では延暦9年3月1日）");
    EXPECT_EQ(message(model::findDate("延暦九年四月三十日")), "延暦9年4月は29日までです") << "an ordinary short month";
}

// Exactly the days of the eleven months carry a dispute, with the 30th before a month that begins
// a day earlier there (that month's 1st there); and only the mended months a mending note.
TEST(DisputedMonths, NoOtherDayCarriesANote) {
    long disputed = 0, mended = 0;
    for (long d = data::firstDay; d <= data::lastDay; ++d) {
        const model::DayInfo day = *model::dayOf(d);
        const bool inList = model::isDisputedMonth(day.year, day.month, day.leap);
        const model::DayInfo next = *model::dayOf(d + 1);
        const bool beforeEarlier = next.day == 1 && model::isDisputedMonth(next.year, next.month, next.leap) &&
                                   model::disputeOf(next)->shift < 0;
        ASSERT_EQ(model::disputeOf(day).has_value(), inList || beforeEarlier) << d;
        disputed += inList || beforeEarlier ? 1 : 0;
        mended += model::mendedMonthOf(day) != nullptr ? 1 : 0;
    }
    long expected = 0;
    for (const DisputedMonth& m : data::disputedMonths)
        expected += model::dayOf(daysOf(m.ours))->monthLength + (daysOf(m.other) < daysOf(m.ours) ? 1 : 0);
    EXPECT_EQ(disputed, expected);
    EXPECT_EQ(mended, 29 + 29 + 30) << "849 and 1106 month 2, 1235 閏6月";
}

// The older listing's notes as the listing gave them: two months that began a day early there (the
// month before one day short), and a leap month it lacks. Only the days of those months say so.
TEST(MendedRecords, TheirMonthsSayWhatTheOlderListingGave) {
    struct Row {
        const char* date;
        const char* note;
    };
    const Row rows[] = {
        {"嘉祥二年二月一日", "古い表（52dcc1）はこの月の朔日をグレゴリオ暦 849年3月2日（ユリウス暦 2月26日）とする。"
                             "ほかの月表はいずれも1月を大の月とし、朔日はグレゴリオ暦 849年3月3日（ユリウス暦 2月27日）"},
        {"長治三年二月晦日", "古い表（52d08d）はこの月の朔日をグレゴリオ暦 1106年3月14日（ユリウス暦 3月7日）とする。"
                             "ほかの月表はいずれも1月を大の月とし、朔日はグレゴリオ暦 1106年3月15日（ユリウス暦 3月8日）"},
        {"文暦二年閏六月一日", "古い表（55501c）はこの閏6月を欠き、年が翌年の元日より30日早く終わる。ほかの月表に従い閏6月（30日）を補った"},
    };
    for (const Row& row : rows) {
        const auto day = model::findDate(row.date);
        ASSERT_TRUE(found(day)) << row.date;
        const auto notes = model::dayNotes(*found(day)->day);
        ASSERT_FALSE(notes.empty()) << row.date;
        EXPECT_EQ(notes.back(), row.note) << row.date;
    }
    EXPECT_FALSE(contains(found(model::findDate("嘉祥二年一月一日"))->description, "古い表")) << "the month before";
    EXPECT_FALSE(contains(found(model::findDate("嘉祥二年三月一日"))->description, "古い表")) << "the month after";
}

// The lines under the page's notes give the other tables' first day in the page's reckoning.
TEST(DisputedMonths, TheCalendarsLines) {
    struct Row {
        int year;
        model::EuropeanCalendar reckoning;
        const char* line;
    };
    const Row rows[] = {
        {790, model::EuropeanCalendar::gregorian, "3月の朔日をグレゴリオ暦 790年3月25日とする表もある（日本暦日原典など。原典は計算上の朔日を記録に合わせて改める）"},
        {790, model::EuropeanCalendar::julian, "3月の朔日をユリウス暦 790年3月21日とする表もある（日本暦日原典など。原典は計算上の朔日を記録に合わせて改める）"},
        {820, model::EuropeanCalendar::julian, "2月の朔日をユリウス暦 820年3月18日とする表もある（国立天文台の暦データに基づく表）"},
    };
    for (const Row& row : rows) {
        const auto lines = model::disputeLines(row.year, row.reckoning);
        ASSERT_EQ(lines.size(), 1u) << row.year;
        EXPECT_EQ(lines[0], row.line);
    }
    EXPECT_TRUE(model::disputeLines(792, model::EuropeanCalendar::gregorian).empty());
}

}  // namespace
