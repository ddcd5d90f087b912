#include "nurukata/text.h"

#include <vector>

#include "api/records.h"
#include "cli/format.h"
#include "cli/linerecord.h"
#include "model/annotate.h"
#include "model/scan.h"

namespace nurukata {

namespace {

// Calls `handle(line, lineEnd, offset)` for each line of `text`, blank ones too: its bytes without
// the line end, the line end as written (LF, CRLF, or none at the end of the text), and where the
// line begins in the text.
template <typename Handle>
void forEachLine(std::string_view text, Handle&& handle) {
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t end = std::min(text.find('\n', offset), text.size());
        std::size_t lineLength = end - offset;
        if (lineLength > 0 && text[end - 1] == '\r') --lineLength;
        const std::size_t next = std::min(end + 1, text.size());
        handle(text.substr(offset, lineLength), text.substr(offset + lineLength, next - offset - lineLength), offset);
        offset = next;
    }
}

}  // namespace

std::vector<FoundDate> scan(std::string_view text) {
    std::vector<FoundDate> all;
    model::LineScanner scanner;
    model::ScanState state;
    std::vector<model::FoundDate> found;
    model::DateRecord record;
    std::uint64_t number = 0;
    forEachLine(text, [&](std::string_view line, std::string_view, std::size_t offset) {
        ++number;
        // As nurukata-convert reads a text: without the byte-order mark at its start.
        if (offset == 0 && line.starts_with(cli::byteOrderMark)) {
            line.remove_prefix(cli::byteOrderMark.size());
            offset += cli::byteOrderMark.size();
        }
        if (line.size() > cli::maxLineBytes) {
            cli::tooLongRecord(cli::wholeCharacters(line, cli::tooLongShownBytes), record);
            all.push_back({number, 1, offset, line.size(), api::recordOf(record)});
            return;
        }
        found.clear();
        scanner.scan(line, number, state, found);
        for (const model::FoundDate& date : found) {
            model::recordOfFound(line, date, record);
            all.push_back({number, date.column, offset + date.offset, date.length, api::recordOf(record)});
        }
    });
    return all;
}

std::string annotate(std::string_view text, Reckoning reckoning) {
    const model::Reckoning western = reckoning == Reckoning::european ? model::Reckoning::european : model::Reckoning::gregorian;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    model::LineScanner scanner;
    model::ScanState state;
    std::vector<model::FoundDate> found;
    std::uint64_t number = 0;
    forEachLine(text, [&](std::string_view line, std::string_view lineEnd, std::size_t) {
        ++number;
        if (line.size() > cli::maxLineBytes) {
            out += line;  // written back unread, as nurukata-convert does
        } else {
            found.clear();
            scanner.scan(line, number, state, found);
            model::appendAnnotated(out, line, found, western);
        }
        out += lineEnd;
    });
    return out;
}

}  // namespace nurukata
