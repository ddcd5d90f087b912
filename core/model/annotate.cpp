#include "model/annotate.h"

#include "data/rules.h"
#include "model/era.h"
#include "model/reigns.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

data::CivilDate westernOf(long days, Reckoning reckoning) {
    return reckoning == Reckoning::european ? data::europeanFromDays(days) : data::civilFromDays(days);
}

// Where the other date is Julian (as Europe reckoned a day before 15 October 1582), it says so,
// for a date in 〔〕 is otherwise Gregorian: "ユリウス暦1333年7月4日", as the reader reads it back.
bool isJulian(long days, Reckoning reckoning) { return reckoning == Reckoning::european && days < data::gregorianReformDay; }
std::string westernDateText(long days, Reckoning reckoning) {
    return (isJulian(days, reckoning) ? "ユリウス暦" : "") + dateText(westernOf(days, reckoning));
}

// A month's first and last days: "1582年6月20日–7月19日", the year again only when it changes, and
// the calendar again where the month runs into the Gregorian days of October 1582.
std::string monthSpanText(const DayInfo& first, Reckoning reckoning) {
    const long last = first.days + first.monthLength - 1;
    std::string text = westernDateText(first.days, reckoning) + "–";
    if (isJulian(first.days, reckoning) && !isJulian(last, reckoning)) return text + "グレゴリオ暦" + dateText(westernOf(last, reckoning));
    const data::CivilDate from = westernOf(first.days, reckoning), to = westernOf(last, reckoning);
    if (to.year != from.year) text += numberText(to.year) + "年";
    return text + numberText(to.month) + "月" + numberText(to.day) + "日";
}

// The date in the other calendar of a Japanese date read, as a day, a month or a year.
std::string westernText(const DateRead& read, Span span, Reckoning reckoning) {
    if (const auto* year = std::get_if<YearRead>(&read)) return numberText(year->year) + "年";
    const DayInfo& day = std::get<DayRead>(read).day;
    switch (span) {
        case Span::year: return numberText(westernOf(day.days, reckoning).year) + "年";
        case Span::month: return monthSpanText(day, reckoning);
        case Span::day: break;
    }
    return westernDateText(day.days, reckoning);
}

// The Japanese date of a Western date read, as a day or as the year.
std::string japaneseText(const DateRead& read, Span span) {
    if (const auto* year = std::get_if<YearRead>(&read)) return japaneseYearText(year->year);
    const DayInfo& day = std::get<DayRead>(read).day;
    return span == Span::year ? japaneseYearText(day.year) : documentText(day.days);
}

}  // namespace

std::string annotationOf(const FoundDate& date, Reckoning reckoning) {
    if (std::holds_alternative<Message>(date.read) || (date.beside && !date.wrongBeside)) return {};
    // The Japanese date decides a pair: a wrong Western date beside it is put right as it was
    // written, a day or the year of a day.
    if (date.wrongBeside) return "〔正: " + westernText(date.read, date.besideSpan, reckoning) + "〕";
    const std::string other =
        date.writtenIn == WrittenIn::japanese ? westernText(date.read, date.span, reckoning) : japaneseText(date.read, date.span);
    return "〔" + other + "〕";
}

void appendAnnotated(std::string& out, std::string_view line, std::span<const FoundDate> found, Reckoning reckoning) {
    std::size_t copied = 0;
    for (const FoundDate& date : found) {
        const std::size_t end = date.offset + date.length;
        out.append(line.substr(copied, end - copied));
        out += annotationOf(date, reckoning);
        copied = end;
    }
    out.append(line.substr(copied));
}

}  // namespace nurukata::model
