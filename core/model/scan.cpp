#include "model/scan.h"

#include <algorithm>

#include "data/calendar.h"
#include "data/rules.h"
#include "model/calendar.h"
#include "model/day.h"
#include "model/hepburn.h"
#include "model/input.h"
#include "model/numerals.h"
#include "model/reigns.h"
#include "model/texts.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

// Words of duration or count, which make the number before them no date. Those that begin with
// 日, 月 or 年 take it from the end of the date read (十日間: 十日, then 間).
constexpr std::u32string_view countWords[] = {
    U"日間", U"日後", U"日前", U"日余", U"日目", U"月間", U"ヶ月", U"ヵ月", U"か月", U"カ月", U"箇月", U"年間",
    U"年来", U"年後", U"年前", U"年余", U"年目", U"歳",   U"才",   U"人",   U"石",   U"両",   U"貫",   U"匁",
};
constexpr std::u32string_view units = U"日月年";

// What stands in the characters for bytes that are not UTF-8: beyond every character, like the
// cleaning's own marks.
constexpr char32_t notUtf8 = cleanedSpace + 1;
// A space that parts words, and bytes that are not UTF-8, end every date.
bool endsDate(char32_t c) { return c == cleanedSpace || c == notUtf8; }

bool isAsciiAlnum(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }


// What a part of a text takes a relative date from before it knows the date before it: the reader
// reads the relative date against it only to tell that one stands there, and the date is skipped.
DateBefore unknownDate() {
    constexpr int year = data::firstYear + 1;
    return {Span::day, WrittenIn::japanese, Court::main, newYearOf(year), year, nullptr, 0};
}

data::CivilDate civilOf(long days, WrittenIn calendar) {
    return calendar == WrittenIn::julian ? data::julianFromDays(days) : data::civilFromDays(days);
}

// A Western date is written after the name of its calendar only when it is Julian.
std::string westernPrefix(WrittenIn calendar) { return calendar == WrittenIn::julian ? "ユリウス暦" : ""; }

// A date read, written out: "天正10年", "天正10年6月", "天正10年6月2日", "1582年7月", "ユリウス暦1582年6月22日".
std::string textOf(const DateBefore& date) {
    if (date.writtenIn != WrittenIn::japanese) {
        const data::CivilDate c = civilOf(date.days, date.writtenIn);
        const std::string prefix = westernPrefix(date.writtenIn);
        switch (date.span) {
            case Span::year: return prefix + numberText(c.year) + "年";
            case Span::month: return prefix + numberText(c.year) + "年" + numberText(c.month) + "月";
            case Span::day: return prefix + dateText(c);
        }
    }
    if (date.span == Span::year && date.era != nullptr) return eraYearText(date.era->name, date.lunarYear - date.era->firstLunarYear + 1);
    const auto document = documentDate(date.days, date.court);
    if (!document) return {};
    switch (date.span) {
        case Span::year: return eraYearText(document->era.name(), document->era.year);
        case Span::month: return eraYearText(document->era.name(), document->era.year) + monthText(document->month, document->leap);
        case Span::day: return documentDateText(*document);
    }
    return {};
}

DateBefore dateBeforeOf(const FoundDate& date, Court court, std::uint64_t line) {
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

}  // namespace

ScanState ScanState::unknownBefore() {
    ScanState state;
    state.before_ = Before::unknown;
    state.dependent_ = true;
    return state;
}

std::string writtenInFull(std::string_view written, const FoundDate& found) {
    if (found.basis.empty() || std::holds_alternative<Message>(found.read)) return std::string(written);
    return textOf(dateBeforeOf(found, Court::main, 0));
}

