/*
 * Reads a typed date part by part from a cursor over the text, skipping what it accepts, so the
 * calls must follow the order in which the parts stand. The functions that return Read<T> give
 * either the value or a Message that says what is wrong. An optional part that is absent gives
 * false, 0 or Kind::none and leaves the cursor in place, so that another reader can try the same
 * text. Only the written form is judged here: months and days are passed on without a check of
 * their range.
 */
#include "model/dateparts.h"

#include <algorithm>

#include "model/numerals.h"

namespace nurukata::model::parts {

namespace {

// Half-width katakana lie outside both ranges and do not count as kana here.
bool isKana(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー'; }

// The name someone meant: what stands before the first numeral, 年, 元 or parenthesis.
Message unknownEra(std::u32string_view text) {
    // Starting at 1 keeps the first character in the name even if it is one of the stop
    // characters, so the message has something to quote; for empty text substr gives an empty
    // name.
    std::size_t end = 1;
    while (end < text.size() && !isNumeralCharacter(text[end]) && text[end] != U'年' && text[end] != U'元' && text[end] != U'(') ++end;
    return messages::unknownEraTyped(text.substr(0, end));
}

// The calendar a Western date is marked with, read from the cursor.
WesternDate::Mark westernMark(Cursor& r) {
    // Longer spellings come first: taking ユリウス out of ユリウス暦 would leave 暦 in front of the year,
    // where readNumber expects a numeral.
    if (r.take(U"ユリウス暦") || r.take(U"ユリウス") || r.take(U'J') || r.take(U'j')) return WesternDate::Mark::julian;
    if (r.take(U"グレゴリオ暦") || r.take(U"グレゴリオ") || r.take(U"西暦") || r.take(U'G') || r.take(U'g'))
        return WesternDate::Mark::gregorian;
    return WesternDate::Mark::none;
}

std::optional<WrittenWeekday> weekdayName(Cursor& r) {
    constexpr std::u32string_view names = U"日月火水木金土";
    const std::u32string_view rest = r.rest();
    // The size test guards the two index reads that follow it.
    if (rest.size() < 3 || rest[0] != U'(' || names.find(rest[1]) == std::u32string_view::npos) return std::nullopt;
    for (const std::u32string_view tail : {U")", U"曜)", U"曜日)"}) {
        if (!rest.substr(2).starts_with(tail)) continue;
        r.skip(2 + tail.size());
        // The position in names is the weekday's number, 0 for 日 to 6 for 土. The written form is
        // kept without its parentheses: for "(土曜)" the tail has 2 characters, so substr(1, 2)
        // gives 土曜 and the skip is 4.
        return WrittenWeekday{static_cast<int>(names.find(rest[1])), rest.substr(1, tail.size())};
    }
    return std::nullopt;
}

// 元日, or 元旦 (its morning), as documents date New Year's Day; empty when neither stands next.
std::u32string_view newYearsDay(Cursor& r) {
    if (r.take(U"元日")) return U"元日";
    if (r.take(U"元旦")) return U"元旦";
    return {};
}

// 朔日, 晦日, 元日 or a number, as the day of the month; Kind::none when none of them stands there.
Read<WrittenDay> dayOfMonth(Cursor& r) {
    WrittenDay day;
    day.newYearsDay = newYearsDay(r);
    if (!day.newYearsDay.empty() || r.take(U"朔日") || r.take(U'朔')) return WrittenDay{WrittenDay::Kind::number, 1, 0, day.newYearsDay};
    if (r.take(U"晦日") || r.take(U'晦')) return WrittenDay{WrittenDay::Kind::last, 0, 0, {}};
    // Not an error yet: readDay still looks for a cycle name that stands in place of the number.
    if (!isNumeralCharacter(r.peek())) return day;
    const auto n = readNumber(r);
    if (const auto* message = std::get_if<Message>(&n)) return *message;
    r.take(U'日');
    return WrittenDay{WrittenDay::Kind::number, static_cast<int>(std::get<long>(n)), 0, {}};
}

}  // namespace

Message unreadable(const Cursor& r) { return messages::unreadable(r.text(), r.rest()); }

Read<long> readNumber(Cursor& r) {
    const Numeral n = readNumeral(r.rest());
    if (n.kind == Numeral::Kind::none) return unreadable(r);
    // The cursor stays before the malformed numeral, and the message quotes just its n.length
    // characters.
    if (n.kind == Numeral::Kind::malformed) return messages::malformedNumber(r.rest().substr(0, n.length));
    r.skip(n.length);
    return n.value;
}

// --- a Western date or year -----------------------------------------------------------------

bool westernAhead(const Cursor& r) {
    // The mark is taken from a copy, so the caller's cursor does not move whatever the answer.
    Cursor ahead = r;
    return westernMark(ahead) != WesternDate::Mark::none || isNumeralCharacter(r.peek());
}

Read<WesternDate> readWestern(Cursor& r) {
    WesternDate date;
    date.mark = westernMark(r);
    const auto year = readNumber(r);
    if (const auto* message = std::get_if<Message>(&year)) return *message;
    date.year = std::get<long>(year);
    const char32_t separator = r.peek();
    // A year alone, with or without 年, ends here with month and day left unset. A 年 with more text
    // after it is instead the separator before a month.
    if (r.done() || r.rest() == U"年") {
        r.take(U'年');
        return date;
    }
    if (std::u32string_view(U"-/.年").find(separator) == std::u32string_view::npos) return unreadable(r);
    r.skip(1);
    const auto month = readNumber(r);
    if (const auto* message = std::get_if<Message>(&month)) return *message;
    // The first separator decides the second: 1582/7/1 passes, 1582/7-1 does not, and 年 calls for
    // 月.
    if (!r.take(separator == U'年' ? U'月' : separator)) return unreadable(r);
    const auto day = readNumber(r);
    if (const auto* message = std::get_if<Message>(&day)) return *message;
    if (separator == U'年') r.take(U'日');
    date.month = std::get<long>(month);
    date.day = std::get<long>(day);
    date.weekday = weekdayName(r);
    return date;
}

// --- an era and its year ----------------------------------------------------------------------

Read<EraMatch> readEra(Cursor& r) {
    const EraMatch match = matchEra(r.rest());
    if (match.keys.empty()) return unknownEra(r.rest());
    r.skip(match.length);
    return match;
}

Read<bool> readEraReading(Cursor& r, const EraSpan& era) {
    if (r.peek() != U'(') return false;
    const std::u32string_view rest = r.rest();
    const auto close = rest.find(U')');
    if (close == std::u32string_view::npos) return messages::unclosedReading();
    const std::u32string_view written = rest.substr(1, close - 1);
    // Parentheses that hold something other than kana, such as a cycle name, are left unread
    // rather than reported as a wrong reading.
    if (written.empty() || !std::all_of(written.begin(), written.end(), isKana)) return false;
    if (!isReadingOf(era, written)) return messages::wrongReading(era, written);
    r.skip(close + 1);
    return true;
}

Read<int> readCycleName(Cursor& r) {
    const bool parenthesised = r.peek() == U'(';
    const std::u32string_view text = r.rest().substr(parenthesised ? 1 : 0);
    // The qualification is needed: an unqualified call would find this function, which takes a
    // Cursor, instead of the one that takes text.
    const CycleName name = model::readCycleName(text);
    if (name.kind == CycleName::Kind::none) return 0;
    if (name.kind == CycleName::Kind::invalid) return messages::noSuchCycle(text.substr(0, 2));
    // Without its closing parenthesis the name is not taken, and the cursor still stands at the
    // opening one.
    if (parenthesised && !text.substr(2).starts_with(U')')) return 0;
    r.skip(parenthesised ? 4 : 2);
    return name.cycle;
}

Read<WrittenYear> readYear(Cursor& r) {
    WrittenYear year;
    const auto n = r.take(U'元') ? Read<long>(1L) : readNumber(r);
    if (const auto* message = std::get_if<Message>(&n)) return *message;
    year.number = static_cast<int>(std::get<long>(n));
    const auto before = readCycleName(r);
    if (const auto* message = std::get_if<Message>(&before)) return *message;
    if (!r.take(U'年') && !r.done()) return unreadable(r);
    // The cycle name may stand before 年 or after it, as in 10壬午年 and 10年(壬午). The second place is
    // tried only when the first gave 0, so the sum below never adds two names.
    const auto after = std::get<int>(before) == 0 ? readCycleName(r) : Read<int>(0);
    if (const auto* message = std::get_if<Message>(&after)) return *message;
    year.cycle = std::get<int>(before) + std::get<int>(after);
    return year;
}

// --- a month and a day --------------------------------------------------------------------------

Read<WrittenMonth> readMonth(Cursor& r) {
    WrittenMonth month;
    month.newYearsDay = newYearsDay(r);
    // 元日 and 元旦 give month and day at once, so no 月 is expected after them.
    if (!month.newYearsDay.empty()) {
        month.number = 1;
        return month;
    }
    month.leap = r.take(U'閏');
    const auto n = r.take(U'正') ? Read<long>(1L) : readNumber(r);
    if (const auto* message = std::get_if<Message>(&n)) return *message;
    month.number = static_cast<int>(std::get<long>(n));
    if (!r.take(U'月')) return unreadable(r);
    return month;
}

Read<WrittenDay> readDay(Cursor& r) {
    auto read = dayOfMonth(r);
    if (std::holds_alternative<Message>(read)) return read;
    // A reference into read, so the changes below are part of what is returned.
    WrittenDay& day = std::get<WrittenDay>(read);
    const auto cycle = readCycleName(r);
    if (const auto* message = std::get_if<Message>(&cycle)) return *message;
    day.cycle = std::get<int>(cycle);
    // A day given by its cycle name alone, such as 丁卯日. After a number, as in 3日(丁卯), the kind
    // stays number and the cycle is kept beside it.
    if (day.kind == WrittenDay::Kind::none && day.cycle != 0) {
        day.kind = WrittenDay::Kind::byCycle;
        r.take(U'日');
    }
    return read;
}

}  // namespace nurukata::model::parts
