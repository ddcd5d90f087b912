// libFuzzer target for the reader and the conversions (tools/fuzz builds and runs it). The input
// is raw bytes, invalid UTF-8 included. What must hold for every input:
//   - it gives exactly one answer: a day or a year within the calendar with its conversion text,
//     or a short message;
//   - a day found converts to its date in each court line and back to the same day, by the
//     conversion and by the reader;
//   - the conversions, given numbers taken from the input, answer or refuse and never misbehave;
// and AddressSanitizer and UndefinedBehaviorSanitizer report nothing.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "fuzz/require.h"
#include "model/era.h"
#include "model/japanese.h"
#include "model/query.h"
#include "model/record.h"
#include "model/reigns.h"
#include "model/sentences.h"
#include "model/texts.h"

namespace {

using namespace nurukata;

using fuzz::require;

// Messages quote at most a short excerpt of the input, whatever its length.
constexpr std::size_t longestMessage = 400;

void checkDay(const model::DayInfo& day, std::string_view input) {
    require(day.days >= data::firstDay && day.days <= data::lastGregorianDay, "a day that dates are read for", input);
    require(model::dayOrGregorianDayOf(day.days)->days == day.days, "the day is its own", input);
    for (const model::Court court : {model::Court::main, model::Court::southern}) {
        const auto date = model::documentDate(day.days, court);
        require(date.has_value(), "a document date for every day", input);
        const auto back = model::fromJapanese({date->era.name(), date->era.year, date->month, date->leap, date->day});
        const auto* found = std::get_if<model::JapaneseDay>(&back);
        require(found && found->day.days == day.days, "the document date converts back to the day", input);
        const std::string text = model::eraYearText(date->era.name(), date->era.year) + (date->leap ? "閏" : "") +
                                 std::to_string(date->month) + "月" + std::to_string(date->day) + "日";
        const auto read = model::readDate(text);
        const auto* again = std::get_if<model::DayRead>(&read);
        require(again && again->day.days == day.days, "the document date reads back to the day", input);
    }
}

void checkReader(std::string_view input) {
    const model::QueryResult result = model::findDate(input);
    if (const auto* message = std::get_if<model::Message>(&result)) {
        require(!message->text.empty() && message->text.size() < longestMessage, "a short message", input);
        require(std::holds_alternative<model::Message>(model::readDate(input)), "findDate and readDate agree", input);
        return;
    }
    const model::Found& found = std::get<model::Found>(result);
    require(found.year >= data::firstYear && found.year <= data::lastGregorianYear, "a year that dates are read for", input);
    require(!found.description.empty(), "a conversion text", input);
    if (!found.day) return;
    require(found.day->year == found.year, "the day lies in the year shown", input);
    checkDay(*found.day, input);
}

template <class T>
T numberAt(const std::uint8_t* data, std::size_t size, std::size_t at) {
    T value{};
    if (at + sizeof value <= size) std::memcpy(&value, data + at, sizeof value);
    return value;
}

// The conversions with numbers from the input: each answers within its range or refuses.
void checkConversions(const std::uint8_t* data, std::size_t size, std::string_view input) {
    const long days = numberAt<long>(data, size, 0);
    const int a = numberAt<int>(data, size, 8), b = numberAt<int>(data, size, 12), c = numberAt<int>(data, size, 16);
    if (const auto day = model::dayOrGregorianDayOf(days)) checkDay(*day, input);
    const long calendarDays = data::lastDay - data::firstDay + 1;
    const auto inRange = model::dayOf(data::firstDay + (days % calendarDays + calendarDays) % calendarDays);
    require(inRange.has_value() && !model::describe(*inRange).empty(), "every day of the calendar is described", input);
    for (const model::Court court : {model::Court::main, model::Court::southern}) model::eraInForce(days, court);
    model::documentText(days);
    if (const auto day = model::dayInColumn(a, b, c)) require(day->year == a && day->column == b && day->day == c, "dayInColumn's own day", input);
    const auto japanese = model::fromJapanese({input.substr(0, std::min<std::size_t>(input.size(), 12)), a, b, c % 2 != 0, c});
    if (const auto* found = std::get_if<model::JapaneseDay>(&japanese)) checkDay(found->day, input);
    model::japaneseYearText(a);
    model::describeYear(a);
    model::eraChangesIn(a);
    model::europeanCalendarOf(a);
    model::weekdayText(b);
    model::convertRecord(input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkReader(input);
    checkConversions(data, size, input);
    return 0;
}
