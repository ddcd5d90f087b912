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

bool isAsciiAlnum(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// The longest text a date in running text is given to the reader in: no date is longer than what
// the search field reads.
constexpr std::size_t reach = CleanInput::capacity;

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

// Where a date may begin in a line: its first byte and column, and what stands before it.
struct LineScanner::Place {
    std::size_t offset;
    std::size_t column;
    char32_t before;  // the character before it as the reader cleans it, 0 at the line's start
    bool spaced;      // a space stands between that character and it
};

// The characters from `at` as the reader cleans them, as far as a date may reach: to the first
// space that parts words (a space between an era's name in Latin letters and its year, Tenshō
// 10.6.2, goes, as the cleaning drops it), or `reach` characters.
void LineScanner::cleanFrom(std::string_view line, std::size_t at, std::size_t column) {
    chars_.clear();
    ends_.clear();
    columns_.clear();
    while (at < line.size() && chars_.size() < reach) {
        const utf8::Decoded d = utf8::decodeFirst(line.substr(at));
        const char32_t c = cleanedCharacter(d.c);
        if (c == cleanedSpace) {
            const std::size_t next = at + d.length;
            const bool partsEraFromYear = !chars_.empty() && hepburn::isLatinLetter(chars_.back()) && next < line.size() &&
                                          isNumeralCharacter(cleanedCharacter(utf8::decodeFirst(line.substr(next)).c));
            if (!partsEraFromYear) break;
        } else if (c != cleanedAway) {
            // A half-width sound mark is a character of its own: it joins the kana before it.
            const bool halfWidthMark = d.c == 0xFF9E || d.c == 0xFF9F;
            const char32_t joined = chars_.empty() || !halfWidthMark ? 0 : withSoundMark(chars_.back(), c);
            if (joined != 0) chars_.back() = joined;
            else chars_.push_back(c);
            if (joined == 0) {
                ends_.push_back(0);
                columns_.push_back(0);
            }
        }
        at += d.length;
        ++column;
        if (!chars_.empty()) {
            ends_.back() = at;
            columns_.back() = column;
        }
    }
}

// Whether a reading that the reader gives is a date in running text.
bool LineScanner::isProse(const Reading& reading) const {
    // An era's name alone is a word (文化の中心).
    if (const auto* year = std::get_if<YearRead>(&reading.read); year != nullptr && year->asked == YearRead::Asked::era) return false;
    if (reading.relative || reading.writtenIn == WrittenIn::japanese || !isNumeralCharacter(chars_[0])) return true;
    // A Western date without its calendar's name: a number alone is no date, and one refused is
    // none unless written with 年 and 月.
    const std::u32string_view text(chars_.data(), reading.end);
    if (std::all_of(text.begin(), text.end(), isNumeralCharacter)) return false;
    const bool written = text.find(U'年') != std::u32string_view::npos && text.find(U'月') != std::u32string_view::npos;
    return written || !std::holds_alternative<Message>(reading.read);
}

// The reading without a number that a word of count follows (十日間, 天正十年六月二人): read again
// before that number, as often as one follows.
Reading LineScanner::withoutCount(Reading reading, const Context& context) {
    const std::u32string_view chars(chars_.data(), chars_.size());
    while (reading.found && reading.end > 0 && reading.end < chars.size()) {
        const char32_t last = chars[reading.end - 1];
        const std::u32string_view next = chars.substr(reading.end);
        const bool counted = std::any_of(std::begin(countWords), std::end(countWords), [&](std::u32string_view word) {
            const bool unitFirst = units.find(word[0]) != std::u32string_view::npos;
            return (unitFirst && last == word[0] && next.starts_with(word.substr(1))) || (isNumeralCharacter(last) && next.starts_with(word));
        });
        if (!counted) break;
        std::size_t before = reading.end - (units.find(last) != std::u32string_view::npos ? 1 : 0);
        while (before > 0 && isNumeralCharacter(chars[before - 1])) --before;
        if (before == 0) return {};
        reading = readAt(chars.substr(0, before), 0, context);
    }
    return reading;
}

std::optional<FoundDate> LineScanner::dateAt(std::string_view line, const Place& place, ScanState& state, std::uint64_t number) {
    cleanFrom(line, place.offset, place.column);
    if (chars_.empty()) return std::nullopt;
    const char32_t c = chars_[0];
    const bool joined = !place.spaced && place.before != 0;
    // Never inside a number or a word of Latin letters and digits.
    if (joined && ((isNumeralCharacter(c) && isNumeralCharacter(place.before)) || (isAsciiAlnum(c) && isAsciiAlnum(place.before)) ||
                   (hepburn::isLatinLetter(c) && hepburn::isLatinLetter(place.before))))
        return std::nullopt;
    const DateBefore unknown = unknownDate();
    Context context;
    context.before = state.before_ == ScanState::Before::known ? &state.last_ : state.before_ == ScanState::Before::unknown ? &unknown : nullptr;
    // A month and day or a day alone where a line or a sentence begins.
    context.monthDay = place.before == 0 || place.spaced || place.before == U'。' || place.before == U'、';
    context.runningText = true;
    const Reading reading = withoutCount(readAt(std::u32string_view(chars_.data(), chars_.size()), 0, context), context);
    if (!reading.found || reading.end == 0) return std::nullopt;
    if (reading.relative) {
        state.relativeInLine_ = true;
        if (state.before_ != ScanState::Before::known) return std::nullopt;
    }
    if (!isProse(reading)) return std::nullopt;
    FoundDate date{place.offset, ends_[reading.end - 1] - place.offset, place.column, reading.writtenIn, reading.span, reading.read,
                   {}, reading.beside, reading.besideSpan, reading.wrongBeside};
    if (reading.relative) date.basis = messages::takenFrom(state.last_.line, textOf(state.last_));
    if (!std::holds_alternative<Message>(date.read)) {
        state.last_ = dateBeforeOf(date, reading.court, number);
        state.before_ = ScanState::Before::known;
    }
    endColumn_ = columns_[reading.end - 1];
    lastChar_ = chars_[reading.end - 1];
    return date;
}

void LineScanner::scan(std::string_view line, std::uint64_t number, ScanState& state, std::vector<FoundDate>& found) {
    state.relativeInLine_ = false;
    bool dated = false;  // the line holds a date read
    Place place{0, 1, 0, false};
    while (place.offset < line.size()) {
        const utf8::Decoded d = utf8::decodeFirst(line.substr(place.offset));
        const char32_t c = cleanedCharacter(d.c);
        const std::size_t next = place.offset + d.length;
        if (c == cleanedSpace || c == cleanedAway) {
            place.spaced = place.spaced || c == cleanedSpace;
            place.offset = next;
            ++place.column;
            continue;
        }
        if (mayBeginDate(c) && mayBeginDate(c, next < line.size() ? cleanedCharacter(utf8::decodeFirst(line.substr(next)).c) : 0)) {
            if (auto date = dateAt(line, place, state, number)) {
                dated = dated || !std::holds_alternative<Message>(date->read);
                place = {date->offset + date->length, endColumn_, lastChar_, false};
                found.push_back(std::move(*date));
                continue;
            }
        }
        place = {next, place.column + 1, c, false};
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
