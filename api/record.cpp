/*
 * Makes a Record, one text for each column, from a date given as text, as year, month and day, or
 * as a Julian Day Number. day() turns its number into a Gregorian date, gregorianDay() and
 * julianDay() write their dates out, and convert() reads the text into a model::DateRecord, which
 * api::recordOf() copies. Figures refused before that become error records of the same shape. The
 * accessors of Record parse the finished texts back, so a record holds nothing besides its status
 * and fields.
 */
#include "nurukata/record.h"

#include <charconv>

#include "linerecord.h"
#include "records.h"
#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "model/messages.h"
#include "model/record.h"
#include "model/texts.h"
#include "nurukata/version.h"

namespace nurukata {

namespace {

std::optional<std::size_t> columnIndex(std::string_view column) {
    for (std::size_t i = 0; i < model::recordColumns.size(); ++i)
        if (model::recordColumns[i] == column) return i;
    return std::nullopt;
}

std::optional<CivilDate> isoDate(std::string_view text) {
    // YYYY-MM-DD, as the records write every Western date.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        std::from_chars(text.data() + at, text.data() + at + length, n);
        return n;
    };
    return CivilDate{number(0, 4), number(5, 2), number(8, 2)};
}

// "1582-07-01": the figures of a date as the records write them, however many digits they have.
std::string writtenDate(CivilDate date) {
    std::string text;
    model::appendNumber(text, date.year, 4);
    text += '-';
    model::appendNumber(text, date.month, 2);
    text += '-';
    model::appendNumber(text, date.day, 2);
    return text;
}

Record errorRecord(std::string input, const model::Message& message) {
    model::DateRecord record;
    record.input = std::move(input);
    record.status = "error";
    record.note = message.text;
    return api::recordOf(record);
}

// A Western date is read as convert() reads it written out ("J" before a Julian one), so that its
// record and its messages are the reader's; the figures that the reader never meets in a date of
// four, two and two digits are refused here with its messages.
Record westernDay(CivilDate date, bool julian) {
    const std::string input = (julian ? "J" : "") + writtenDate(date);
    if (date.year < 1 || date.year > data::lastGregorianYear) return errorRecord(input, model::messages::outOfRange());
    if (date.month < 1 || date.month > 12) return errorRecord(input, model::messages::monthOutOfRange());
    if (date.day < 1) return errorRecord(input, model::messages::dayBeforeFirst());
    CivilDate read = date;
    // The text stays at two digits for the day: 1582-07-45 is read as 1582-07-32, and the input
    // column gets the 45 back below.
    if (read.day > 32) read.day = 32;  // past every month's end, as the reader says
    // The line that restores the input writes to fields[0], which is right only while "input" is
    // the first column.
    static_assert(model::recordColumns[0] == "input");
    Record record = convert((julian ? "J" : "") + writtenDate(read));
    record.fields[0] = input;
    return record;
}

}  // namespace

namespace api {

Record recordOf(const model::DateRecord& record) {
    Record r;
    r.status = record.status == "day" ? Status::day : record.status == "year" ? Status::year : Status::error;
    const auto fields = record.fields();
    // Each field becomes a string of its own, so the result outlives `record`, which scan() fills
    // again for its next date.
    r.fields.assign(fields.begin(), fields.end());
    return r;
}

void convertInto(std::string_view input, model::DateRecord& record) {
    if (rows::isTooLong(input)) rows::tooLongRecord(input, record);
    else rows::recordOf(input, record);
}

}  // namespace api

std::span<const std::string_view> columns() noexcept { return model::recordColumns; }

std::string_view Record::operator[](std::string_view column) const noexcept {
    const auto at = columnIndex(column);
    // A Record made by hand may have fewer fields than there are columns, or none; its missing
    // ones read as empty. The view returned points into `fields` and lasts only as long as that
    // string is unchanged.
    if (!at || *at >= fields.size()) return {};
    return fields[*at];
}

std::string_view Record::message() const noexcept { return status == Status::error ? (*this)["note"] : std::string_view(); }

std::optional<CivilDate> Record::gregorian() const noexcept { return isoDate((*this)["gregorian"]); }

std::optional<CivilDate> Record::julian() const noexcept { return isoDate((*this)["julian"]); }

std::optional<long> Record::jdn() const noexcept {
    const std::string_view text = (*this)["jdn"];
    long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole field must be the number: from_chars stops at the first character that is no
    // digit, so "123x" would otherwise pass as 123.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

Record convert(std::string_view date) {
    model::DateRecord record;
    api::convertInto(date, record);
    return api::recordOf(record);
}

Conversion describe(std::string_view date) {
    const rows::Conversion conversion = rows::isTooLong(date) ? rows::tooLongConversion() : rows::conversionText(date);
    return {conversion.converted, conversion.text};
}

Record day(long jdn) {
    const long days = jdn - data::unixEpochJdn;
    // No Gregorian date is made for a number out of range, so the input column shows the number
    // itself.
    if (days < data::firstDay || days > data::lastGregorianDay) return errorRecord(std::to_string(jdn), model::messages::outOfRange());
    const data::CivilDate date = data::civilFromDays(days);
    return gregorianDay({date.year, date.month, date.day});
}

Record gregorianDay(CivilDate date) { return westernDay(date, false); }

Record julianDay(CivilDate date) { return westernDay(date, true); }

const char* version() noexcept { return NURUKATA_VERSION_STRING; }

}  // namespace nurukata