namespace {

// One character of a line: as the decoder reads it, and as the reader cleans it.
struct LineCharacter {
    char32_t c;          // cleaned (model/input.h)
    char32_t raw;
    std::size_t length;  // its bytes
};

// The character at `at`. Inline, as the scanner reads every character of a text: kana and kanji,
// most of a Japanese text, and printable ASCII are their own cleaned characters, and none of the
// tests that cleaning makes of others has anything to say of them.
inline LineCharacter characterAt(std::string_view line, std::size_t at) {
    const auto lead = static_cast<unsigned char>(line[at]);
    if (lead - 0x21u < 0x5Eu) return {lead, lead, 1};
    // E3..EF begin U+3000..U+FFFF; ED's surrogates fall outside the range taken here.
    if (lead - 0xE3u <= 0xCu && line.size() - at >= 3) {
        const auto second = static_cast<unsigned char>(line[at + 1]), third = static_cast<unsigned char>(line[at + 2]);
        if (((second ^ 0x80u) | (third ^ 0x80u)) < 0x40u) {
            const char32_t c = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
            if (c - 0x3001u < 0xD800u - 0x3001u || c - 0xE000u < 0xFE00u - 0xE000u) return {c, c, 3};
        }
    }
    const utf8::Decoded d = utf8::decodeFirst(line.substr(at));
    return {cleanedCharacter(d.c), d.c, d.length};
}

}  // namespace

// Cleans the line on until `reach` characters stand after the one at `at` (or the line ends): the
// characters as the reader reads them, a space that parts words kept as one cleanedSpace, a space
// between an era's name in Latin letters and its year dropped as the cleaning drops it (Tenshō
// 10.6.2). Each character is cleaned once, and what lies well before `at` is let go.
void LineScanner::cleanAhead(std::string_view line, std::size_t at) {
    if (cleanedTo_ == line.size() || count_ > at - shifted_ + reach) return;
    if (count_ + reach + 1 > capacity && at - shifted_ > 2) {
        // Two characters before `at` stay, to say what stands before it.
        const std::size_t keep = at - shifted_ - 2;
        std::copy(chars_.begin() + static_cast<std::ptrdiff_t>(keep), chars_.begin() + static_cast<std::ptrdiff_t>(count_), chars_.begin());
        std::copy(where_.begin() + static_cast<std::ptrdiff_t>(keep), where_.begin() + static_cast<std::ptrdiff_t>(count_), where_.begin());
        count_ -= keep;
        shifted_ += keep;
        spaceAt_ = searchedTo_ = 0;
    }
    // Kept in locals while the loop runs: stores to the arrays could otherwise be taken to change them.
    std::size_t count = count_, to = cleanedTo_, column = cleanedColumn_;
    const std::size_t enough = at - shifted_ + reach;
    while (to < line.size() && count <= enough) {
        const std::size_t from = to;
        const LineCharacter c = characterAt(line, from);
        to += c.length;
        ++column;
        if (c.c >= cleanedAway) {
            count_ = count;
            if (!keepsSpace(line, c.c, to)) continue;
        } else if (c.raw == utf8::replacement && line.substr(from, c.length) != "\xEF\xBF\xBD") {
            // Bytes that are not UTF-8 end a date, as a space does: none holds them.
            chars_[count] = notUtf8;
            where_[count] = {from, to, column};
            ++count;
            continue;
        } else if (c.raw - 0xFF9Eu < 2u && count > 0) {
            // A half-width sound mark is a character of its own: it joins the kana before it.
            if (const char32_t joined = withSoundMark(chars_[count - 1], c.c)) {
                chars_[count - 1] = joined;
                where_[count - 1].end = to;
                where_[count - 1].column = column;
                continue;
            }
        }
        chars_[count] = c.c;
        where_[count] = {from, to, column};
        ++count;
    }
    count_ = count;
    cleanedTo_ = to;
    cleanedColumn_ = column;
}

// Whether a space or a character the cleaning drops, just cleaned, stands in the characters as a
// space that parts words: not one that parts an era's name in Latin letters from its year, nor a
// second one. `next`: the byte after it.
bool LineScanner::keepsSpace(std::string_view line, char32_t c, std::size_t next) const {
    if (c != cleanedSpace || (count_ > 0 && chars_[count_ - 1] == cleanedSpace)) return false;
    return !(count_ > 0 && hepburn::isLatinLetter(chars_[count_ - 1]) && next < line.size() && isNumeralCharacter(characterAt(line, next).c));
}

