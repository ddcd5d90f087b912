#include "model/daynotes.h"

#include <algorithm>
#include <array>

#include "data/etomei.h"
#include "model/daynotetexts.h"
#include "model/notescalendar.h"

namespace nurukata::model {

namespace {

namespace texts = daynotetexts;

constexpr int branchCount = 12;

// The branch (0 = 子) of the solar month that a 節 opens: 小寒 丑, 立春 寅, ..., 大雪 子.
constexpr int branchOpenedBy(int index) { return ((index % data::termsInYear) + 1) / 2 % branchCount; }
static_assert(branchOpenedBy(1) == 1 && branchOpenedBy(3) == 2 && branchOpenedBy(23) == 0 && branchOpenedBy(27) == 2);

// 廿七宿: the index of each month's first-day 宿 in the list of 27, found once, at compile time.
constexpr auto shuku27Starts = [] {
    std::array<int, 12> starts{};
    for (std::size_t m = 0; m < starts.size(); ++m)
        for (std::size_t i = 0; i < data::shuku27Names.size(); ++i)
            if (data::shuku27Names[i] == data::shuku27MonthStarts[m]) starts[m] = static_cast<int>(i);
    return starts;
}();
static_assert(shuku27Starts[0] == 11 && shuku27Starts[7] == 0 && shuku27Starts[11] == 9);

// The solar month and the 十二直 of a day, from the last term on or before it (an index of its
// year's row).
struct SolarMonthDay {
    int setsuMonth;
    int junichoku;
};
SolarMonthDay solarMonthDayOf(int last, long days) {
    const int setsu = data::isChuki(last % data::termsInYear) ? last - 1 : last;
    const int setsuBranch = branchOpenedBy(setsu);
    const int dayBranch = notescalendar::cycleIndexOf(days) % branchCount;
    // The 直 runs on with the day's branch; on the day of a 節 both move on, so it repeats.
    return {(setsuBranch + branchCount - 2) % branchCount + 1, (dayBranch - setsuBranch + branchCount) % branchCount};
}

// The years in which a changeover may cover a day: every other year's day is known at once.
constexpr auto changeoverYears = [] {
    std::array<bool, data::lastYear - data::firstYear + 1> years{};
    for (const data::TermChangeover& c : data::termChangeovers) years[static_cast<std::size_t>(c.lunarYear - data::firstYear)] = true;
    return years;
}();

// What the other system of a changeover gives a day, where it differs from the notes. The other
// system's days of the year's terms: all its own, or, for a new system's first list, the year's
// own terms and then its list.
std::optional<OtherDayNotes> otherNotesOf(long days, const notescalendar::LunarDate& date, const YearTermDays& terms,
                                          const DayNotes& notes) {
    const data::TermChangeover* c = data::changeoverOf(date.year, date.month);
    if (c == nullptr) return std::nullopt;
    YearTermDays other{};
    for (int k = 0; k < static_cast<int>(other.size()); ++k) {
        const auto i = static_cast<std::size_t>(k);
        other[i] = c->nextListOnly && k < data::termsInYear ? terms[i] : static_cast<std::int32_t>(termDay(c->alternative, date.year, k));
    }
    const SolarMonthDay byOther = solarMonthDayOf(lastTermOnOrBefore(other, days), days);
    bool botsunichi = notes.botsunichi;
    // 没日 as the other system counts it, where both count it by the parts of the year; a first
    // list's parts begin at its 冬至.
    const bool bothCountParts = meanterms::isTang(c->alternative) && meanterms::isTang(data::termSystemOf(date.year));
    if (bothCountParts && (!c->nextListOnly || days >= other[data::termsInYear]))
        botsunichi = meanterms::isBotsunichi(c->alternative, date.year, days);
    if (byOther.setsuMonth == notes.setsuMonth && byOther.junichoku == notes.junichoku && botsunichi == notes.botsunichi)
        return std::nullopt;
    return OtherDayNotes{c->alternative, byOther.setsuMonth, byOther.junichoku, botsunichi};
}

// Preconditions: `date` is the lunisolar date of `days`.
std::optional<DayNotes> notesOf(long days, const notescalendar::LunarDate& date) {
    const int year = date.year;
    const YearTermDays& terms = termDaysOf(year);
    const int last = lastTermOnOrBefore(terms, days);
    const SolarMonthDay solar = solarMonthDayOf(last, days);

    std::optional<DayNotes> made(std::in_place);  // filled where it is returned
    DayNotes& notes = *made;
    notes.lunarYear = year;
    notes.setsuMonth = solar.setsuMonth;
    notes.junichoku = solar.junichoku;
    notes.botsunichi = year <= data::lastBotsunichiYear && meanterms::isBotsunichi(year, days);
    notes.shuku28 = year >= data::first28ShukuYear;
    if (notes.shuku28)
        notes.shuku = static_cast<int>((notescalendar::jdnOf(days) + data::shuku28JdnOffset) % static_cast<long>(data::shuku28Names.size()));
    else if (year >= data::first27ShukuYear)
        notes.shuku = (shuku27Starts[static_cast<std::size_t>(date.month - 1)] + date.day - 1) % static_cast<int>(data::shuku27Names.size());
    if (terms[static_cast<std::size_t>(last)] == days) notes.term = solarTermOn(days);
    std::size_t held = 0;
    forEachZassetsuOn(year, days, [&](const ZassetsuEvent& e) {
        if (held < notes.zassetsu.size()) notes.zassetsu[held++] = {&e, static_cast<int>(days - e.first) + 1};
    });
    notes.rokuyo = (date.month + date.day) % static_cast<int>(data::rokuyoNames.size());
    if (changeoverYears[static_cast<std::size_t>(year - data::firstYear)]) [[unlikely]]
        notes.other = otherNotesOf(days, date, terms, notes);
    return made;
}

// "寅（立春から）" .. "丑（小寒から）" for each naming of the spring terms, laid out once at
// compile time: the converter's column is a view of them.
struct SetsuMonthText {
    std::array<char, 24> bytes{};
    std::size_t size = 0;
    constexpr void append(std::string_view part) {
        for (const char c : part) bytes[size++] = c;
    }
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};
constexpr auto setsuMonthTexts = [] {
    std::array<std::array<SetsuMonthText, 12>, data::springTermNames.size()> texts{};
    for (std::size_t period = 0; period < texts.size(); ++period)
        for (std::size_t m = 0; m < 12; ++m) {
            const int opening = static_cast<int>(2 * m + 3) % data::termsInYear;  // 立春 = 3 opens the first
            const std::string_view name =
                opening == data::termAt345 ? data::springTermNames[period].at345 : data::termNames[static_cast<std::size_t>(opening)];
            SetsuMonthText& text = texts[period][m];
            text.append(data::branches[(m + 2) % branchCount].character);
            text.append(daynotetexts::open);
            text.append(name);
            text.append(daynotetexts::from);
            text.append(daynotetexts::close);
        }
    return texts;
}();
static_assert(setsuMonthTexts[2][0].view() == "寅（立春から）" && setsuMonthTexts[2][1].view() == "卯（啓蟄から）" &&
              setsuMonthTexts[1][1].view() == "卯（驚蟄から）" && setsuMonthTexts[0][1].view() == "卯（雨水から）" &&
              setsuMonthTexts[2][11].view() == "丑（小寒から）");

}  // namespace

std::optional<DayNotes> dayNotesOf(long days) {
    const auto date = notescalendar::lunarDateOf(days);
    if (!date) return std::nullopt;
    return notesOf(days, *date);
}

std::optional<DayNotes> dayNotesOf(const DayInfo& day) {
    const auto date = notescalendar::lunarDateOf(day);
    if (!date) return std::nullopt;
    return notesOf(day.days, *date);
}

std::string_view setsuMonthText(int setsuMonth, int lunarYear) {
    std::size_t period = data::springTermNames.size() - 1;
    while (period > 0 && data::springTermNames[period].fromLunarYear > lunarYear) --period;
    return setsuMonthTexts[period][static_cast<std::size_t>(setsuMonth - 1)].view();
}

std::string_view junichokuText(int junichoku) { return data::junichokuNames[static_cast<std::size_t>(junichoku)]; }

std::string_view shukuText(const DayNotes& notes) {
    if (notes.shuku < 0) return {};
    const auto i = static_cast<std::size_t>(notes.shuku);
    return notes.shuku28 ? data::shuku28Names[i] : data::shuku27Names[i];
}

void appendZassetsuText(std::string& text, const DayNotes& notes) {
    for (const ZassetsuOnDay& z : notes.zassetsu) {
        if (z.event == nullptr) break;
        if (&z != notes.zassetsu.data()) text += texts::zassetsuSeparator;
        appendZassetsuDayText(text, *z.event, z.day);
    }
}

// "夏土用入（別の計算では翌日）": a day of a 雑節, with what is uncertain about it on its first day.
std::string zassetsuDayNote(const ZassetsuOnDay& z) {
    std::string note = zassetsuDayText(*z.event, z.day);
    if (const auto doubt = zassetsuDoubtText(*z.event); doubt && z.day == 1) note += std::string(texts::open) + *doubt + std::string(texts::close);
    return note;
}

bool isPrintedDay(const ZassetsuOnDay& z) {
    return z.day == 1 || (z.event->kind == Zassetsu::higan && (z.day == (data::higanDays + 1) / 2 || z.day == data::higanDays));
}

void appendZassetsuSentence(std::string& text, const DayInfo& day) {
    if (day.days < notescalendar::firstDay || day.days > data::lastLunisolarDay) return;
    bool first = true;
    forEachZassetsuOn(day.year, day.days, [&](const ZassetsuEvent& e) {
        const ZassetsuOnDay z{&e, static_cast<int>(day.days - e.first) + 1};
        if (!isPrintedDay(z)) return;
        text += first ? "。" : texts::zassetsuSeparator;
        appendZassetsuDayText(text, e, z.day);
        // Few days are in doubt: only they make a text of their own.
        if (e.doubt != ZassetsuDoubt::none && z.day == 1)
            if (const auto doubt = zassetsuDoubtText(e)) {
                text += texts::open;
                text += *doubt;
                text += texts::close;
            }
        first = false;
    });
}

std::string_view rokuyoText(int rokuyo) { return data::rokuyoNames[static_cast<std::size_t>(rokuyo)]; }

std::string_view rokuyoRemark() { return texts::rokuyoRemark; }

std::vector<std::string> dayNoteLines(const DayNotes& notes) {
    const auto labelled = [](std::string_view label, std::string_view value) {
        return std::string(label) + std::string(texts::labelSeparator) + std::string(value);
    };
    // "五紀暦では除": what the other system of a changeover gives.
    const auto byOther = [&](std::string_view value) {
        return std::string(data::nameOf(notes.other->system)) + std::string(texts::otherSystemGives) + std::string(value);
    };
    // "、五紀暦では除" after a note, where the other system gives it otherwise.
    const auto otherGives = [&](bool differs, std::string_view value) {
        return notes.other && differs ? std::string(texts::separator) + byOther(value) : std::string();
    };
    const OtherDayNotes other = notes.other.value_or(OtherDayNotes{{}, notes.setsuMonth, notes.junichoku, notes.botsunichi});
    std::vector<std::string> lines;
    if (notes.term) lines.push_back(termNote(*notes.term));
    lines.push_back(labelled(texts::setsuMonth, setsuMonthText(notes.setsuMonth, notes.lunarYear)) +
                    otherGives(other.setsuMonth != notes.setsuMonth, setsuMonthText(other.setsuMonth, notes.lunarYear)));
    lines.push_back(labelled(texts::junichoku, junichokuText(notes.junichoku)) +
                    otherGives(other.junichoku != notes.junichoku, junichokuText(other.junichoku)));
    if (notes.botsunichi)
        lines.push_back(std::string(texts::botsunichi) + otherGives(!other.botsunichi, texts::notBotsunichi));
    else if (notes.other && other.botsunichi)
        lines.push_back(byOther(texts::botsunichi));
    if (notes.shuku >= 0) lines.push_back(labelled(notes.shuku28 ? texts::shuku28 : texts::shuku27, shukuText(notes)));
    for (const ZassetsuOnDay& z : notes.zassetsu) {
        if (z.event == nullptr) break;
        lines.push_back(zassetsuDayNote(z));
    }
    lines.push_back(labelled(texts::rokuyo, rokuyoText(notes.rokuyo)) + std::string(texts::open) + std::string(texts::rokuyoRemark) +
                    std::string(texts::close));
    return lines;
}

}  // namespace nurukata::model
