/*
 * Finds the dates of a text line by line, and either lists them with their records or writes the
 * text back with another date after them. scan() and annotate() both pass the lines in order to
 * one LineScanner with one ScanState for the whole text, so that a date can be read relative to
 * one on an earlier line. A line that is too long goes past the scanner and leaves that state as
 * it was.
 */
#include "nurukata/text.h"

#include <vector>

#include "format.h"
#include "linerecord.h"
#include "lines.h"
#include "model/annotate.h"
#include "model/scan.h"
#include "records.h"

namespace nurukata {

std::vector<FoundDate> scan(std::string_view text) {
    // As nurukata-convert reads a text to scan: without the byte-order mark at its start.
    const std::size_t start = text.starts_with(rows::byteOrderMark) ? rows::byteOrderMark.size() : 0;
    std::vector<FoundDate> all;
    model::LineScanner scanner;
    model::ScanState state;
    std::vector<model::FoundDate> found;
    model::DateRecord record;
    rows::LineSplitter lines(text.substr(start));
    for (rows::Line line; lines.next(line);) {
        // Measured from the start of `text`, not of the part given to the splitter, so a
        // byte-order mark skipped above still counts.
        const auto offset = static_cast<std::size_t>(line.text.data() - text.data());
        if (rows::isTooLong(line.text)) {
            rows::tooLongRecord(line.text, record);
            all.push_back({line.number, 1, offset, line.text.size(), api::recordOf(record)});
            continue;
        }
        found.clear();
        scanner.scan(line.text, line.number, state, found);
        for (const model::FoundDate& date : found) {
            model::recordOfFound(line.text, date, record);
            all.push_back({line.number, date.column, offset + date.offset, date.length, api::recordOf(record)});
        }
    }
    return all;
}

std::string annotate(std::string_view text, Reckoning reckoning) {
    const model::Reckoning western = reckoning == Reckoning::european ? model::Reckoning::european : model::Reckoning::gregorian;
    std::string out;
    // Room for an eighth more than the text, 9000 bytes for 8000; a text with more insertions just
    // grows.
    out.reserve(text.size() + text.size() / 8);
    model::LineScanner scanner;
    model::ScanState state;
    std::vector<model::FoundDate> found;
    rows::LineSplitter lines(text);
    for (rows::Line line; lines.next(line);) {
        if (rows::isTooLong(line.text)) {
            out += line.text;  // written back unread, as nurukata-convert does
        } else {
            found.clear();
            scanner.scan(line.text, line.number, state, found);
            model::appendAnnotated(out, line.text, found, western);
        }
        out += line.end;
    }
    return out;
}

}  // namespace nurukata