// Whether a reading that the reader gives is a date in running text.
bool LineScanner::isProse(const Reading& reading) const {
    // An era's name alone is a word (文化の中心).
    if (const auto* year = std::get_if<YearRead>(&reading.read); year != nullptr && year->asked == YearRead::Asked::era) return false;
    if (reading.relative || reading.writtenIn == WrittenIn::japanese || !isNumeralCharacter(window()[0])) return true;
    // A Western date without its calendar's name: a number alone is no date, and one refused is
    // none unless written with 年 and 月.
    const std::u32string_view text = window().substr(0, reading.end);
    if (std::all_of(text.begin(), text.end(), isNumeralCharacter)) return false;
    const bool written = text.find(U'年') != std::u32string_view::npos && text.find(U'月') != std::u32string_view::npos;
    return written || !std::holds_alternative<Message>(reading.read);
}

namespace {

// True when a word of count follows a date that ends with `last`: one that begins with the date's
// last unit (十日 and 間), or one after its last number (二 and 人).
bool countFollows(char32_t last, std::u32string_view next) {
    const bool unit = units.find(last) != std::u32string_view::npos;
    if (!unit && !isNumeralCharacter(last)) return false;
    return std::any_of(std::begin(countWords), std::end(countWords), [&](std::u32string_view word) {
        return unit ? word[0] == last && next.starts_with(word.substr(1)) : next.starts_with(word);
    });
}

}  // namespace

// The reading without a number that a word of count follows (十日間, 天正十年六月二人): read again
// before that number, as often as one follows.
void LineScanner::withoutCount(Reading& reading, const Context& context) const {
    const std::u32string_view chars = window();
    while (reading.found && reading.end > 0 && reading.end < chars.size()) {
        const char32_t last = chars[reading.end - 1];
        if (!countFollows(last, chars.substr(reading.end))) break;
        std::size_t before = reading.end - (units.find(last) != std::u32string_view::npos ? 1 : 0);
        while (before > 0 && isNumeralCharacter(chars[before - 1])) --before;
        reading = before == 0 ? Reading{} : readAt(chars.substr(0, before), 0, context);
    }
}

// The date that begins at the character `at` of the line, if one does; `before`, the character
// before it (0 at the line's start), `spaced` when a space stands between them. Returns: the
// reading, which the caller takes as a date or passes (its `found` false for no date at all).
Reading LineScanner::readingAt(std::size_t at, char32_t before, bool spaced, ScanState& state) {
    const std::size_t i = at - shifted_;
    // The first space at or after the place, looked for again only once the places have passed it
    // or the characters grown past where it was not found.
    if (spaceAt_ < i || (spaceAt_ == searchedTo_ && count_ > searchedTo_)) {
        const auto from = chars_.begin() + static_cast<std::ptrdiff_t>(std::max(i, spaceAt_ < i ? i : searchedTo_));
        spaceAt_ = static_cast<std::size_t>(std::find_if(from, chars_.begin() + static_cast<std::ptrdiff_t>(count_), endsDate) - chars_.begin());
        searchedTo_ = count_;
    }
    size_ = std::min({spaceAt_, count_, i + reach}) - i;
    first_ = i;
    const char32_t c = chars_[i];
    // Never inside a number or a word of Latin letters and digits, whose letters an apostrophe or
    // a hyphen may join (Kan'ei, Tenshō-era).
    const bool joined = !spaced && before != 0;
    const bool inWord = hepburn::isLatinLetter(before) ||
                        (hepburn::isApostropheOrHyphen(before) && i >= 2 && hepburn::isLatinLetter(chars_[i - 2]));
    if (joined && ((isNumeralCharacter(c) && isNumeralCharacter(before)) || (isAsciiAlnum(c) && isAsciiAlnum(before)) ||
                   (hepburn::isLatinLetter(c) && inWord)))
        return {};
    const DateBefore unknown = unknownDate();
    Context context;
    context.before = state.before_ == ScanState::Before::known ? &state.last_ : state.before_ == ScanState::Before::unknown ? &unknown : nullptr;
    // A month and day or a day alone where a line or a sentence begins.
    context.monthDay = before == 0 || spaced || before == U'。' || before == U'、';
    context.runningText = true;
    Reading reading = readAt(window(), 0, context);
    withoutCount(reading, context);
    if (reading.found && reading.relative) {
        state.relativeInLine_ = true;
        // Read against a stand-in for the date before, which is not known: only to tell that it stood here.
        if (state.before_ != ScanState::Before::known) reading.found = false;
    }
    return reading;
}

