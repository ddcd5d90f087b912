#pragma once
// nurukata-convert: each date given, or each line of the input, converted to one record, in
// input order, whatever it holds; the whole input is always read.

#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/record.h"

#include "encoding.h"
#include "engine.h"
#include "exitstatus.h"
#include "format.h"
#include "linerecord.h"
#include "scan.h"

namespace nurukata::cli {

using rows::Format;

struct Options {
    Format format = Format::text;
    std::vector<std::string_view> dates;  // from the command line; none: read standard input
    unsigned jobs = 0;                    // threads that convert standard input; 0: one per core
    bool bom = false;                     // a byte-order mark first (CSV and TSV only)
    // --scan and --annotate: `dates` are files of running text, read as one text (standard input
    // when none is given, or for "-").
    std::optional<ScanMode> scan = std::nullopt;
    // --encoding: what each file of a text to scan is in; nothing (auto): told from its bytes.
    std::optional<files::Encoding> encoding = std::nullopt;
    // --output-encoding utf-8: --annotate writes the text in UTF-8, not in the encoding it read.
    bool outputUtf8 = false;
    bool julian = false;  // --julian: --annotate gives Japanese dates the date Europe used then
    bool eras = false;    // --eras: the table of era starts, written in place of any conversion
};

enum class Action { convert, help, version };

struct Command {
    Action action = Action::convert;
    Options options;
};

// The arguments after the program's name. Options may stand before or after the dates; "--"
// ends them, so that a date may begin with "-".
std::variant<Command, UsageError> parseArguments(std::span<const char* const> arguments);

std::string helpText();

// Writes `text` (the help, the version) to `out`; what stops it goes to `err`.
ExitStatus print(std::string_view text, std::FILE* out, std::FILE* err);

// The handler that writes each line as one line of `format`: its record, or for the text format
// its conversion sentence or message.
std::unique_ptr<LineHandler> makeRecordWriter(Format format);

// Converts every date of `options`, or every line of `in` when it has none, and writes the
// records to `out`, in input order, the same for any number of jobs; a line too long
// (rows/lines.h) is an error record of its own. With --scan or --annotate, the dates of the text of
// the files given, or of `in` (cli/scan.h). What stops the run (unreadable input, unwritable
// output, a file that cannot be opened) goes to `err`: exitFailure. With --eras, the table of eras
// (cli/eras.h).
ExitStatus convert(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace nurukata::cli
