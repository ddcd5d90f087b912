#include "eras.h"

#include <span>
#include <string_view>

#include "model/eratable.h"

namespace nurukata::cli {

namespace {

using rows::Format;

// One row as the records' rows are written (rows/format.h): fields apart by a tab or a comma, each
// escaped or quoted as its format says, CSV's lines ending with CRLF.
template <typename Field>
void appendRow(std::string& out, Format format, std::span<const Field> fields) {
    const bool csv = format == Format::csv;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += csv ? ',' : '\t';
        if (csv) rows::appendCsvField(out, fields[i]);
        else rows::appendTsvField(out, fields[i]);
    }
    out += csv ? "\r\n" : "\n";
}

void appendJsonRow(std::string& out, std::span<const std::string> fields) {
    out += '{';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += model::eraColumns[i];
        out += "\":\"";
        rows::appendJsonEscaped(out, fields[i]);
        out += '"';
    }
    out += "}\n";
}

}  // namespace

std::string eraTableText(Format format) {
    std::string out;
    if (format == Format::tsv || format == Format::csv) appendRow<std::string_view>(out, format, model::eraColumns);
    for (const model::EraRow& row : model::eraTable()) {
        if (format == Format::text) {
            out += model::eraRowText(row);
            out += '\n';
            continue;
        }
        const auto fields = model::eraFields(row);
        if (format == Format::json) appendJsonRow(out, fields);
        else appendRow<std::string>(out, format, fields);
    }
    return out;
}

}  // namespace nurukata::cli