void LineScanner::scan(std::string_view line, std::uint64_t number, ScanState& state, std::vector<FoundDate>& found) {
    state.relativeInLine_ = false;
    bool dated = false;  // the line holds a date read
    const DateStarts& starts = DateStarts::table();
    count_ = shifted_ = cleanedTo_ = cleanedColumn_ = spaceAt_ = searchedTo_ = 0;
    char32_t before = 0;  // the character before, a space aside
    bool spaced = false;
    for (std::size_t at = 0;; ++at) {
        if (at - shifted_ + 1 >= count_) cleanAhead(line, at);
        if (at - shifted_ >= count_) break;
        const char32_t c = chars_[at - shifted_];
        // Nearly every character begins no date, and is passed at once.
        // Without a date before, no relative date; and where the date before is not known, the
        // line that holds one relative date is scanned again from it, so one is enough to know.
        const bool inFullOnly = state.before_ == ScanState::Before::none || (state.before_ == ScanState::Before::unknown && state.relativeInLine_);
        const bool mayBegin = (inFullOnly ? starts.beginsInFull(c) : starts.contains(c)) || (c >= 0x10000 && c < cleanedAway && mayBeginDate(c));
        if (mayBegin && starts.contains(c, at - shifted_ + 1 < count_ ? chars_[at - shifted_ + 1] : 0)) {
            cleanAhead(line, at);
            const Reading reading = readingAt(at, before, spaced, state);
            if (reading.found && reading.end > 0) {
                const std::size_t last = at + reading.end - 1;
                if (!isProse(reading)) {
                    // What it read is a word or a number, within which no date begins: 天正(ﾃﾝｼｮｳ), 1.2.3.
                    at = last;
                    before = chars_[last - shifted_];
                    spaced = false;
                    continue;
                }
                found.push_back(foundOf(reading, at, last, state, number));
                dated = dated || !std::holds_alternative<Message>(reading.read);
                at = last;
                before = chars_[last - shifted_];
                spaced = false;
                continue;
            }
        }
        if (c == cleanedSpace) {
            spaced = true;
        } else {
            before = c;
            spaced = false;
        }
    }
    if (!state.dependent_) return;
    // A relative date scanned from an unknown or a doubtful date before it; and a line without one
    // is scanned alike whatever came before, so a date in it is the text's own.
    state.skipped_ = state.skipped_ || state.relativeInLine_;
    state.dependent_ = !dated || state.relativeInLine_;
}

// The date found from the character `first` to `last`, and the date before that it makes.
FoundDate LineScanner::foundOf(const Reading& reading, std::size_t first, std::size_t last, ScanState& state, std::uint64_t number) const {
    const Where& from = where_[first - shifted_];
    FoundDate date{from.start, where_[last - shifted_].end - from.start, from.column, reading.writtenIn, reading.span, reading.read,
                   {}, reading.beside, reading.besideSpan, reading.wrongBeside};
    if (reading.relative) date.basis = messages::takenFrom(state.last_.line, textOf(state.last_));
    if (!std::holds_alternative<Message>(date.read)) {
        state.last_ = dateBeforeOf(date, reading.court, number);
        state.before_ = ScanState::Before::known;
    }
    return date;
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
    if (found.basis.empty()) return;
    if (!record.note.empty()) record.note += "。";
    record.note += found.basis;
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
