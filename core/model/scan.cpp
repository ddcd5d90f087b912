#include "model/scan.h"

#include <algorithm>
#include <array>

#include "data/calendar.h"
#include "data/etomei.h"
#include "data/rules.h"
#include "model/calendar.h"
#include "data/monthnames.h"
#include "model/dateparts.h"
#include "model/day.h"
#include "model/eranames.h"
#include "model/hepburn.h"
#include "model/input.h"
#include "model/numerals.h"
#include "model/reigns.h"
#include "model/texts.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

// --- what a character may be in a date --------------------------------------------------------

enum Flag : std::uint8_t {
    numeral = 1,    // a digit or a kanji numeral, as model/numerals.h reads them
    inDate = 2,     // may stand inside a date after its beginning
    eraStart = 4,   // may begin an era's name or reading (model/eranames.h)
    dayStart = 8,   // may begin a month or a day written alone
    opening = 16,   // a bracket that may hold part of a date, or a date's equivalent
    closing = 32,
    markStart = 64,  // may begin the name of a Western calendar
    relative = 128,  // may begin a word of a relative date
};

// The characters of the reader's grammar that no table of it holds, as the cleaning leaves them
// (full-width brackets and signs as ASCII): the words of year, month and day and of a leap month,
// 正月, 元年 and 元日, 元旦, 歳 for 年, the weekdays and 曜, the separators of a Western date,
// 北朝・南朝, and the 時 of a counted hour (八ツ半時). The numerals, the cycle names, the era names,
// the months' names, the words of a day, the solar terms and the words after a date come from
// their tables.
constexpr std::u32string_view grammarCharacters = U"年月日閏正元旦歳曜火水木金土-/.・北南朝時";
constexpr std::u32string_view openingBrackets = U"([〔";
constexpr std::u32string_view closingBrackets = U")]〕";
// What begins a month or a day written alone besides a numeral: 正月, 閏, 朔日, 晦日, 元日.
constexpr std::u32string_view dayAloneStarts = U"正閏朔晦元";

// The names of the Western calendars that the reader reads before a date, longest first.
struct CalendarMark {
    std::u32string_view text;
    WrittenIn calendar;
};
// 皇紀 (紀元) counts Gregorian years from another start: its dates are Gregorian ones.
constexpr CalendarMark calendarMarks[] = {
    {U"ユリウス暦", WrittenIn::julian}, {U"ユリウス", WrittenIn::julian},     {U"グレゴリオ暦", WrittenIn::gregorian},
    {U"グレゴリオ", WrittenIn::gregorian}, {U"西暦", WrittenIn::gregorian}, {U"皇紀", WrittenIn::gregorian},
    {U"紀元", WrittenIn::gregorian},     {U"J", WrittenIn::julian},       {U"j", WrittenIn::julian},
    {U"G", WrittenIn::gregorian},        {U"g", WrittenIn::gregorian},
};

// The words of a date given relative to the last one: the span they take from it and how far on.
struct RelativeWord {
    std::u32string_view text;
    Span takes;
    int offset;
};
constexpr RelativeWord relativeWords[] = {
    {U"同年", Span::year, 0},      {U"翌年", Span::year, 1},     {U"前年", Span::year, -1},          {U"去年", Span::year, -1},
    {U"同月", Span::month, 0},     {U"翌月", Span::month, 1},    {U"同日", Span::day, 0},            {U"翌日", Span::day, 1},
    {U"同年同月", Span::month, 0}, {U"同月同日", Span::day, 0}, {U"同年同月同日", Span::day, 0},
};

// Words of duration or count, which make the number before them no date. Those that begin with
// 日, 月 or 年 take it from the end of the date read (十日間: 十日, then 間).
constexpr std::u32string_view countWords[] = {
    U"日間", U"日後", U"日前", U"日余", U"日目", U"月間", U"ヶ月", U"ヵ月", U"か月", U"カ月", U"箇月", U"年間",
    U"年来", U"年後", U"年前", U"年余", U"年目", U"歳",   U"才",   U"人",   U"石",   U"両",   U"貫",   U"匁",
};
constexpr std::u32string_view units = U"日月年";

// --- the words after a date, which end it only where the text does not go on with them -----

