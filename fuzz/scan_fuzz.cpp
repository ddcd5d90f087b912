// libFuzzer target for the scanner of running text (tools/fuzz builds and runs it). The input is
// raw bytes, invalid UTF-8 included, cut into lines as the converter cuts them. What must hold for
// every input:
//   - the dates of a line are in text order, apart, within it, each beginning and ending where a
//     character does, at the column its characters before it give;
//   - the annotated text is the text with pieces 〔…〕 inserted and nothing else changed;
//   - a date's record is UTF-8 and an error exactly when the date is;
//   - a date written in full, read alone by the reader, is read as the scanner read it;
//   - a part of the text scanned apart, as the converter's threads scan their blocks, finds the
//     dates that the whole text's scan finds there, once its first lines are scanned again from
//     the state before it when it says it needs that;
// and AddressSanitizer and UndefinedBehaviorSanitizer report nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "model/annotate.h"
#include "model/record.h"
#include "model/scan.h"
#include "model/utf8.h"
#include "tests/scan/insertions.h"

namespace {

using namespace nurukata;

using fuzz::require;

bool isUtf8(std::string_view text) { return model::utf8::encode(model::utf8::decode(text)) == text; }

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

// Where each date stands and what it was read as, to compare two scans.
std::string summary(const std::vector<model::FoundDate>& found) {
    std::string text;
    model::DateRecord record;
    for (const model::FoundDate& date : found) {
        model::recordOfReading({}, date.read, record);
        text += std::to_string(date.offset) + "+" + std::to_string(date.length) + ":" + std::string(record.status) + record.jdn + record.note + ";";
    }
    return text;
}

void checkLine(std::string_view line, const std::vector<model::FoundDate>& found, std::string_view input) {
    std::size_t after = 0;
    model::DateRecord record;
    for (const model::FoundDate& date : found) {
        require(date.length > 0 && date.offset >= after && date.offset + date.length <= line.size(), "dates in order, apart, in the line", input);
        const std::string_view text = line.substr(date.offset, date.length);
        require(isUtf8(text), "a date is whole characters", input);
        require(date.column == model::utf8::decode(line.substr(0, date.offset)).size() + 1, "the column counts the characters before", input);
        model::recordOfFound(line, date, record);
        for (std::string_view field : record.fields()) require(isUtf8(field), "a record of UTF-8", input);
        require((record.status == "error") == date.isError(), "an error record for an error", input);
        if (date.basis.empty() && !date.beside) {
            const model::DateRead again = model::readDate(text);
            require(again.index() == date.read.index(), "the reader reads a date written in full as the scanner did", input);
            if (const auto* day = std::get_if<model::DayRead>(&again))
                require(day->day.days == std::get<model::DayRead>(date.read).day.days, "... on the same day", input);
        }
        after = date.offset + date.length;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = linesOf(input);
    model::LineScanner scanner;

    // The whole text, line by line, annotated.
    std::vector<std::vector<model::FoundDate>> whole(lines.size());
    std::vector<model::ScanState> before(lines.size());  // the state before each line
    model::ScanState state;
    std::string annotated, joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        before[i] = state;
        scanner.scan(lines[i], i + 1, state, whole[i]);
        checkLine(lines[i], whole[i], input);
        model::appendAnnotated(annotated, lines[i], whole[i], model::Reckoning::gregorian);
        require(isUtf8(annotated) || !isUtf8(input), "annotations are UTF-8", input);
        annotated += '\n';
        joined.append(lines[i]).append("\n");
    }
    require(test::isTextWithInsertions(annotated, joined), "the annotated text is the text with insertions", input);

    // A part from a line that the input's first byte chooses, scanned apart.
    if (lines.empty()) return 0;
    const std::size_t from = size == 0 ? 0 : data[0] % lines.size();
    model::ScanState part = model::ScanState::unknownBefore();
    std::vector<std::vector<model::FoundDate>> apart(lines.size());
    std::size_t firstLines = 0;  // up to and with the line of the part's first date
    for (std::size_t i = from; i < lines.size(); ++i) {
        const bool first = !part.knowsBefore();
        scanner.scan(lines[i], i + 1, part, apart[i]);
        if (first) firstLines = i + 1 - from;
    }
    if (part.skippedRelative()) {
        model::ScanState again = before[from];
        for (std::size_t i = from; i < from + firstLines; ++i) {
            apart[i].clear();
            scanner.scan(lines[i], i + 1, again, apart[i]);
        }
    }
    for (std::size_t i = from; i < lines.size(); ++i) require(summary(apart[i]) == summary(whole[i]), "a part scanned apart finds the whole text's dates", input);
    return 0;
}
