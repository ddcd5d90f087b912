#pragma once
// How the converter writes its records: tab-separated values, comma-separated values (RFC 4180)
// and JSON Lines, each record on one line with the columns of model::recordColumns.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/record.h"

namespace nurukata::rows {

enum class Format {
    text,  // the conversion sentence of the status line, or the message; one line per input
    tsv,   // a header line, then one row per input
    csv,   // the same, quoted as RFC 4180 says, with CRLF line ends
    json,  // one JSON object per line, keyed by the column names; no header
};

// U+FEFF in UTF-8, the byte-order mark: dropped from the start of the input, and written at the
// start of the output when asked for, since a spreadsheet (Excel) reads a CSV file without it in
// the system's own encoding.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The format called `name` on the command line ("text", "tsv", "csv", "json").
std::optional<Format> formatNamed(std::string_view name);

// A TSV field. Tabs and line ends cannot stand in a field, so a tab, line feed, carriage return
// and backslash are written as \t, \n, \r and \\; every row stays one line of twelve fields, and
// the text can be restored exactly.
void appendTsvField(std::string& out, std::string_view field);
// A CSV field: quoted when it holds a comma, a double quote, a CR or a LF, quotes doubled.
void appendCsvField(std::string& out, std::string_view field);
// The inside of a JSON string (RFC 8259, section 7): the quote and the backslash escaped, the
// control characters written as \b, \f, \n, \r, \t or \u00XX; every other byte as it is, so
// that UTF-8 passes through. Preconditions: `text` is UTF-8.
void appendJsonEscaped(std::string& out, std::string_view text);

// The header line of the column names (TSV and CSV only; nothing for the others).
void appendHeader(std::string& out, Format format);
// One record as one line of the format (TSV, CSV or JSON). Its fields must be UTF-8.
void appendRecord(std::string& out, Format format, const model::DateRecord& record);

// The columns of a date found in running text (--scan): where it stands, its line (1-based) and
// its column (1-based, in characters), then the record's.
inline constexpr std::array<std::string_view, 2> placeColumns = {"line", "column"};
inline constexpr auto scanColumns = [] {
    std::array<std::string_view, placeColumns.size() + model::recordColumns.size()> columns{};
    std::copy(placeColumns.begin(), placeColumns.end(), columns.begin());
    std::copy(model::recordColumns.begin(), model::recordColumns.end(), columns.begin() + placeColumns.size());
    return columns;
}();
void appendScanHeader(std::string& out, Format format);
void appendScanRecord(std::string& out, Format format, std::uint64_t line, std::uint64_t column, const model::DateRecord& record);

}  // namespace nurukata::rows