bool isKanji(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || c == U'々'; }
// Kana, and the prolonged sound mark; not the middle dot ・, which parts dates and words.
bool isKana(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー'; }

// The last characters of the words that registers write after a date, and of the times of day.
template <std::size_t N>
constexpr std::array<char32_t, N> lastCharacters(const std::u32string_view (&words)[N]) {
    std::array<char32_t, N> last{};
    for (std::size_t i = 0; i < N; ++i) last[i] = words[i].back();
    return last;
}
constexpr auto registerWordEnds = lastCharacters(parts::registerWords);
constexpr auto timeWordEnds = lastCharacters(parts::timeWords);
// What else ends an hour: 亥刻, 九ツ, 八ツ半, 八ツ半時.
constexpr std::u32string_view hourEnds = U"刻ツつッ半時";

template <std::size_t N>
bool among(const std::array<char32_t, N>& set, char32_t c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

// True when a date that ends with `last` runs on into a word with `next`: a register's word is
// one only where neither kana nor kanji follows it (生まれ, 没後, 書状 are words of their own), and
// a time of day where no kanji does (朝廷, 夜半); the date then ends before it.
bool runsIntoWord(char32_t last, char32_t next) {
    if (among(registerWordEnds, last)) return isKana(next) || isKanji(next);
    if (among(timeWordEnds, last) || hourEnds.find(last) != std::u32string_view::npos) return isKanji(next);
    return false;
}

using FlagTable = std::array<std::uint8_t, 0x10000>;

FlagTable makeFlags() {
    FlagTable flags{};
    const auto mark = [&](char32_t c, std::uint8_t flag) {
        if (c < flags.size()) flags[c] |= flag;
    };
    const auto markAll = [&](std::u32string_view text, std::uint8_t flag) {
        for (const char32_t c : text) mark(c, flag);
    };
    for (char32_t c = 0; c < flags.size(); ++c) {
        if (isNumeralCharacter(c)) mark(c, numeral | inDate | dayStart);
        // An era's name in Latin letters (Tenshō) begins with any of them.
        if (mayBeginEra(c) || hepburn::isLatinLetter(c)) mark(c, eraStart);
    }
    markAll(grammarCharacters, inDate);
    for (const data::MonthName& m : data::monthNames) markAll(m.name, inDate);
    for (const parts::DayWord& w : parts::dayWords) markAll(w.word, inDate);
    for (const std::u32string_view name : parts::termNamesRead()) markAll(name, inDate);
    for (const std::u32string_view word : parts::registerWords) markAll(word, inDate);
    for (const std::u32string_view word : parts::timeWords) markAll(word, inDate);
    for (const std::u32string_view hour : {parts::timesBeforeCount, parts::countMarks, parts::branchHourParts}) markAll(hour, inDate);
    for (const auto& stem : data::stems) mark(utf8::decode(stem.character)[0], inDate);
    for (const auto& branch : data::branches) mark(utf8::decode(branch.character)[0], inDate);
    for (const char32_t c : openingBrackets) mark(c, opening);
    for (const char32_t c : closingBrackets) mark(c, closing);
    for (const char32_t c : dayAloneStarts) mark(c, dayStart);
    for (const CalendarMark& m : calendarMarks) mark(m.text[0], markStart);
    for (const RelativeWord& w : relativeWords) mark(w.text[0], relative);
    return flags;
}

const FlagTable& flagTable() {
    static const FlagTable flags = makeFlags();
    return flags;
}

bool isUnread(const DateRead& read) {
    const auto* message = std::get_if<Message>(&read);
    return message != nullptr && message->unread;
}

bool isAsciiAlnum(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// --- the texts that relative dates are read after --------------------------------------------

data::CivilDate civilOf(long days, WrittenIn calendar) {
    return calendar == WrittenIn::julian ? data::julianFromDays(days) : data::civilFromDays(days);
}

// A Western date is written after the name of its calendar only when it is Julian.
std::string westernPrefix(WrittenIn calendar) { return calendar == WrittenIn::julian ? "ユリウス暦" : ""; }

// The year `offset` years from the last date's, as it was written: "天正10年", "1582年".
std::optional<std::string> yearOf(const LastDate& last, int offset) {
    if (last.writtenIn != WrittenIn::japanese)
        return westernPrefix(last.writtenIn) + numberText(civilOf(last.days, last.writtenIn).year + offset) + "年";
    if (offset == 0 && last.era != nullptr) return eraYearText(last.era->name, last.lunarYear - last.era->firstLunarYear + 1);
    const auto year = reckonedYear(last.lunarYear + offset);
    if (offset != 0 && !year) return std::nullopt;
    const auto date = documentDate(offset == 0 ? last.days : year->first, last.court);
    if (!date) return std::nullopt;
    return eraYearText(date->era.name(), date->era.year);
}

// The month of the last date, or the one after it: "天正10年6月", "1582年7月".
std::optional<std::string> monthOf(const LastDate& last, int offset) {
    if (last.span == Span::year) return std::nullopt;
    if (last.writtenIn != WrittenIn::japanese) {
        const data::CivilDate c = civilOf(last.days, last.writtenIn);
        const int month = c.month + offset;
        return westernPrefix(last.writtenIn) + numberText(c.year + (month > 12 ? 1 : 0)) + "年" + numberText(month > 12 ? month - 12 : month) + "月";
    }
    long first = last.days;
    if (offset != 0) {
        const auto day = dayOf(last.days);
        if (!day) return std::nullopt;
        first = last.days - (day->day - 1) + day->monthLength;
    }
    const auto date = documentDate(first, last.court);
    if (!date) return std::nullopt;
    return eraYearText(date->era.name(), date->era.year) + monthText(date->month, date->leap);
}

// The last date's day, or the one after it: "天正10年6月2日".
std::optional<std::string> dayTextOf(const LastDate& last, int offset) {
    if (last.span != Span::day) return std::nullopt;
    if (last.writtenIn != WrittenIn::japanese) return westernPrefix(last.writtenIn) + dateText(civilOf(last.days + offset, last.writtenIn));
    const auto date = documentDate(last.days + offset, last.court);
    if (!date) return std::nullopt;
    return documentDateText(*date);
}

std::optional<std::string> textOf(const LastDate& last, Span span, int offset) {
    switch (span) {
        case Span::year: return yearOf(last, offset);
        case Span::month: return monthOf(last, offset);
        case Span::day: return dayTextOf(last, offset);
    }
    return std::nullopt;
}

// The court whose era a Japanese date of 1331..1392 names: the southern one for an era of its
// line alone.
Court courtOf(std::u32string_view text) {
    const EraMatch match = matchEra(text);
    if (match.keys.empty()) return Court::main;
    const EraSpan& era = *match.keys.front().span;
    const auto south = eraInForce(era.firstDay, Court::southern), north = eraInForce(era.firstDay, Court::main);
    const bool southern = south && south->name() == era.name && !(north && north->name() == era.name);
    return southern ? Court::southern : Court::main;
}

LastDate lastDateOf(const FoundDate& date, Court court, std::uint64_t line) {
    if (const auto* day = std::get_if<DayRead>(&date.read)) {
        // From 1 January 1873 the documents count Gregorian years, though the table's last
        // lunisolar year runs to 28 January.
        const int year = day->day.days >= data::firstGregorianDay ? day->day.gregorian.year : day->day.year;
        return {date.span, date.writtenIn, court, day->day.days, year, nullptr, line};
    }
    const YearRead& year = std::get<YearRead>(date.read);
    if (date.writtenIn == WrittenIn::japanese) {
        const auto days = reckonedYear(year.year);  // a year read is a year reckoned
        return {Span::year, date.writtenIn, court, days ? days->first : 0, year.year, year.era, line};
    }
    const long first = date.writtenIn == WrittenIn::julian ? data::daysFromJulian(year.year, 1, 1) : data::daysFromCivil(year.year, 1, 1);
    return {Span::year, date.writtenIn, Court::main, first, year.year, nullptr, line};
}

// A Japanese reading of a month alone opens it on its first day: the text that names a month is
// the one after which 晦日, its last day, still reads.
Span spanOf(const DateRead& read, std::string_view text, WrittenIn writtenIn) {
    if (std::holds_alternative<YearRead>(read)) return Span::year;
    if (writtenIn != WrittenIn::japanese || !std::holds_alternative<DayRead>(read) || text.ends_with("日")) return Span::day;
    return std::holds_alternative<DayRead>(readDate(std::string(text) + "晦日")) ? Span::month : Span::day;
}

// --- a date with its equivalent beside it ----------------------------------------------------

enum class Agreement { same, julian, other };

// Whether the Western reading `western` is the Japanese reading `japanese`'s date in the other
// calendar, as a day or as a year; nothing for a pair that says nothing of the other (a year
// beside a day of another).
std::optional<Agreement> agreement(const DateRead& japanese, Span japaneseSpan, const DateRead& western, WrittenIn westernIn) {
    const auto* jDay = std::get_if<DayRead>(&japanese);
    const auto* wDay = std::get_if<DayRead>(&western);
    const auto* wYear = std::get_if<YearRead>(&western);
    if (jDay != nullptr && japaneseSpan == Span::day) {
        if (wDay != nullptr) {
            if (wDay->day.days == jDay->day.days) return Agreement::same;
            // A Western date read as Gregorian that is the day's Julian date, as books write dates before 1582.
            if (westernIn == WrittenIn::gregorian && wDay->day.gregorian == jDay->day.julian) return Agreement::julian;
            return Agreement::other;
        }
        if (wYear->year == jDay->day.gregorian.year) return Agreement::same;
        return wYear->year == jDay->day.julian.year ? Agreement::julian : Agreement::other;
    }
    if (const auto* jYear = std::get_if<YearRead>(&japanese); jYear != nullptr && wYear != nullptr)
        return wYear->year == jYear->year ? Agreement::same : Agreement::other;
    return std::nullopt;
}

// What a wrong equivalent should have been, for the message: a Japanese date's Western date or
// year, a Western date's Japanese one.
Message wrongBesideMessage(std::string_view outside, const DateRead& read, WrittenIn outsideIn, Span insideSpan, std::u32string_view inside) {
    const auto* day = std::get_if<DayRead>(&read);
    if (outsideIn == WrittenIn::japanese) {
        if (day != nullptr && insideSpan == Span::day) return messages::wrongWesternDate(outside, day->day.gregorian, day->day.julian, excerpt(inside));
        const int year = day != nullptr ? day->day.gregorian.year : std::get<YearRead>(read).year;
        return messages::wrongEquivalent(outside, numberText(year) + "年", inside);
    }
    if (day != nullptr && insideSpan == Span::day) return messages::wrongEquivalent(outside, documentText(day->day.days), inside);
    const int year = day != nullptr ? day->day.year : std::get<YearRead>(read).year;
    return messages::wrongEquivalent(outside, japaneseYearText(year), inside);
}

}  // namespace

ScanState ScanState::unknownBefore() {
    ScanState state;
    state.before_ = Before::unknown;
    state.dependent_ = true;
    return state;
}

// A run of text from where a date may begin to the furthest it may reach.
struct LineScanner::Run {
    std::size_t begin;   // the date's first character
    std::size_t tail;    // the first character given to the reader after the base text
    std::size_t minEnd;  // the shortest run to read
    std::size_t end;     // the furthest
};

// A date found, by the characters of the line.
struct LineScanner::Candidate {
    std::size_t begin, end;
    FoundDate date;
    Court court = Court::main;  // of a Japanese date: the court line its era is of
    bool needsBeside = false;   // a number alone, a date only with its equivalent beside it
};

// Each character as the reader cleans it, where it begins, and what it may be in a date: looked
// up once, here, for all that follows to read.
void LineScanner::decode(std::string_view line) {
    const FlagTable& table = flagTable();
    line_ = line;
    chars_.resize(line.size());
    flags_.resize(line.size());
    offsets_.resize(line.size() + 1);
    std::size_t n = 0;
    for (std::size_t at = 0; at < line.size(); ++n) {
        const utf8::Decoded d = utf8::decodeFirst(line.substr(at));
        const char32_t c = cleanedCharacter(d.c);
        chars_[n] = c;
        flags_[n] = c < table.size() ? table[c] : mayBeginEra(c) ? eraStart : 0;
        offsets_[n] = at;
        at += d.length;
    }
    chars_.resize(n);
    flags_.resize(n);
    offsets_[n] = line.size();
    offsets_.resize(n + 1);
}

bool LineScanner::is(std::size_t at, std::uint8_t flag) const { return at < flags_.size() && (flags_[at] & flag) != 0; }

std::size_t LineScanner::eraAt(std::size_t at, std::size_t limit) const {
    if (!is(at, eraStart) || at + 1 >= limit) return 0;
    if (hepburn::isLatinLetter(chars_[at])) {
        // A name in Latin letters is a word of its own, never the end of another.
        const char32_t before = at > 0 ? chars_[at - 1] : 0;
        if (hepburn::isLatinLetter(before) || isAsciiAlnum(before)) return 0;
    } else if (!mayBeginEra(chars_[at], chars_[at + 1])) {
        return 0;
    }
    return matchEra(charsFrom(at).substr(0, limit - at)).length;
}

std::u32string_view LineScanner::charsFrom(std::size_t at) const { return std::u32string_view(chars_.data(), chars_.size()).substr(at); }

bool LineScanner::numeralsOnly(std::size_t begin, std::size_t end) const {
    return std::all_of(flags_.begin() + static_cast<std::ptrdiff_t>(begin), flags_.begin() + static_cast<std::ptrdiff_t>(end),
                       [](std::uint8_t f) { return (f & numeral) != 0; });
}

// True when the bracket at `at` holds, by its first character, a date of the calendar other than
// `outside`: the date's equivalent, which the scanner checks (withBeside), not part of the date.
bool LineScanner::holdsOtherCalendar(std::size_t at, WrittenIn outside) const {
    if (outside != WrittenIn::japanese) return eraAt(at + 1, chars_.size()) > 0;
    return is(at + 1, numeral | markStart);
}

// The furthest a date's run from `begin` may reach from `from`: over the characters that may stand
// in a date and the era names (the other court's after 北朝・), through brackets opened in it,
// never into a bracket that holds its equivalent nor past one that closes a bracket opened before
// it, and no longer than the reader reads.
std::size_t LineScanner::extentEnd(std::size_t begin, std::size_t from, WrittenIn writtenIn) const {
    const std::size_t limit = std::min(chars_.size(), begin + CleanInput::capacity);
    int depth = 0;
    std::size_t at = from;
    while (at < limit) {
        // An era name goes whole, though some of its characters stand in dates alone (元弘: 元年).
        if (const std::size_t era = eraAt(at, limit); era > 0) {
            at += era;
            continue;
        }
        // A space (which the cleaning drops) parts an era's name in Latin letters from its year: Tenshō 10.6.2.
        if (chars_[at] == cleanedSpace && at > begin && hepburn::isLatinLetter(chars_[at - 1]) && is(at + 1, numeral)) {
            ++at;
            continue;
        }
        if (is(at, opening)) {
            if (depth == 0 && holdsOtherCalendar(at, writtenIn)) break;
            ++depth;
        } else if (is(at, closing)) {
            if (depth == 0) break;
            --depth;
        } else if (!is(at, inDate)) {
            break;
        }
        ++at;
    }
    return std::min(at, limit);
}

// When the run up to `end` is followed by a word of count (十日間), the end before its last number.
std::optional<std::size_t> LineScanner::beforeCountedNumber(const Run& run, std::size_t end) const {
    if (end <= run.begin || end >= chars_.size()) return std::nullopt;
    const char32_t last = chars_[end - 1];
    const std::u32string_view next = charsFrom(end);
    const bool counted = std::any_of(std::begin(countWords), std::end(countWords), [&](std::u32string_view word) {
        const bool unitFirst = units.find(word[0]) != std::u32string_view::npos;
        return (unitFirst && last == word[0] && next.starts_with(word.substr(1))) || (is(end - 1, numeral) && next.starts_with(word));
    });
    if (!counted) return std::nullopt;
    std::size_t before = end - (units.find(last) != std::u32string_view::npos ? 1 : 0);
    while (before > run.begin && is(before - 1, numeral)) --before;
    return before;
}

// The longest run that the reader reads as a date or refuses as one, after `base` (for a relative
// date, the text it is read after; empty for a date written in full). A run ends where no bracket
// opened in it is left open and never inside a number; one followed by a word of count is read
// without its last number.
std::optional<LineScanner::Candidate> LineScanner::longestRead(const Run& run, const std::string& base) const {
    std::vector<int> depth(run.end - run.begin + 1);  // the brackets left open before each end
    for (std::size_t at = run.begin; at < run.end; ++at)
        depth[at + 1 - run.begin] = depth[at - run.begin] + (is(at, opening) ? 1 : is(at, closing) ? -1 : 0);
    const auto numeralAt = [&](std::size_t at) { return is(at, numeral); };
    const auto canEnd = [&](std::size_t end) {
        return depth[end - run.begin] == 0 && !(numeralAt(end - 1) && numeralAt(end)) &&
               !(end < chars_.size() && runsIntoWord(chars_[end - 1], chars_[end]));
    };
    for (std::size_t end = run.end; end >= run.minEnd && end > run.begin;) {
        if (!canEnd(end)) {
            --end;
            continue;
        }
        std::string text = base;
        text.append(line_.substr(offsets_[run.tail], offsets_[end] - offsets_[run.tail]));
        DateRead read = readDate(text);
        if (isUnread(read)) {
            --end;
            continue;
        }
        if (const auto before = beforeCountedNumber(run, end)) {
            end = *before;
            continue;
        }
        Candidate found{run.begin, end, {}};
        found.date.read = std::move(read);
        found.date.readText = std::move(text);
        return found;
    }
    return std::nullopt;
}

// A date written in full that begins at `i`: after an era's name, after a Western calendar's name,
// or with a number. In brackets beside another date, a number alone is a Western year (（1582）).
std::optional<LineScanner::Candidate> LineScanner::absoluteAt(std::size_t i, bool inBrackets) const {
    const std::u32string_view rest = charsFrom(i);
    const char32_t before = i > 0 ? chars_[i - 1] : 0;
    std::size_t lead = i;
    WrittenIn writtenIn = WrittenIn::gregorian;
    bool marked = false;
    if (is(i, markStart) && !isAsciiAlnum(before)) {
        for (const CalendarMark& mark : calendarMarks) {
            // A letter marks a calendar only before a number: J1582-06-21.
            if (!rest.starts_with(mark.text) || (mark.text.size() == 1 && !is(i + 1, numeral))) continue;
            marked = true;
            writtenIn = mark.calendar;
            lead = i + mark.text.size();
            break;
        }
    }
    if (!marked) {
        if (is(i, numeral)) {
            if ((i > 0 && is(i - 1, numeral)) || isAsciiAlnum(before)) return std::nullopt;  // inside a number or a word
        } else if (const std::size_t era = eraAt(i, chars_.size()); era > 0) {
            writtenIn = WrittenIn::japanese;
            lead = i + era;
        } else {
            return std::nullopt;
        }
    }
    const std::size_t end = extentEnd(i, lead, writtenIn);
    const bool western = writtenIn != WrittenIn::japanese;
    // A number alone before an era year in brackets is the Western year beside it: 1582（天正10）年6月2日.
    const bool beforeEra =
        western && !marked && !inBrackets && end < chars_.size() && is(end, opening) && holdsOtherCalendar(end, writtenIn);
    if (end == lead || (western && !marked && !inBrackets && !beforeEra && numeralsOnly(i, end))) return std::nullopt;
    auto found = longestRead({i, i, std::max(lead, i + 1), end}, {});
    if (!found) return std::nullopt;
    const DateRead& read = found->date.read;
    if (const auto* year = std::get_if<YearRead>(&read); year != nullptr && year->asked == YearRead::Asked::era) return std::nullopt;
    if (western && !marked) {
        // A number alone is a year only in brackets beside a date, and only when it is one: (1582)
        // is, a footnote's (1) is not; and a refused Western date written without 年 and 月 is none.
        const bool refused = std::holds_alternative<Message>(read);
        const bool alone = numeralsOnly(i, found->end);
        if (alone && (!(inBrackets || beforeEra) || refused)) return std::nullopt;
        found->needsBeside = alone && beforeEra;
        const std::u32string_view run = charsFrom(i).substr(0, found->end - i);
        const bool written = run.find(U'年') != std::u32string_view::npos && run.find(U'月') != std::u32string_view::npos;
        if (refused && !written) return std::nullopt;
    }
    found->date.writtenIn = writtenIn;
    found->date.span = spanOf(read, found->date.readText, writtenIn);
    found->court = western ? Court::main : courtOf(rest);
    return found;
}

// A date given relative to the last one, beginning at `i`: a relative word, or a month and day or
// a day alone where a line or a sentence begins.
std::optional<LineScanner::Candidate> LineScanner::relativeAt(std::size_t i, ScanState& state) const {
    const std::u32string_view rest = charsFrom(i);
    const RelativeWord* word = nullptr;
    for (const RelativeWord& w : relativeWords)
        if (rest.starts_with(w.text) && (word == nullptr || w.text.size() > word->text.size())) word = &w;
    const char32_t before = i > 0 ? chars_[i - 1] : 0;
    const bool sentenceStart = i == 0 || before == U'。' || before == U'、' || before == cleanedSpace;
    if (word == nullptr && !(sentenceStart && is(i, dayStart))) return std::nullopt;
    const std::size_t from = word != nullptr ? i + word->text.size() : i;
    const std::size_t end = extentEnd(i, from, state.last_.writtenIn);
    if (word == nullptr) {
        // A number alone, or one of a count (三日間), is no day, whatever the date before it.
        const auto counted = beforeCountedNumber({i, i, i + 1, end}, end);
        if (numeralsOnly(i, end) || (counted && *counted <= i)) return std::nullopt;
    }
    state.relativeInLine_ = true;
    if (state.before_ != ScanState::Before::known) return std::nullopt;
    const LastDate& last = state.last_;
    auto found = word != nullptr ? relativeWordRead(word->takes, word->offset, {i, from, from, end}, last) : dayAloneRead({i, i, i + 1, end}, last);
    // A month and day or a day alone names no year.
    if (!found || (word == nullptr && std::holds_alternative<YearRead>(found->date.read))) return std::nullopt;
    found->date.writtenIn = last.writtenIn;
    found->date.span = spanOf(found->date.read, found->date.readText, last.writtenIn);
    found->date.basis = messages::takenFrom(last.line, textOf(last, last.span, 0).value_or(""));
    found->court = last.court;
    return found;
}

// A relative word's date: read after the last date's year, month or day that it names.
std::optional<LineScanner::Candidate> LineScanner::relativeWordRead(Span takes, int offset, const Run& run, const LastDate& last) const {
    const auto base = textOf(last, takes, offset);
    if (!base) return std::nullopt;
    return longestRead(run, *base);
}

// A month and day read after the last date's year, or a day after its month, whichever reads
// further; and moving forward as diaries do: a day before the last one is in the next month, a
// month and day before it in the next year.
std::optional<LineScanner::Candidate> LineScanner::dayAloneRead(const Run& run, const LastDate& last) const {
    std::optional<Candidate> best;
    Span bestBase = Span::year;
    for (const Span base : {Span::year, Span::month}) {
        const auto text = textOf(last, base, 0);
        if (!text) continue;
        auto read = longestRead(run, *text);
        if (read && (!best || read->end > best->end)) {
            best = std::move(read);
            bestBase = base;
        }
    }
    // A number alone is no day (三年後: 三, then 年後).
    if (!best || numeralsOnly(run.begin, best->end)) return std::nullopt;
    const auto* day = std::get_if<DayRead>(&best->date.read);
    if (day == nullptr || day->day.days >= last.days) return best;
    if (const auto next = textOf(last, bestBase, 1)) {
        std::string text = *next;
        text.append(line_.substr(offsets_[run.tail], offsets_[best->end] - offsets_[run.tail]));
        DateRead read = readDate(text);
        if (!isUnread(read)) {
            best->date.read = std::move(read);
            best->date.readText = std::move(text);
        }
    }
    return best;
}

// A date with its other calendar's date in brackets right after it becomes one date with it:
// 天正10年6月2日（1582年6月21日）, 1868年10月23日（明治元年9月8日）; and after a year, the month and day
// that follow the brackets are the date's too (天正10年（1582年）6月2日).
void LineScanner::withBeside(Candidate& date) const {
    if (date.date.isError() || date.end + 1 >= chars_.size() || !is(date.end, opening)) return;
    const std::size_t open = date.end;
    const auto inside = absoluteAt(open + 1, true);
    if (!inside || (inside->date.writtenIn == WrittenIn::japanese) == (date.date.writtenIn == WrittenIn::japanese)) return;
    const std::size_t close = inside->end;
    if (close >= chars_.size() || closingBrackets.find(chars_[close]) != openingBrackets.find(chars_[open])) return;
    Candidate whole = date;
    whole.end = close + 1;
    // After a Japanese year the month and day are its own; after a Western year they are those of
    // the Japanese year in the brackets, which decides (1582年（天正10年）6月2日, 1582年（天正十年）冬至).
    const bool japaneseOutside = date.date.writtenIn == WrittenIn::japanese;
    if (whole.date.span == Span::year && japaneseOutside) continueAfterBrackets(whole);
    if (!judgeBeside(whole, *inside, charsFrom(open + 1).substr(0, close - open - 1))) return;
    if (whole.date.span == Span::year && !japaneseOutside && !whole.date.isError()) continueAfterBrackets(whole);
    date = std::move(whole);
}

// The month and day after a year and its equivalent in brackets, read after the year.
void LineScanner::continueAfterBrackets(Candidate& year) const {
    const std::size_t after = year.end;
    const std::size_t end = extentEnd(after, after, year.date.writtenIn);
    if (end == after) return;
    auto whole = longestRead({after, after, after + 1, end}, year.date.readText);
    if (!whole || !std::holds_alternative<DayRead>(whole->date.read)) return;
    year.end = whole->end;
    year.date.read = std::move(whole->date.read);
    year.date.readText = std::move(whole->date.readText);
    year.date.span = spanOf(year.date.read, year.date.readText, year.date.writtenIn);
}

// Checks the date in brackets against the one it stands beside. Returns: false when the two say
// nothing of each other (a day beside a year of another), so that they are no pair.
bool LineScanner::judgeBeside(Candidate& whole, const Candidate& inside, std::u32string_view insideText) const {
    FoundDate& date = whole.date;
    const bool japaneseOutside = date.writtenIn == WrittenIn::japanese;
    if (const auto* message = std::get_if<Message>(&inside.date.read)) {
        date.beside = true;
        date.besideSpan = inside.date.span;
        date.wrongBeside = *message;
        return true;
    }
    const FoundDate& japanese = japaneseOutside ? date : inside.date;
    const FoundDate& western = japaneseOutside ? inside.date : date;
    const auto agreed = agreement(japanese.read, japanese.span, western.read, western.writtenIn);
    if (!agreed) return false;
    date.beside = true;
    date.besideSpan = inside.date.span;
    if (*agreed == Agreement::other) {
        date.wrongBeside = wrongBesideMessage(date.readText, date.read, date.writtenIn, inside.date.span, insideText);
        return true;
    }
    if (*agreed == Agreement::julian) date.remarkBeside = messages::westernCalendarRemark(true, japaneseOutside);
    if (!japaneseOutside) {
        // The Japanese date decides the day: a Western one outside the brackets may be Julian.
        if (*agreed == Agreement::julian) date.writtenIn = WrittenIn::julian;
        date.read = inside.date.read;
        date.readText = inside.date.readText;
        date.span = inside.date.span;
        whole.court = inside.court;
    }
    return true;
}

FoundDate LineScanner::toFound(Candidate&& candidate) const {
    FoundDate date = std::move(candidate.date);
    date.offset = offsets_[candidate.begin];
    date.length = offsets_[candidate.end] - date.offset;
    date.column = candidate.begin + 1;
    return date;
}

void LineScanner::scan(std::string_view line, std::uint64_t number, ScanState& state, std::vector<FoundDate>& found) {
    decode(line);
    state.relativeInLine_ = false;
    bool dated = false;  // the line holds a date read
    for (std::size_t i = 0; i < chars_.size();) {
        const std::uint8_t flags = flags_[i];
        std::optional<Candidate> date;
        if ((flags & (numeral | eraStart | markStart)) != 0) date = absoluteAt(i, false);
        if (!date && (flags & (relative | dayStart)) != 0) date = relativeAt(i, state);
        if (!date) {
            ++i;
            continue;
        }
        withBeside(*date);
        if (date->needsBeside && !date->date.beside) {
            ++i;
            continue;
        }
        if (!std::holds_alternative<Message>(date->date.read)) {
            state.last_ = lastDateOf(date->date, date->court, number);
            state.before_ = ScanState::Before::known;
            dated = true;
        }
        i = date->end;
        found.push_back(toFound(std::move(*date)));
    }
    if (!state.dependent_) return;
    // A relative date scanned from an unknown or a doubtful date before it; and a line without one
    // is scanned alike whatever came before, so a date in it is the text's own.
    state.skipped_ = state.skipped_ || state.relativeInLine_;
    state.dependent_ = !dated || state.relativeInLine_;
}

void recordOfFound(std::string_view line, const FoundDate& found, DateRecord& record) {
    const std::string_view input = line.substr(found.offset, found.length);
    if (found.wrongBeside) {
        record.clear();
        record.input = input;
        record.status = "error";
        record.note = found.wrongBeside->text;
    } else {
        recordOfReading(input, found.read, record);
    }
    for (const std::string* more : {&found.remarkBeside, &found.basis}) {
        if (more->empty()) continue;
        if (!record.note.empty()) record.note += "。";
        record.note += *more;
    }
}

std::vector<FoundInText> scanText(std::string_view text) {
    std::vector<FoundInText> all;
    std::vector<FoundDate> found;
    LineScanner scanner;
    ScanState state;
    for (std::uint64_t number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        found.clear();
        scanner.scan(line, number, state, found);
        for (FoundDate& date : found) all.push_back({number, std::move(date)});
    }
    return all;
}

}  // namespace nurukata::model
