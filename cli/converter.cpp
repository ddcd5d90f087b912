#include "cli/converter.h"

#include <cstring>

#include "cli/lines.h"
#include "model/query.h"

namespace nurukata::cli {

namespace {

// The message for a line that is not UTF-8; the core reads only UTF-8.
constexpr std::string_view malformedMessage = "UTF-8 として読めないバイトを含む行です";

// Writes one input in `format`, its record made in `record`; returns whether it converted.
bool write(LineWriter& output, Format format, std::string_view input, model::DateRecord& record) {
    if (format == Format::text) {
        const Conversion conversion = conversionText(input);
        output.buffer() += conversion.text;
        output.buffer() += '\n';
        return conversion.converted;
    }
    recordOf(input, record);
    appendRecord(output.buffer(), format, record);
    return record.status != "error";
}

void report(std::FILE* err, const char* what, int error) {
    std::fprintf(err, "nurukata-convert: %s: %s\n", what, std::strerror(error));
}

}  // namespace

std::variant<Command, UsageError> parseArguments(std::span<const char* const> arguments) {
    Command command;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            command.options.dates.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            command.action = Action::help;
        } else if (arg == "--version") {
            command.action = Action::version;
        } else if (arg == "--bom") {
            command.options.bom = true;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            std::string_view name;
            if (arg == "--format") {
                if (i + 1 == arguments.size()) return UsageError{"--format needs a value: text, tsv, csv or json"};
                name = arguments[++i];
            } else {
                name = arg.substr(std::string_view("--format=").size());
            }
            const auto format = formatNamed(name);
            if (!format) return UsageError{"unknown format '" + std::string(name) + "': text, tsv, csv or json"};
            command.options.format = *format;
        } else {
            return UsageError{"unknown option '" + std::string(arg) + "'"};
        }
    }
    // A byte-order mark is for a spreadsheet's file; JSON forbids one, and the text is for reading.
    const Format format = command.options.format;
    if (command.options.bom && command.action == Action::convert && format != Format::csv && format != Format::tsv)
        return UsageError{"--bom is for --format csv or tsv"};
    return command;
}

std::string helpText() {
    return "Usage: nurukata-convert [--format text|tsv|csv|json] [--bom] [DATE ...]\n"
           "Converts dates of the Japanese calendar (698-1872) and Western dates each to the other.\n"
           "Each DATE, or each line of standard input when none is given, gives one record, in order.\n"
           "\n"
           "  --format text   the conversion sentence, or the message (the default)\n"
           "  --format tsv    a header line, then one row of tab-separated columns per input\n"
           "  --format csv    the same as comma-separated values (RFC 4180)\n"
           "  --format json   one JSON object per line (JSON Lines)\n"
           "  --bom           begin a CSV or TSV with a byte-order mark, for Excel\n"
           "  --help          show this and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "Columns: input, status (day, year or error), japanese, year_name, cycle_year, cycle_day,\n"
           "gregorian, julian, jdn, weekday, calendar_system, note, era, era_year, lunar_year, month,\n"
           "leap (0 or 1), day.\n"
           "Dates: 天正十年六月二日, 天正10年6月2日, 天正十年, 天正, 1582-07-01, 1582/7/1, J1582-06-21, 1582.\n"
           "Exit status: 0 when every input converted, 1 when some were errors (all records are still\n"
           "written), 2 for a usage error or when the input cannot be read or the output written.\n"
           "See nurukata-convert(1).\n";
}

// The core refuses every date that holds bytes it cannot read as UTF-8 (model/query.h), so only a
// refused line needs the check for them: checking every line first cost a twentieth of the
// converter's time.
Conversion conversionText(std::string_view input) {
    auto result = model::findDate(input);
    if (auto* found = std::get_if<model::Found>(&result)) return {std::move(found->description), true};
    if (!isUtf8(input)) return {std::string(malformedMessage), false};
    return {std::move(std::get<model::Message>(result).text), false};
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

int convert(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err) {
    LineWriter output(out);
    if (options.bom) output.buffer() += byteOrderMark;
    appendHeader(output.buffer(), options.format);
    bool anyError = false;
    bool writing = true;
    model::DateRecord record;  // one for all inputs, so that its strings keep their capacity
    const auto one = [&](std::string_view input) {
        anyError |= !write(output, options.format, input, record);
        writing = output.flushIfFull();
    };
    if (!options.dates.empty()) {
        for (std::string_view date : options.dates)
            if (writing) one(date);
    } else {
        LineReader lines(in);
        for (auto line = lines.next(); line && writing; line = lines.next()) one(*line);
        if (lines.failed()) {
            report(err, "cannot read the input", lines.error());
            output.finish();
            return usageError;
        }
    }
    if (!writing || !output.finish()) {
        report(err, "cannot write the output", output.error());
        return usageError;
    }
    return anyError ? someWereErrors : allConverted;
}

}  // namespace nurukata::cli
