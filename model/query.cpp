#include "model/query.h"

#include <algorithm>
#include <span>

#include "data/calendarsystems.h"
#include "data/kijun.h"
#include "model/era.h"
#include "model/eranames.h"
#include "model/input.h"
#include "model/japanese.h"
#include "model/numerals.h"
#include "model/sentences.h"
#include "model/texts.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

// --- the reading position -------------------------------------------------------------------

class Cursor {
public:
    explicit Cursor(std::u32string_view text) : text_(text) {}

    bool done() const { return at_ == text_.size(); }
    char32_t peek() const { return done() ? 0 : text_[at_]; }
    std::u32string_view rest() const { return text_.substr(at_); }
    std::u32string_view text() const { return text_; }
    // Preconditions: n <= rest().size().
    void skip(std::size_t n) { at_ += n; }
    // A word given as a literal, whose length the compiler knows: counting the characters of each
    // word tried, at every line, cost more than trying them. Preconditions: the word is not empty.
    template <std::size_t N>
    bool take(const char32_t (&word)[N]) {
        static_assert(N > 1);
        // Most words tried are not there, and their first character says so.
        return !done() && text_[at_] == word[0] && take(std::u32string_view(word, N - 1));
    }
    bool take(char32_t c) {
        if (done() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

private:
    bool take(std::u32string_view word) {
        if (!rest().starts_with(word)) return false;
        at_ += word.size();
        return true;
    }

    std::u32string_view text_;
    std::size_t at_ = 0;
};

enum class Western { gregorian, julian };

// What could not be read at the cursor.
Message unreadable(const Cursor& r) { return messages::unreadable(r.text(), r.rest()); }

// The name someone meant: what stands before the first numeral, 年, 元 or parenthesis.
Message unknownEra(std::u32string_view text) {
    std::size_t end = 1;
    while (end < text.size() && !isNumeralCharacter(text[end]) && text[end] != U'年' && text[end] != U'元' && text[end] != U'(') ++end;
    return messages::unknownEraTyped(text.substr(0, end));
}

// --- numbers, cycle names and weekdays at the cursor ----------------------------------------

// The number at the cursor, or the message that says why none can be read there.
std::variant<long, Message> number(Cursor& r) {
    const Numeral n = readNumeral(r.rest());
    if (n.kind == Numeral::Kind::none) return unreadable(r);
    if (n.kind == Numeral::Kind::malformed) return messages::malformedNumber(r.rest().substr(0, n.length));
    r.skip(n.length);
    return n.value;
}

// A cycle name at the cursor, bare or in parentheses (壬午, (壬午)): its number; 0 when none
// stands there; or the message for a stem and a branch that make no cycle name.
std::variant<int, Message> cycleName(Cursor& r) {
    const bool parenthesised = r.peek() == U'(';
    const std::u32string_view text = r.rest().substr(parenthesised ? 1 : 0);
    const CycleName name = readCycleName(text);
    if (name.kind == CycleName::Kind::none) return 0;
    if (name.kind == CycleName::Kind::invalid) return messages::noSuchCycle(text.substr(0, 2));
    if (parenthesised && !text.substr(2).starts_with(U')')) return 0;
    r.skip(parenthesised ? 4 : 2);
    return name.cycle;
}

// A weekday in parentheses after a Western date: (木), (木曜), (木曜日).
struct WrittenWeekday {
    int weekday;  // 0 = Sunday
    std::u32string_view text;
};
std::optional<WrittenWeekday> weekdayName(Cursor& r) {
    constexpr std::u32string_view names = U"日月火水木金土";
    const std::u32string_view rest = r.rest();
    if (rest.size() < 3 || rest[0] != U'(' || names.find(rest[1]) == std::u32string_view::npos) return std::nullopt;
    for (const std::u32string_view tail : {U")", U"曜)", U"曜日)"}) {
        if (!rest.substr(2).starts_with(tail)) continue;
        r.skip(2 + tail.size());
        return WrittenWeekday{static_cast<int>(names.find(rest[1])), rest.substr(1, tail.size())};
    }
    return std::nullopt;
}

// --- Western dates --------------------------------------------------------------------------

DateRead westernYear(long year) {
    if (year < data::firstYear || year > data::lastYear) return messages::westernYearOutOfRange();
    return YearRead{YearRead::Asked::westernYear, static_cast<int>(year), nullptr};
}

DateRead westernDay(Western calendar, long y, long m, long d, std::optional<WrittenWeekday> weekday) {
    if (y < data::firstYear - 1 || y > data::lastYear + 1) return messages::outOfRange();
    if (m < 1 || m > 12) return messages::monthOutOfRange();
    const int year = static_cast<int>(y), month = static_cast<int>(m);
    const bool julian = calendar == Western::julian;
    const int length = julian && month == 2 ? (data::isJulianLeap(year) ? 29 : 28) : data::gregorianMonthLength(year, month);
    if (d < 1 || d > length) return messages::westernMonthEnds(julian, year, month, length);
    const int dd = static_cast<int>(d);
    const auto day = dayOf(julian ? data::daysFromJulian(year, month, dd) : data::daysFromCivil(year, month, dd));
    if (!day) return messages::outOfRange();
    if (weekday && weekday->weekday != day->weekday) return messages::wrongWeekday(dateText({year, month, dd}), day->weekday, weekday->text);
    return DayRead{*day, {}};
}

// A year alone (1582, 1582年), or a date whose parts stand between one separator ("-", "/", ".")
// or between 年, 月 and 日, with its weekday after it.
DateRead western(Cursor r, Western calendar) {
    const auto year = number(r);
    if (const auto* message = std::get_if<Message>(&year)) return *message;
    const char32_t separator = r.peek();
    if (r.done() || r.rest() == U"年") return westernYear(std::get<long>(year));
    if (std::u32string_view(U"-/.年").find(separator) == std::u32string_view::npos) return unreadable(r);
    r.skip(1);
    const auto month = number(r);
    if (const auto* message = std::get_if<Message>(&month)) return *message;
    if (!r.take(separator == U'年' ? U'月' : separator)) return unreadable(r);
    const auto day = number(r);
    if (const auto* message = std::get_if<Message>(&day)) return *message;
    if (separator == U'年') r.take(U'日');
    const auto weekday = weekdayName(r);
    if (!r.done()) return unreadable(r);
    return westernDay(calendar, std::get<long>(year), std::get<long>(month), std::get<long>(day), weekday);
}

// --- Japanese dates -------------------------------------------------------------------------

bool isKana(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー'; }

// A Japanese date as written: its parts are read one after another, then checked together.
class JapaneseReader {
public:
    JapaneseReader(Cursor r, const EraSpan& era) : r_(r), era_(era) {}
    // All that follows the era's name.
    DateRead read() {
        if (auto message = reading()) return *message;
        if (r_.done()) return YearRead{YearRead::Asked::era, std::max(era_.firstLunarYear, data::firstYear), &era_};
        if (auto message = year()) return *message;
        if (r_.done()) return yearAlone();
        if (auto message = month()) return *message;
        if (auto message = day()) return *message;
        if (!r_.done()) return unreadable(r_);
        return dayByCycle_ ? dayByCycle() : dayWritten();
    }

private:
    JapaneseDate date(int day) const { return {era_.name, year_, month_, leap_, day}; }
    // "安政7年3月3日", for a message.
    std::string dateText(int day) const { return eraYearText(era_.name, year_) + monthDayText(month_, leap_, day); }

    // The era's reading in parentheses after its name, as the chronology shows it: 天正(ﾃﾝｼｮｳ).
    std::optional<Message> reading() {
        if (r_.peek() != U'(') return std::nullopt;
        const std::u32string_view rest = r_.rest();
        const auto close = rest.find(U')');
        if (close == std::u32string_view::npos) return messages::unclosedReading();
        const std::u32string_view written = rest.substr(1, close - 1);
        if (written.empty() || !std::all_of(written.begin(), written.end(), isKana)) return std::nullopt;
        if (!isReadingOf(era_, written)) return messages::wrongReading(era_, written);
        r_.skip(close + 1);
        return std::nullopt;
    }

    // 十年, 元年, 十年壬午, 十壬午年; 年 may be left out when nothing follows (天正10).
    std::optional<Message> year() {
        const auto n = r_.take(U'元') ? std::variant<long, Message>(1L) : number(r_);
        if (const auto* message = std::get_if<Message>(&n)) return *message;
        year_ = static_cast<int>(std::get<long>(n));
        const auto before = cycleName(r_);
        if (const auto* message = std::get_if<Message>(&before)) return *message;
        if (!r_.take(U'年') && !r_.done()) return unreadable(r_);
        const auto after = std::get<int>(before) == 0 ? cycleName(r_) : std::variant<int, Message>(0);
        if (const auto* message = std::get_if<Message>(&after)) return *message;
        yearCycle_ = std::get<int>(before) + std::get<int>(after);
        return std::nullopt;
    }

    // The year's cycle name as written, against the year's. Preconditions: the era has the year
    // (fromJapanese or lunarYearOfEraYear accepted it).
    std::optional<Message> yearCycleMismatch() const {
        const int right = data::nenEto(era_.lunarYearOf(year_));
        if (yearCycle_ == 0 || yearCycle_ == right) return std::nullopt;
        return messages::wrongYearCycle(era_, year_, right, yearCycle_);
    }

    // 元日, or 元旦 (its morning), as documents date New Year's Day; empty when neither stands next.
    std::u32string_view newYearsDay() {
        if (r_.take(U"元日")) return U"元日";
        if (r_.take(U"元旦")) return U"元旦";
        return {};
    }

    // 六月, 閏四月, 正月; or 元日 alone, the first day of month 1.
    std::optional<Message> month() {
        if (!newYearsDay().empty()) {
            month_ = day_ = 1;
            return std::nullopt;
        }
        leap_ = r_.take(U'閏');
        const auto n = r_.take(U'正') ? std::variant<long, Message>(1L) : number(r_);
        if (const auto* message = std::get_if<Message>(&n)) return *message;
        month_ = static_cast<int>(std::get<long>(n));
        return r_.take(U'月') ? std::nullopt : std::optional<Message>(unreadable(r_));
    }

    // 二日, 朔日, 晦日, 元日 (元旦) or a cycle name in place of the day, then the day's cycle name; none
    // for a month alone (its first day).
    std::optional<Message> day() {
        if (day_ == 0 && r_.done()) day_ = 1;
        if (day_ == 0) {
            if (auto message = dayOfMonth()) return message;
        }
        if (dayByCycle_) return std::nullopt;
        const auto cycle = cycleName(r_);
        if (const auto* message = std::get_if<Message>(&cycle)) return *message;
        dayCycle_ = std::get<int>(cycle);
        return std::nullopt;
    }

    std::optional<Message> dayOfMonth() {
        const std::u32string_view newYear = newYearsDay();
        const bool ganjitsu = !newYear.empty();
        if (ganjitsu && (month_ != 1 || leap_)) return messages::newYearsDayOfOtherMonth(month_, leap_, newYear);
        if (ganjitsu || r_.take(U"朔日") || r_.take(U'朔')) day_ = 1;
        else if (r_.take(U"晦日") || r_.take(U'晦')) day_ = lastDayOfMonth;
        if (day_ != 0) return std::nullopt;
        const auto cycle = cycleName(r_);
        if (const auto* message = std::get_if<Message>(&cycle)) return *message;
        dayCycle_ = std::get<int>(cycle);
        dayByCycle_ = dayCycle_ != 0;
        if (!dayByCycle_) {
            const auto n = number(r_);
            if (const auto* message = std::get_if<Message>(&n)) return *message;
            day_ = static_cast<int>(std::get<long>(n));
        }
        r_.take(U'日');
        return std::nullopt;
    }

    // An era year alone: the lunisolar year it names; 明治6年, the Gregorian year 1873, opens on
    // its first day, the last lunar year's 12月3日.
    DateRead yearAlone() const {
        const auto lunarYear = lunarYearOfEraYear(era_, year_);
        if (const auto* message = std::get_if<Message>(&lunarYear)) return *message;
        if (auto message = yearCycleMismatch()) return *message;
        if (std::get<int>(lunarYear) > data::lastYear) return DayRead{*dayOf(data::firstGregorianDay), {}};
        return YearRead{YearRead::Asked::eraYear, std::get<int>(lunarYear), &era_};
    }

    // The day of the month as the date is written: from 明治6年 the Gregorian one.
    int writtenDay(const DayInfo& day) const { return era_.lunarYearOf(year_) > data::lastYear ? day.gregorian.day : day.day; }

    DateRead dayWritten() const {
        auto found = fromJapanese(era_, date(day_));
        if (auto* message = std::get_if<Message>(&found)) return std::move(*message);
        if (auto message = yearCycleMismatch()) return *message;
        JapaneseDay& day = std::get<JapaneseDay>(found);
        if (dayCycle_ != 0 && dayCycle_ != day.day.cycle) return messages::wrongDayCycle(dateText(writtenDay(day.day)), day.day.cycle, dayCycle_);
        return DayRead{day.day, std::move(day.remark)};
    }

    // The one day of the month that bears the cycle name, which comes round every sixty days.
    DateRead dayByCycle() const {
        const auto first = fromJapanese(era_, date(1));
        if (const auto* message = std::get_if<Message>(&first)) return *message;
        if (auto message = yearCycleMismatch()) return *message;
        const int firstCycle = std::get<JapaneseDay>(first).day.cycle;
        const auto found = fromJapanese(era_, date((dayCycle_ - firstCycle + data::cycleLength) % data::cycleLength + 1));
        if (const auto* day = std::get_if<JapaneseDay>(&found)) return DayRead{day->day, day->remark};
        // The month's last day: its 晦日, or for 明治6年1月 the last day of the calendar, the 28th.
        const auto last = fromJapanese(era_, date(lastDayOfMonth));
        const DayInfo end = std::holds_alternative<JapaneseDay>(last) ? std::get<JapaneseDay>(last).day : *dayOf(data::lastDay);
        return messages::noDayWithCycle(eraYearText(era_.name, year_) + monthText(month_, leap_), dayCycle_, firstCycle, writtenDay(end), end.cycle);
    }

    Cursor r_;
    const EraSpan& era_;
    int year_ = 0;       // the era year written, 1 = 元年
    int yearCycle_ = 0;  // the year's cycle name as written, 0 for none
    int month_ = 0;
    bool leap_ = false;
    int day_ = 0;        // 0 until read; lastDayOfMonth for 晦日
    int dayCycle_ = 0;   // the day's cycle name as written, 0 for none
    bool dayByCycle_ = false;
};

// A reading that eras share names the one era for which the rest is a date; when it is a date for
// none or for several, the message names them all.
DateRead sharedReading(Cursor r, const EraMatch& match) {
    const std::u32string_view reading = r.rest().substr(0, match.length);
    r.skip(match.length);
    std::optional<DateRead> only;
    int dates = 0;
    for (const EraKey& key : match.keys) {
        DateRead read = JapaneseReader(r, *key.span).read();
        if (std::holds_alternative<Message>(read)) continue;
        ++dates;
        only = std::move(read);
    }
    return dates == 1 ? std::move(*only) : messages::readingOfSeveralEras(reading, match.keys);
}

DateRead japanese(Cursor r) {
    if (r.rest().starts_with(U"朱鳥")) return messages::noEraBefore701();
    const EraMatch match = matchEra(r.rest());
    if (match.keys.empty()) return unknownEra(r.rest());
    if (match.keys.size() > 1) return sharedReading(r, match);
    r.skip(match.length);
    return JapaneseReader(r, *match.keys.front().span).read();
}

// --- what surrounds a date ------------------------------------------------------------------

// True when the whole text stands in one pair of brackets: its first character opens the pair
// that its last character closes.
bool enclosed(std::u32string_view text) {
    constexpr std::u32string_view opening = U"(「『[【〔〈《〖{“〝", closing = U")」』]】〕〉》〗}”〟";
    const auto kind = text.size() < 2 ? std::u32string_view::npos : opening.find(text.front());
    if (kind == std::u32string_view::npos || text.back() != closing[kind]) return false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        depth += text[i] == opening[kind] ? 1 : text[i] == closing[kind] ? -1 : 0;
        if (depth == 0) return i + 1 == text.size();
    }
    return false;
}

// The date as a document's text gives it: without the brackets around it, a closing 。 or 、 and
// a trailing 付 (天正十年六月二日付), in any order and nesting.
std::u32string_view unwrapped(std::u32string_view text) {
    for (std::size_t before = text.size() + 1; text.size() != before;) {
        before = text.size();
        while (!text.empty() && (text.back() == U'。' || text.back() == U'、')) text.remove_suffix(1);
        if (text.ends_with(U'付')) text.remove_suffix(1);
        if (enclosed(text)) text = text.substr(1, text.size() - 2);
    }
    return text;
}

// --- the court a date names ------------------------------------------------------------------

// A date of 1331..1392 with its court after it, as the conversions write it: 正慶2年5月22日（北朝）.
struct CourtDate {
    std::u32string_view date;  // without the court
    Court court;
};
std::optional<CourtDate> courtDate(std::u32string_view text) {
    constexpr std::pair<std::u32string_view, Court> marks[] = {{U"(北朝)", Court::main}, {U"(南朝)", Court::southern}};
    for (const auto& [mark, court] : marks)
        if (text.size() > mark.size() && text.ends_with(mark)) return CourtDate{text.substr(0, text.size() - mark.size()), court};
    return std::nullopt;
}

// True when the era the text begins with is the one in force on the day in the court's line.
bool inForceInCourt(std::u32string_view text, long days, Court court) {
    const auto era = eraInForce(days, court);
    const EraMatch match = matchEra(text);
    return era && std::any_of(match.keys.begin(), match.keys.end(), [&](const EraKey& key) { return key.span->name == era->name(); });
}

// True when the era the text begins with was in force in the court's line on some day of a
// lunisolar year: on its New Year, or from a start within it.
bool usedInYear(std::u32string_view text, int lunarYear, Court court) {
    if (inForceInCourt(text, newYearOf(lunarYear), court)) return true;
    const std::vector<EraChange> changes = eraChangesIn(lunarYear);
    return std::any_of(changes.begin(), changes.end(), [&](const EraChange& c) {
        return (court == Court::southern ? c.south : c.north) && inForceInCourt(text, c.days, court);
    });
}

// A Japanese date, or an era year, whose era the court named was using then.
DateRead courtsDate(const CourtDate& written) {
    if (isNumeralCharacter(written.date.front()) || written.date.front() < 0x80) return messages::courtOfWesternDate();
    DateRead read = japanese(Cursor(written.date));
    if (std::holds_alternative<Message>(read)) return read;
    const auto* day = std::get_if<DayRead>(&read);
    const auto* year = std::get_if<YearRead>(&read);
    if (day == nullptr && year->asked != YearRead::Asked::eraYear) return unreadable(Cursor(written.date));
    const int lunarYear = day != nullptr ? day->day.year : year->year;
    if (lunarYear < data::splitFirstYear || lunarYear > data::splitLastYear) return messages::courtOutsideSplit();
    if (day != nullptr && !inForceInCourt(written.date, day->day.days, written.court))
        return messages::notTheCourtsDate(written.date, written.court, day->day.days);
    if (day == nullptr && !usedInYear(written.date, lunarYear, written.court)) return messages::notTheCourtsYear(written.date, written.court);
    return read;
}

// 正慶2年5月22日（北朝）・元弘3年5月22日（南朝）: both courts' dates of one day (or their years
// of one year, as the chronology names it).
std::optional<DateRead> bothCourtsDate(std::u32string_view text) {
    const auto dot = text.find(U'・');
    if (dot == std::u32string_view::npos) return std::nullopt;
    const auto north = courtDate(text.substr(0, dot)), south = courtDate(text.substr(dot + 1));
    if (!north || !south || north->court != Court::main || south->court != Court::southern) return std::nullopt;
    DateRead northRead = courtsDate(*north);
    if (std::holds_alternative<Message>(northRead)) return northRead;
    DateRead southRead = courtsDate(*south);
    if (std::holds_alternative<Message>(southRead)) return southRead;
    const auto* northDay = std::get_if<DayRead>(&northRead);
    const auto* southDay = std::get_if<DayRead>(&southRead);
    const bool same = northDay != nullptr && southDay != nullptr
                          ? northDay->day.days == southDay->day.days
                          : northDay == nullptr && southDay == nullptr && std::get<YearRead>(northRead).year == std::get<YearRead>(southRead).year;
    if (!same) return messages::courtsOnOtherDays(north->date, south->date);
    return northRead;
}

std::string yearDescription(const YearRead& y) {
    switch (y.asked) {
        case YearRead::Asked::westernYear: return numberText(y.year) + "年に始まる年 = " + describeYear(y.year);
        case YearRead::Asked::eraYear: return describeYear(y.year);
        case YearRead::Asked::era: return describeEra(y.era->name);
    }
    return {};
}

}  // namespace

DateRead readDate(std::string_view input) {
    const CleanInput clean = cleanInput(input);
    if (clean.tooLong) return messages::tooLong(clean.view());
    if (clean.holdsReplacement) return messages::notUtf8(clean.view());
    const std::u32string_view text = unwrapped(clean.view());
    if (auto both = bothCourtsDate(text)) return std::move(*both);
    if (const auto written = courtDate(text)) return courtsDate(*written);
    Cursor r(text);
    if (r.done()) return messages::emptyInput();
    if (r.take(U"ユリウス暦") || r.take(U"ユリウス") || r.take(U'J') || r.take(U'j')) return western(r, Western::julian);
    if (r.take(U"グレゴリオ暦") || r.take(U"グレゴリオ") || r.take(U"西暦") || r.take(U'G') || r.take(U'g'))
        return western(r, Western::gregorian);
    if (isNumeralCharacter(r.peek())) return western(r, Western::gregorian);
    return japanese(r);
}

QueryResult findDate(std::string_view input) {
    DateRead read = readDate(input);
    if (auto* message = std::get_if<Message>(&read)) return std::move(*message);
    if (const auto* year = std::get_if<YearRead>(&read)) return Found{year->year, std::nullopt, yearDescription(*year), {}};
    DayRead& day = std::get<DayRead>(read);
    std::string description = describe(day.day);
    if (!day.remark.empty()) description += "。" + day.remark;
    return Found{day.day.year, day.day, std::move(description), std::move(day.remark)};
}

}  // namespace nurukata::model
