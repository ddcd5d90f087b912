#include "linerecord.h"

#include "model/query.h"
#include "model/sentences.h"
#include "model/utf8.h"

namespace nurukata::rows {

namespace utf8 = model::utf8;

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";  // U+FFFD, as written

// The messages of the lines that the core is not given: it reads only UTF-8, and a line longer
// than maxLineBytes is no date, whatever its beginning.
constexpr std::string_view malformedMessage = "UTF-8 として読めないバイトを含む行です";
constexpr std::string_view tooLongMessage = "1 MiB を超える行です";
static_assert(maxLineBytes == 1 << 20, "the message, the help and the man page say 1 MiB");

void appendRemark(std::string& out, std::string_view remark) {
    if (remark.empty()) return;
    out += "。";
    out += remark;
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Decoded d = utf8::decodeFirst(text.substr(i));
        // The decoder gives U+FFFD for a sequence it cannot read, and for U+FFFD written as such.
        if (d.c == utf8::replacement && text.compare(i, replacementCharacter.size(), replacementCharacter) != 0) return false;
        i += d.length;
    }
    return true;
}

std::string replaceMalformed(std::string_view text) { return utf8::encode(utf8::decode(text)); }

Conversion conversionText(std::string_view input) {
    Conversion conversion{{}, true};
    conversion.converted = appendConversionText(conversion.text, input);
    return conversion;
}

// The window's conversion of the date read (model::findDate), written into `out` as it is made.
// The core refuses every date that holds bytes it cannot read as UTF-8 (model/query.h), so only a
// refused line needs the check for them: nearly every line converts, and checking each one first
// would read all its bytes a second time.
bool appendConversionText(std::string& out, std::string_view input) {
    const model::DateRead read = model::readDate(input);
    if (const auto* message = std::get_if<model::Message>(&read)) {
        out += isUtf8(input) ? std::string_view(message->text) : malformedMessage;
        return false;
    }
    if (const auto* day = std::get_if<model::DayRead>(&read)) {
        model::appendDescription(out, day->day);
        appendRemark(out, day->remark);
        return true;
    }
    const auto& year = std::get<model::YearRead>(read);
    switch (year.asked) {
        case model::YearRead::Asked::westernYear: model::appendWesternYearDescription(out, year.year); break;
        case model::YearRead::Asked::eraYear: model::appendYearDescription(out, year.year); break;
        case model::YearRead::Asked::era: model::appendEraDescription(out, year.era->name); break;
    }
    appendRemark(out, year.remark);
    return true;
}

model::DateRecord recordOf(std::string_view input) {
    model::DateRecord record;
    recordOf(input, record);
    return record;
}

void recordOf(std::string_view input, model::DateRecord& record) {
    model::convertRecord(input, record);
    // As for conversionText: only a refused line can hold bytes that are not UTF-8.
    if (record.status != "error" || isUtf8(input)) return;
    record.clear();
    record.input = replaceMalformed(input);
    record.status = "error";
    record.note = malformedMessage;
}

void tooLongRecord(std::string_view text, model::DateRecord& record) {
    record.clear();
    record.input = replaceMalformed(shownOfTooLong(text));
    record.status = "error";
    record.note = tooLongMessage;
}

Conversion tooLongConversion() { return {std::string(tooLongMessage), false}; }

void appendTooLongText(std::string& out) { out += tooLongMessage; }

std::string conversionOfFound(const model::FoundDate& date) {
    std::string text;
    if (date.isError()) {
        text = date.wrongBeside ? date.wrongBeside->text : std::get<model::Message>(date.read).text;
    } else {
        text = std::get<model::Found>(model::foundOf(date.read)).description;
    }
    if (!date.basis.empty()) text += "。" + date.basis;
    return text;
}

}  // namespace nurukata::rows
