#include "model/dateparts.h"

#include <algorithm>
#include <array>

#include "data/monthnames.h"
#include "data/solarterms.h"
#include "model/hepburn.h"
#include "model/numerals.h"
#include "model/utf8.h"
#include "model/zassetsu.h"

namespace nurukata::model::parts {

namespace {

bool termNamedAt(std::u32string_view text);

bool isKana(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー'; }

// The name someone meant: what stands before the first numeral, 年, 元 or parenthesis.
Message unknownEra(std::u32string_view text) {
    std::size_t end = 1;
    while (end < text.size() && !isNumeralCharacter(text[end]) && text[end] != U'年' && text[end] != U'元' && text[end] != U'(') ++end;
    return messages::unknownEraTyped(text.substr(0, end));
}

// J or G as a calendar's mark: alone, not the first letter of an era's name (Jōwa, Genna).
bool letterMark(Cursor& r, char32_t letter) {
    const std::u32string_view rest = r.rest();
    if (rest.empty() || (rest[0] != letter && rest[0] != letter - U'A' + U'a')) return false;
    if (rest.size() > 1 && hepburn::isLatinLetter(rest[1])) return false;
    r.skip(1);
    return true;
}

// The calendar a Western date is marked with, read from the cursor.
WesternDate::Mark westernMark(Cursor& r) {
    for (const CalendarName& name : calendarNames) {
        const bool taken = name.name.size() == 1 ? letterMark(r, name.name.front()) : r.take(name.name);
        if (taken) return name.mark;
    }
    return WesternDate::Mark::none;
}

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

// 年, or 歳 as colophons write it.
bool yearWord(Cursor& r) { return r.take(U'年') || r.take(U'歳'); }

// True when the name of a month begins the text (卯月).
bool beginsMonthName(std::u32string_view text) {
    return std::any_of(std::begin(data::monthNames), std::end(data::monthNames), [&](const data::MonthName& m) { return text.starts_with(m.name); });
}

// What names a year beside its number: its cycle name, or (where a number gives the year) its
// branch alone, where it does not begin a month's name, so that 卯月 stays a month.
struct YearSign {
    int cycle = 0, branch = 0;
    bool written() const { return cycle != 0 || branch != 0; }
};
Read<YearSign> readYearSign(Cursor& r, bool branchAlone) {
    const auto cycle = readCycleName(r);
    if (auto failure = failureOf(cycle)) return *failure;
    if (std::get<int>(cycle) != 0) return YearSign{std::get<int>(cycle), 0};
    const std::u32string_view rest = r.rest();
    const int branch = branchAlone && !rest.empty() ? branchNumber(rest[0]) : 0;
    if (branch == 0 || beginsMonthName(rest)) return YearSign{};
    r.skip(1);
    return YearSign{0, branch};
}

// 元日, or 元旦 (its morning), as documents date New Year's Day; empty when neither stands next.
std::u32string_view newYearsDay(Cursor& r) {
    if (r.take(U"元日")) return U"元日";
    if (r.take(U"元旦")) return U"元旦";
    return {};
}

// A month's name at the cursor (data/monthnames.h): its number, or 0.
int monthName(Cursor& r) {
    for (const data::MonthName& m : data::monthNames)
        if (r.take(m.name)) return m.month;
    return 0;
}

// 朔日, 晦日, 元日, 望, 上旬, 吉日 … or a number, as the day of the month; Kind::none when none of them
// stands there.
Read<WrittenDay> dayOfMonth(Cursor& r) {
    switch (r.peek()) {
        // The first characters of 元日, 元旦 and the words of the table.
        case U'元': case U'朔': case U'晦': case U'望': case U'既': case U'上': case U'中': case U'下': case U'吉': case U'良': {
            if (const std::u32string_view word = newYearsDay(r); !word.empty()) return WrittenDay{WrittenDay::Kind::number, 1, 0, word};
            // The table has 朔日 before 朔 and 望日 before 望: 朔, 晦 and 望 stand alone too.
            for (const DayWord& w : dayWords)
                if (r.take(w.word)) {
                    const WrittenDay day{w.kind, w.number, 0, {}};
                    return WrittenDay{w.kind, w.number, 0, day.namesNoOneDay() ? w.word : std::u32string_view()};
                }
            break;
        }
        default: break;
    }
    if (!isNumeralCharacter(r.peek())) return WrittenDay{};
    const auto n = readNumber(r);
    if (auto failure = failureOf(n)) return *failure;
    r.take(U'日');
    return WrittenDay{WrittenDay::Kind::number, static_cast<int>(std::get<long>(n)), 0, {}};
}

}  // namespace

Message messageOf(const Stop& stop) {
    if (stop.why == Stop::Why::unclosedReading) return messages::unclosedReading();
    return messages::unreadable(stop.text, stop.text.substr(stop.at));
}

Read<long> numberRefused(const Cursor& r, const Numeral& numeral) {
    if (numeral.kind == Numeral::Kind::malformed) return messages::malformedNumber(r.rest().substr(0, numeral.length));
    return unreadable(r);
}

// --- a Western date or year -----------------------------------------------------------------

bool markAhead(const Cursor& r) {
    Cursor ahead = r;
    return westernMark(ahead) != WesternDate::Mark::none;
}

Read<WesternDate> readWestern(Cursor& r) {
    WesternDate date;
    // Most Western dates are unmarked.
    if (!isNumeralCharacter(r.peek())) date.mark = westernMark(r);
    const auto year = readNumber(r);
    if (auto failure = failureOf(year)) return *failure;
    date.year = std::get<long>(year);
    const char32_t separator = r.peek();
    const std::u32string_view rest = r.rest();
    // 年 and a numeral begin the month, unless the numeral begins a term's name (1582年二百十日).
    const bool dated = std::u32string_view(U"-/.").find(separator) != std::u32string_view::npos ||
                       (separator == U'年' && rest.size() > 1 && isNumeralCharacter(rest[1]) && !termNamedAt(rest.substr(1)));
    if (r.done() || !dated) {
        r.take(U'年');
        return date;
    }
    r.skip(1);
    const auto month = readNumber(r);
    if (auto failure = failureOf(month)) return *failure;
    if (!r.take(separator == U'年' ? U'月' : separator)) return unreadable(r);
    const auto day = readNumber(r);
    if (auto failure = failureOf(day)) return *failure;
    if (separator == U'年') r.take(U'日');
    date.month = std::get<long>(month);
    date.day = std::get<long>(day);
    date.weekday = weekdayName(r);
    return date;
}

Read<WesternDate> readWesternYear(Cursor& r) {
    WesternDate date;
    if (!isNumeralCharacter(r.peek())) date.mark = westernMark(r);
    const auto year = readNumber(r);
    if (auto failure = failureOf(year)) return *failure;
    date.year = std::get<long>(year);
    r.take(U'年');
    return date;
}

std::optional<std::u32string_view> readBracketed(Cursor& r) {
    constexpr std::u32string_view opening = U"([〔【", closing = U")]〕】";
    const auto kind = opening.find(r.peek());
    if (kind == std::u32string_view::npos) return std::nullopt;
    const std::u32string_view rest = r.rest();
    int depth = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        depth += rest[i] == opening[kind] ? 1 : rest[i] == closing[kind] ? -1 : 0;
        if (depth != 0) continue;
        r.skip(i + 1);
        return rest.substr(1, i - 1);
    }
    return std::nullopt;
}

Read<std::optional<WesternDate>> readBracketedWestern(Cursor& r) {
    Cursor ahead = r;
    const auto inside = readBracketed(ahead);
    if (!inside) return std::nullopt;
    Cursor inner(*inside);
    if (!westernAhead(inner)) return std::nullopt;
    auto read = readWestern(inner);
    if (auto failure = failureOf(read)) {
        // A date refused in the brackets is the date's equivalent all the same.
        if (failure->message()) r = ahead;
        return *failure;
    }
    if (!inner.done()) return unreadable(inner);
    r = ahead;
    return std::get<WesternDate>(read);
}

// --- an era and its year ----------------------------------------------------------------------

Read<EraMatch> readEra(Cursor& r) {
    const EraMatch match = matchEra(r.rest());
    if (match.keys.empty()) return unknownEra(r.rest());
    r.skip(match.length);
    return match;
}

Read<bool> readEraReadingInParentheses(Cursor& r, const EraSpan& era) {
    const std::u32string_view rest = r.rest();
    const auto close = rest.find(U')');
    if (close == std::u32string_view::npos) return Stop{r.text(), r.position(), Stop::Why::unclosedReading};
    const std::u32string_view written = rest.substr(1, close - 1);
    if (written.empty() || !std::all_of(written.begin(), written.end(), isKana)) return false;
    // Refused or read, the reading in its parentheses is the date's.
    r.skip(close + 1);
    if (!isReadingOf(era, written)) return messages::wrongReading(era, written);
    return true;
}

Read<int> readCycleName(Cursor& r) {
    const bool parenthesised = r.peek() == U'(';
    const std::u32string_view text = r.rest().substr(parenthesised ? 1 : 0);
    const CycleName name = model::readCycleName(text);
    if (name.kind == CycleName::Kind::none) return 0;
    if (name.kind == CycleName::Kind::invalid) {
        const Message refused = messages::noSuchCycle(text.substr(0, 2));
        r.skip(parenthesised && text.substr(2).starts_with(U')') ? 4 : parenthesised ? 3 : 2);
        return refused;
    }
    if (parenthesised && !text.substr(2).starts_with(U')')) return 0;
    r.skip(parenthesised ? 4 : 2);
    return name.cycle;
}

Read<WrittenYear> readYear(Cursor& r) {
    WrittenYear year;
    const bool numbered = r.peek() == U'元' || isNumeralCharacter(r.peek());
    if (numbered) {
        const auto n = r.take(U'元') ? Read<long>(1L) : readNumber(r);
        if (auto failure = failureOf(n)) return *failure;
        year.number = static_cast<int>(std::get<long>(n));
    }
    // 年 after the number, as it nearly always stands, is no sign.
    const auto before = r.peek() == U'年' ? Read<YearSign>(YearSign{}) : readYearSign(r, numbered);
    if (auto failure = failureOf(before)) return *failure;
    if (!numbered && std::get<YearSign>(before).cycle == 0) return unreadable(r);
    const bool ended = yearWord(r);
    const bool signBefore = std::get<YearSign>(before).written();
    // A numeral after 年 begins the month, as it nearly always does.
    const bool signAfter = ended && !signBefore && !isNumeralCharacter(r.peek());
    const auto after = signAfter ? readYearSign(r, true) : Read<YearSign>(YearSign{});
    if (auto failure = failureOf(after)) return *failure;
    if (std::get<YearSign>(after).written()) yearWord(r);
    year.cycle = std::get<YearSign>(before).cycle + std::get<YearSign>(after).cycle;
    year.branch = std::get<YearSign>(before).branch + std::get<YearSign>(after).branch;
    year.byCycle = !numbered;
    year.marked = ended || signBefore || std::get<YearSign>(after).written();
    return year;
}

// --- a month and a day --------------------------------------------------------------------------

Read<WrittenMonth> readMonth(Cursor& r) {
    WrittenMonth month;
    month.newYearsDay = newYearsDay(r);
    if (!month.newYearsDay.empty()) {
        month.number = 1;
        return month;
    }
    month.leap = r.take(U'閏');
    // Most months are numbered, or 正月; a name begins with neither.
    if (!isNumeralCharacter(r.peek()) && r.peek() != U'正' && (month.number = monthName(r)) != 0) return month;
    const auto n = r.take(U'正') ? Read<long>(1L) : readNumber(r);
    if (auto failure = failureOf(n)) return *failure;
    month.number = static_cast<int>(std::get<long>(n));
    if (!r.take(U'月')) return unreadable(r);
    return month;
}

Read<BareMonthDay> readBareMonthDay(Cursor& r) {
    BareMonthDay read;
    const char32_t separator = r.peek();
    r.skip(1);
    read.month.leap = r.take(U'閏');
    const auto month = r.take(U'正') ? Read<long>(1L) : readNumber(r);
    if (auto failure = failureOf(month)) return *failure;
    read.month.number = static_cast<int>(std::get<long>(month));
    if (!r.take(separator)) return read;
    const auto day = readNumber(r);
    if (auto failure = failureOf(day)) return *failure;
    read.day = {WrittenDay::Kind::number, static_cast<int>(std::get<long>(day)), 0, {}};
    return read;
}

Read<WrittenDay> readDay(Cursor& r) {
    auto read = dayOfMonth(r);
    if (failureOf(read)) return read;
    WrittenDay& day = std::get<WrittenDay>(read);
    const auto cycle = readCycleName(r);
    if (auto failure = failureOf(cycle)) return *failure;
    day.cycle = std::get<int>(cycle);
    if (day.kind == WrittenDay::Kind::none && day.cycle != 0) {
        day.kind = WrittenDay::Kind::byCycle;
        r.take(U'日');
    }
    return read;
}

// --- a solar term in place of the month and day ----------------------------------------------

namespace {

// A name of the core's tables, decoded at compile time for the cursor, which reads characters.
struct TermWord {
    std::array<char32_t, 4> chars{};
    std::size_t length = 0;
    bool zassetsu = false;
    constexpr std::u32string_view view() const { return {chars.data(), length}; }
};
constexpr TermWord decodedWord(std::string_view utf8, bool zassetsu) {
    TermWord word;
    word.zassetsu = zassetsu;
    for (; !utf8.empty() && word.length < word.chars.size(); ++word.length) {
        const utf8::Decoded d = utf8::decodeFirst(utf8);
        word.chars[word.length] = d.c;
        utf8.remove_prefix(d.length);
    }
    return word;
}

// Every name once: the 24 as the later calendars print them, the writings of other periods, the 雑節.
constexpr std::size_t termWordCount = [] {
    std::size_t count = data::termNames.size() + std::size(zassetsuNames);
    for (const data::SpringTermNames& names : data::springTermNames)
        for (const std::string_view name : {names.at330, names.at345})
            if (std::find(data::termNames.begin(), data::termNames.end(), name) == data::termNames.end()) ++count;
    return count;
}();
constexpr auto termWords = [] {
    std::array<TermWord, termWordCount> words{};
    std::size_t n = 0;
    for (const std::string_view name : data::termNames) words[n++] = decodedWord(name, false);
    for (const data::SpringTermNames& names : data::springTermNames)
        for (const std::string_view name : {names.at330, names.at345})
            if (std::find(data::termNames.begin(), data::termNames.end(), name) == data::termNames.end())
                words[n++] = decodedWord(name, false);
    for (const ZassetsuName& name : zassetsuNames) words[n++] = decodedWord(name.name, true);
    return words;
}();
static_assert(termWords[0].view() == U"冬至" && termWords[termWordCount - 1].view() == U"秋社");
static_assert(termWords[data::termNames.size()].view() == U"驚蟄", "the writing before 1685 of the term at 345°");

// The characters the names begin with, sorted for a search, as the reader asks after every year.
constexpr auto termFirsts = [] {
    std::array<char32_t, termWordCount> firsts{};
    for (std::size_t i = 0; i < termWordCount; ++i) firsts[i] = termWords[i].chars[0];
    std::sort(firsts.begin(), firsts.end());
    return firsts;
}();

bool termNamedAt(std::u32string_view text) {
    // Every Western date with 年 asks; the first character rules out nearly all of them.
    Cursor r(text);
    return termAhead(r) && !readTerm(r).name.empty();
}

}  // namespace

std::vector<std::u32string_view> termNamesRead() {
    std::vector<std::u32string_view> names;
    for (const TermWord& word : termWords) names.push_back(word.view());
    return names;
}

bool termAhead(const Cursor& r) { return !r.done() && std::binary_search(termFirsts.begin(), termFirsts.end(), r.peek()); }

WrittenTerm readTerm(Cursor& r) {
    for (const TermWord& word : termWords)
        if (r.take(word.view())) return {word.view(), word.zassetsu};
    return {};
}

// --- what registers write after a date --------------------------------------------------------

namespace {

// The hour of a branch: 亥刻, 亥の刻, 亥半刻, 亥上刻 … 亥下刻.
bool branchHour(Cursor& r) {
    if (branchNumber(r.peek()) == 0) return false;
    Cursor ahead = r;
    ahead.skip(1);
    ahead.take(U'の');
    if (!ahead.take(U'上') && !ahead.take(U'中') && !ahead.take(U'下')) ahead.take(U'半');
    if (!ahead.take(U'刻')) return false;
    r = ahead;
    return true;
}

// A counted hour, as the bell struck it: 九ツ, 夜九ツ時, 八ツ半時, 暮六ツ, 明六ツ.
bool countedHour(Cursor& r) {
    if (!countAhead(r)) return false;
    Cursor ahead = r;
    for (const char32_t when : timesBeforeCount)
        if (ahead.take(when)) break;
    if (hourCounts.find(ahead.peek()) == std::u32string_view::npos || ahead.done()) return false;
    ahead.skip(1);
    if (countMarks.find(ahead.peek()) == std::u32string_view::npos || ahead.done()) return false;
    ahead.skip(1);
    ahead.take(U'半');
    ahead.take(U'時');
    r = ahead;
    return true;
}

template <std::size_t N>
bool takeAny(Cursor& r, const std::u32string_view (&words)[N]) {
    const char32_t first = r.peek();
    for (const std::u32string_view word : words)
        if (word.front() == first && r.take(word)) return true;
    return false;
}

}  // namespace

// The characters that the words after a date begin with, in order for a search: the reader asks
// after the year whether such words end the text, and nearly every text goes on with a month.
constexpr auto trailingFirsts = [] {
    // The words, the time words, the hours' times of day, and the branches (未 once); a count
    // (九ツ) is told by the ツ after it.
    constexpr std::u32string_view all = U"誕生没歿卒死記書写改之早未深朝昼夕夜明暮暁子丑寅卯辰巳午申酉戌亥";
    std::array<char32_t, all.size()> firsts{};
    for (std::size_t i = 0; i < all.size(); ++i) firsts[i] = all[i];
    std::sort(firsts.begin(), firsts.end());
    return firsts;
}();
static_assert(std::adjacent_find(trailingFirsts.begin(), trailingFirsts.end()) == trailingFirsts.end());

namespace {

bool isKanji(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) || c == U'々'; }

// The last characters of the words that registers write after a date, and of the times of day.
template <std::size_t N>
constexpr std::array<char32_t, N> lastCharacters(const std::u32string_view (&words)[N]) {
    std::array<char32_t, N> last{};
    for (std::size_t i = 0; i < N; ++i) last[i] = words[i].back();
    return last;
}
constexpr auto registerWordEnds = lastCharacters(registerWords);
constexpr auto timeWordEnds = lastCharacters(timeWords);
// What else ends an hour: 亥刻, 九ツ, 八ツ半, 八ツ半時.
constexpr std::u32string_view hourEnds = U"刻ツつッ半時";

template <std::size_t N>
bool among(const std::array<char32_t, N>& set, char32_t c) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

// True when words that end with `last` run on into a word with `next`.
bool runsIntoWord(char32_t last, char32_t next) {
    if (among(registerWordEnds, last)) return isKana(next) || isKanji(next);
    if (among(timeWordEnds, last) || hourEnds.find(last) != std::u32string_view::npos) return isKanji(next);
    return false;
}

}  // namespace

namespace {

// The words at the cursor; with `ending`, only as far as they end the text's date.
TrailingWords trailingWords(Cursor& r, bool ending) {
    const Cursor start = r;
    Cursor end = r;  // after the last word that ends where it should
    bool timeOfDay = false, timeOfDayAtEnd = false;
    while (!r.done() && (std::binary_search(trailingFirsts.begin(), trailingFirsts.end(), r.peek()) || countAhead(r))) {
        if (branchHour(r) || countedHour(r) || takeAny(r, timeWords)) timeOfDay = true;
        else if (!takeAny(r, registerWords)) break;
        if (!ending || r.done() || !runsIntoWord(r.text()[r.position() - 1], r.peek())) {
            end = r;
            timeOfDayAtEnd = timeOfDay;
        }
    }
    r = end;
    return {start.rest().substr(0, start.rest().size() - end.rest().size()), timeOfDayAtEnd};
}

}  // namespace

TrailingWords readTrailing(Cursor& r) { return trailingWords(r, false); }

TrailingWords readEndingWords(Cursor& r) { return trailingWords(r, true); }

}  // namespace nurukata::model::parts
