#pragma once
// The parts that a written date is made of, each read by a reader of its own at a cursor: a
// Western date or year, an era, the year within it, the year's cycle name, a month and a day.
// A part reader only reads: it says what stands at the cursor, or why what stands there is not
// that part, and moves the cursor past what it read. Checking the parts against the calendar, and
// against each other, is the work of the one rule that composes them (model/query.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "model/eranames.h"
#include "model/messages.h"
#include "model/numerals.h"

namespace nurukata::model::parts {

// --- the reading position -------------------------------------------------------------------

class Cursor {
public:
    explicit Cursor(std::u32string_view text, std::size_t at = 0) : text_(text), at_(at) {}

    bool done() const { return at_ == text_.size(); }
    char32_t peek() const { return done() ? 0 : text_[at_]; }
    std::u32string_view rest() const { return text_.substr(at_); }
    std::u32string_view text() const { return text_; }
    std::size_t position() const { return at_; }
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
    // Preconditions: the word is not empty.
    bool take(std::u32string_view word) {
        // Most words tried are not there, and their first character says so.
        if (done() || text_[at_] != word.front() || !rest().starts_with(word)) return false;
        at_ += word.size();
        return true;
    }

private:
    std::u32string_view text_;
    std::size_t at_ = 0;
};

// Where reading stopped: what stands at the cursor is not the part asked for, or the text ends
// before it. Not a message yet: running text asks at every place a date may begin, and most of
// them stop at once; a caller that needs the whole text read makes the message (messageOf).
struct Stop {
    enum class Why : std::uint8_t {
        unreadable,       // from `at` on, or the whole text cut short when `at` is its end
        unclosedReading,  // an era's reading in parentheses that do not close
    };
    std::u32string_view text;  // what was read: the whole text, or the inside of a bracket
    std::size_t at;            // where in it
    Why why = Why::unreadable;
};
Message messageOf(const Stop& stop);

// What a part reader gives: the part; a refusal, the message that says why what stands at the
// cursor is that part written wrongly (a numeral that is no number); or where it stopped. A part
// that may be left out has a value for "none written".
template <class Part>
using Read = std::variant<Part, Message, Stop>;

// What a part reader gave instead of its part, to hand on as the caller's own.
class Failure {
public:
    Failure(Message message) : what_(std::move(message)) {}  // NOLINT: a failure is either
    Failure(Stop stop) : what_(stop) {}                        // NOLINT
    template <class Part>
    operator Read<Part>() const {  // NOLINT: handed on as any reader's
        return std::visit([](const auto& what) { return Read<Part>(what); }, what_);
    }
    const Message* message() const { return std::get_if<Message>(&what_); }
    const Stop* stop() const { return std::get_if<Stop>(&what_); }

private:
    std::variant<Message, Stop> what_;
};
// Nothing when the part was read, as nearly always: that is told by the index alone.
template <class Part>
[[gnu::always_inline]] inline std::optional<Failure> failureOf(const Read<Part>& read) {
    if (read.index() == 0) [[likely]] return std::nullopt;
    if (const auto* message = std::get_if<Message>(&read)) return Failure(*message);
    return Failure(std::get<Stop>(read));
}

// Reading stops at the cursor: from there on, or the whole text cut short.
inline Stop unreadable(const Cursor& r) { return {r.text(), r.position()}; }

// Why no number could be read at the cursor, for a numeral that is not one: a refusal of a
// numeral written wrongly, else a stop.
Read<long> numberRefused(const Cursor& r, const Numeral& numeral);
// The number at the cursor: Arabic, full-width or kanji digits (model/numerals.h).
// A refusal leaves the cursor past the numeral refused, as far as the date that holds it reaches.
inline Read<long> readNumber(Cursor& r) {
    const Numeral n = readNumeral(r.rest());
    if (n.kind != Numeral::Kind::number) {
        Read<long> refused = numberRefused(r, n);
        if (n.kind == Numeral::Kind::malformed) r.skip(n.length);
        return refused;
    }
    r.skip(n.length);
    return n.value;
}

// --- a Western date or year -----------------------------------------------------------------

// A weekday in parentheses after a Western date: (木), (木曜), (木曜日).
struct WrittenWeekday {
    int weekday;  // 0 = Sunday
    std::u32string_view text;
};

// A Western date or year as written: 1582, 1582年, 1582-07-01, 1582/7/1, 1582年7月1日（木）,
// J1582-06-21, ユリウス暦1582年6月21日; or a year counted from 神武天皇's accession, 皇紀二千六百年 (紀元
// too), which the composer counts as the Gregorian year 660 years on.
struct WesternDate {
    enum class Mark { none, gregorian, julian, imperial };
    Mark mark = Mark::none;
    long year = 0;
    long month = 0;  // 0 for a year alone
    long day = 0;
    std::optional<WrittenWeekday> weekday;
};
// The names of the calendars written before a Western date, longest first where one begins
// another; J and G stand alone before the number (J1582-06-21), not as an era's first letter.
struct CalendarName {
    std::u32string_view name;
    WesternDate::Mark mark;
};
inline constexpr CalendarName calendarNames[] = {
    {U"ユリウス暦", WesternDate::Mark::julian}, {U"ユリウス", WesternDate::Mark::julian},   {U"J", WesternDate::Mark::julian},
    {U"グレゴリオ暦", WesternDate::Mark::gregorian}, {U"グレゴリオ", WesternDate::Mark::gregorian}, {U"西暦", WesternDate::Mark::gregorian},
    {U"G", WesternDate::Mark::gregorian},      {U"皇紀", WesternDate::Mark::imperial},   {U"紀元", WesternDate::Mark::imperial},
};
// True when a calendar's mark stands at the cursor.
bool markAhead(const Cursor& r);
// True when a Western date or year begins at the cursor: a calendar's mark or a numeral. Inline,
// as the other tests of what stands next: the reader asks them of every text, most of them once
// or twice.
// The first characters of the names, a bit each by their low six bits: nearly every other
// character is told from them by one test.
inline constexpr std::uint64_t calendarNameFirsts = [] {
    std::uint64_t bits = 0;
    for (const CalendarName& name : calendarNames) bits |= std::uint64_t{1} << (name.name.front() & 63);
    return bits;
}();
inline bool westernAhead(const Cursor& r) {
    const char32_t c = r.peek();
    if (isNumeralCharacter(c)) return true;
    // The first characters of the marks, J and G in either case.
    const char32_t upper = c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
    if ((calendarNameFirsts >> (upper & 63) & 1) == 0) return false;
    for (const CalendarName& name : calendarNames)
        if (name.name.front() == upper) return markAhead(r);
    return false;
}
// Reads a date whose parts stand between one separator ("-", "/", ".") or between 年, 月 and 日,
// with its weekday after it; or a year alone (with 年), where no such separator follows it.
Read<WesternDate> readWestern(Cursor& r);
// The year alone that begins a Western date, with 年 after it: where the month and day after it do
// not read, the year still stands (1582年7月).
Read<WesternDate> readWesternYear(Cursor& r);

// The text inside a pair of brackets at the cursor, ( ), [ ], 〔 〕 or 【 】 (full-width ones are
// ASCII by then), the cursor moved past the closing one; nothing where none opens or it does not
// close.
std::optional<std::u32string_view> readBracketed(Cursor& r);
// True when a bracket that readBracketed reads opens at the cursor.
inline bool bracketAhead(const Cursor& r) {
    const char32_t c = r.peek();
    return c == U'(' || c == U'[' || c == U'〔' || c == U'【';
}
// A Western date or year in brackets, as encyclopedias write it beside a Japanese one: （1582年6月21日）,
// (1582), （一五八二）. Nothing, the cursor unmoved, where the brackets hold no Western date; the
// message for one that cannot be read.
Read<std::optional<WesternDate>> readBracketedWestern(Cursor& r);

// --- an era and its year ----------------------------------------------------------------------

// The era named at the cursor by its name or its reading: one era, or the eras that share a
// reading. The message names what was typed when no era has that name.
Read<EraMatch> readEra(Cursor& r);
// The era's reading in parentheses after its name, as the chronology shows it: 天正(ﾃﾝｼｮｳ). False
// when none stands there, or parentheses that hold no kana; the message for a reading not the era's.
Read<bool> readEraReadingInParentheses(Cursor& r, const EraSpan& era);
inline Read<bool> readEraReading(Cursor& r, const EraSpan& era) { return r.peek() == U'(' ? readEraReadingInParentheses(r, era) : false; }

// A cycle name at the cursor, bare or in parentheses (壬午, (壬午)): its number 1..60; 0 when none
// stands there; the message for a stem and a branch that make no cycle name.
Read<int> readCycleName(Cursor& r);

// The year within an era as written: 十年, 元年, 十年壬午, 十壬午年, 十年(壬午); by its branch after
// the number, as registers give it (文久三亥年, 嘉永六年丑年, 嘉永六丑); by its cycle name alone (天正壬午,
// 寛永甲子歳); 歳 in place of 年 (元年丙申歳). A number alone may stand without 年: the composer
// decides whether what follows allows it (天正10, 天文十三 九 廿三).
struct WrittenYear {
    int number = 0;       // 1 = 元年
    int cycle = 0;        // the year's cycle name written with it, 1..60, or 0
    int branch = 0;       // the year's branch written alone, 1..12, or 0
    bool byCycle = false; // no number: the cycle name alone gives the year
    bool marked = false;  // 年 or 歳, or a cycle name or branch, ends the year
};
Read<WrittenYear> readYear(Cursor& r);

// --- a month and a day --------------------------------------------------------------------------

// A lunisolar month as written: 六月, 閏四月, 正月; by its name, 弥生, 臘月, 孟春, 閏仲秋
// (data/monthnames.h); or 元日 (元旦) standing for both the month and the day, 1月1日.
struct WrittenMonth {
    int number = 0;  // 1..; 0 when no month is written
    bool leap = false;
    std::u32string_view newYearsDay;  // 元日 or 元旦 as written, when it stands for the month too
};
Read<WrittenMonth> readMonth(Cursor& r);

// The day of a month as written, and the day's cycle name after it.
struct WrittenDay {
    enum class Kind {
        none,         // no day written: a month alone
        number,       // 二日, 2
        last,         // 晦日, 晦: the month's last day
        byCycle,      // 丁卯: the one day of the month that bears it
        tenDays,      // 上旬, 中旬, 下旬: the first, middle or last ten days
        unstated,     // 吉日, 吉辰, 良辰, 吉旦: a good day, which the text does not give
    };
    Kind kind = Kind::none;
    int number = 0;                   // for Kind::number, 1 for 朔日 and 元日, 15 for 望; for tenDays 1..3
    int cycle = 0;                    // the cycle name written, 1..60, or 0
    std::u32string_view word;         // 元日, 元旦, 上旬 … or 吉日 … as written; empty for the others
    bool newYearsDay() const { return word == U"元日" || word == U"元旦"; }
    // True for the words that name no one day (上旬, 吉日), which the reader is told of.
    bool namesNoOneDay() const { return kind == Kind::tenDays || kind == Kind::unstated; }
};
Read<WrittenDay> readDay(Cursor& r);

// The words that name a day by its place in the month, or that leave it out, as readDay reads them.
struct DayWord {
    std::u32string_view word;
    WrittenDay::Kind kind;
    int number;
};
// 朔日 before 朔 and 望日 before 望: the first that stands at the cursor is the one meant.
inline constexpr DayWord dayWords[] = {
    {U"朔日", WrittenDay::Kind::number, 1},  {U"朔", WrittenDay::Kind::number, 1},     {U"晦日", WrittenDay::Kind::last, 0},
    {U"晦", WrittenDay::Kind::last, 0},      {U"望日", WrittenDay::Kind::number, 15},  {U"既望", WrittenDay::Kind::number, 16},
    {U"望", WrittenDay::Kind::number, 15},   {U"上旬", WrittenDay::Kind::tenDays, 1},  {U"中旬", WrittenDay::Kind::tenDays, 2},
    {U"下旬", WrittenDay::Kind::tenDays, 3}, {U"吉日", WrittenDay::Kind::unstated, 0}, {U"吉辰", WrittenDay::Kind::unstated, 0},
    {U"良辰", WrittenDay::Kind::unstated, 0}, {U"吉旦", WrittenDay::Kind::unstated, 0},
};

// A month and a day as bare numbers after the year, apart by one separator, as endorsements
// write them: 天文十三 九 廿三, 天文十三、九、廿三, Tenshō 10.6.2, ansei 7-3-3. The separator is a space
// (kept between numerals by the cleaning), 、, ・, ".", "/" or "-"; the day may be left out.
struct BareMonthDay {
    WrittenMonth month;
    WrittenDay day;
};
// True when a separator of bare numbers stands at the cursor.
inline bool bareSeparatorAhead(const Cursor& r) {
    const char32_t c = r.peek();
    return c == U' ' || c == U'、' || c == U'・' || c == U'.' || c == U'/' || c == U'-';
}
Read<BareMonthDay> readBareMonthDay(Cursor& r);

// --- a solar term in place of the month and day ----------------------------------------------

// A solar term (冬至 … 大雪, with both writings of the term at 345°, 啓蟄 and 驚蟄) or a 雑節 (節分,
// 八十八夜, 二百十日, 土用, 彼岸, 入梅, 半夏生, 社日, with a season or without: 夏土用, 秋彼岸, 春社),
// written after a year in place of its month and day: 天正十年立春, 1582年冬至, 元禄十三年夏土用.
// The names are the core's (data/solarterms.h, model/zassetsu.h); which day of the year bears one
// is the composer's to find.
struct WrittenTerm {
    std::u32string_view name;  // as written; empty when none stands there
    bool zassetsu = false;
};
// Every name that readTerm reads.
std::vector<std::u32string_view> termNamesRead();
// True when a term's name may begin at the cursor: its first character is one a name begins with.
bool termAhead(const Cursor& r);
// The name at the cursor, the cursor moved past it; an empty name where none stands there.
WrittenTerm readTerm(Cursor& r);

// --- what registers write after a date --------------------------------------------------------

// True when ツ stands second or third, as it does in a counted hour, after the count or after the
// time of day and the count.
inline bool countAhead(const Cursor& r) {
    const std::u32string_view rest = r.rest();
    const auto tsu = [&](std::size_t at) { return at < rest.size() && (rest[at] == U'ツ' || rest[at] == U'つ' || rest[at] == U'ッ'); };
    return tsu(1) || tsu(2);
}
// True when a numbered month, or a separator of bare numbers, stands at the cursor, and so no
// words that end a date (九ツ is a counted hour, 九月 a month).
inline bool monthNumberAhead(const Cursor& r) { return (isNumeralCharacter(r.peek()) || bareSeparatorAhead(r)) && !countAhead(r); }

// The words that registers, letters and colophons write after a date: 生, 没, 歿, 卒, 死, 誕生, 記,
// 書, 写, 改, 之, and the time of day: 朝, 昼, 夕, 夜, 早朝, 未明, 深夜, a branch's hour (亥刻, 亥の刻,
// 亥半刻) or a counted one (夜九ツ時, 八ツ半時, 暮六ツ). Only these: any other text is no part of it.
// Its words, and the parts of an hour: the time of day before a count, the counts, the ツ after
// one, and what stands between a branch and 刻.
inline constexpr std::u32string_view registerWords[] = {U"誕生", U"生", U"没", U"歿", U"卒", U"死", U"記", U"書", U"写", U"改", U"之"};
inline constexpr std::u32string_view timeWords[] = {U"早朝", U"未明", U"深夜", U"朝", U"昼", U"夕", U"夜"};
inline constexpr std::u32string_view timesBeforeCount = U"明暮暁朝昼夕夜";
inline constexpr std::u32string_view hourCounts = U"九八七六五四";
inline constexpr std::u32string_view countMarks = U"ツつッ";
inline constexpr std::u32string_view branchHourParts = U"の上中下半刻";
struct TrailingWords {
    std::u32string_view text;  // as written; empty when none stands there
    bool timeOfDay = false;    // a time of day is among them
};
TrailingWords readTrailing(Cursor& r);
// The same, as far as the words end the date: a register's word is one only where neither kana
// nor kanji follows it (生まれ, 没後, 書状 are words of their own), a time of day where no kanji
// does (朝廷, 夜半); the reading ends before such a word.
TrailingWords readEndingWords(Cursor& r);

}  // namespace nurukata::model::parts
