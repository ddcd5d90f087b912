/*
 * Turns the command line into a Command or a usage error, and carries out the run that its Options
 * describe. convert picks one of four paths: the table of eras, a scan of running text, the dates
 * given as arguments, or the lines of standard input. The last two go through RecordWriter, so a
 * date gives the same record whichever way it came in. Whatever must stand before the first record
 * (byte-order mark, header) is gathered in a head that goes out once. Each path ends in an
 * ExitStatus, which keeps a date that did not convert apart from a failure to read, write or
 * allocate.
 */
#include "converter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "encodedtext.h"
#include "eras.h"
#include "lines.h"
#include "model/messages.h"
#include "output.h"

namespace nurukata::cli {

using rows::InputLine;

namespace {

// A year written with a minus sign ("-1582", which -- lets through as a DATE): a year before the
// era, out of the range as the year 0 is, though the reader would take the sign for an era's name.
bool isNegativeYear(std::string_view text) {
    // The size test comes first, so that a lone "-" is not taken for a year and an empty text
    // never has front() called on it. "-1582" passes; "-1582-07-01" does not, as its second hyphen
    // is no digit, and goes to the reader like any other text.
    return text.size() > 1 && text.front() == '-' && std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Each line as one line of the format.
class RecordWriter final : public LineHandler {
public:
    explicit RecordWriter(Format format) : format_(format) {}

    // Appends the result for one line to out and tells whether the line converted; the callers
    // gather these answers into the exit status. An error still writes its record, so outputs stay
    // matched to inputs one for one.
    bool handle(const InputLine& line, std::string& out) override {
        // An overlong line skips this test, so that it is reported for its length whatever it
        // holds.
        if (!line.tooLong && isNegativeYear(line.text)) {
            const model::Message message = model::messages::westernYearOutOfRange();
            if (format_ == Format::text) {
                out += message.text;
                out += '\n';
            } else {
                // The message is put into a record as if the reader had returned it, so this
                // refusal has the same columns as any other error.
                model::recordOfReading(line.text, message, record_);
                rows::appendRecord(out, format_, record_);
            }
            return false;
        }
        // The text format needs only the sentence or the message, so it is appended straight to
        // out and record_ is not filled at all.
        if (format_ == Format::text) {
            bool converted = false;
            // converted stays false here, which makes an overlong line count as an error.
            if (line.tooLong) rows::appendTooLongText(out);
            else converted = rows::appendConversionText(out, line.text);
            out += '\n';
            return converted;
        }
        if (line.tooLong) rows::tooLongRecord(line.text, record_);
        else rows::recordOf(line.text, record_);
        rows::appendRecord(out, format_, record_);
        // Anything but "error" counts as converted, so a bare year such as 1582, with the status
        // "year", does not turn the exit status to 1.
        return record_.status != "error";
    }

private:
    Format format_;
    model::DateRecord record_;  // one for all lines, so that its strings keep their capacity
};

// error is an errno value that the caller passes in, not errno read here, as the failure may lie
// well back, or on another stream, by the time it is reported.
void report(std::FILE* err, const char* what, int error) {
    std::fprintf(err, "nurukata-convert: %s: %s\n", what, std::strerror(error));
}

// Written without allocating, as there may be nothing left to allocate.
void outOfMemory(std::FILE* err) {
    std::fputs("nurukata-convert: out of memory: the output ends before the input does; free some memory and run it again\n", err);
}

// Arguments are few (the command line holds at most a few MiB): they are converted in order on
// this thread, each as given, an empty one too.
ExitStatus convertArguments(const Options& options, std::string_view head, std::FILE* out, std::FILE* err) {
    LineWriter output(out);
    // The head goes into the same buffer ahead of the first record, so it needs no write of its
    // own and cannot come out of order.
    output.buffer() += head;
    RecordWriter writer(options.format);
    bool all = true;
    std::uint64_t number = 1;
    for (std::string_view date : options.dates) {
        // &= does not short-circuit as && would: each date is handled and written even after an
        // earlier one has failed.
        all &= writer.handle({date, number++, false}, output.buffer());
        // A failed flush only ends the loop, since further records could not be written either;
        // finish below decides whether the run failed and has it reported.
        if (!output.flushIfFull()) break;
    }
    if (!output.finish()) {
        report(err, "cannot write the output", output.error());
        return exitFailure;
    }
    return all ? exitSuccess : exitSomeErrors;
}

// The value of option `name` when `arguments[i]` is it, given as "NAME VALUE" (the next argument,
// which `i` then passes) or "NAME=VALUE"; a UsageError when the value is missing. Nothing when
// the argument is another.
std::optional<std::variant<std::string_view, UsageError>> valueOf(std::string_view name, std::string_view what,
                                                                   std::span<const char* const> arguments, std::size_t& i) {
    const std::string_view arg = arguments[i];
    // The bounds test must come before ++i. Moving i makes the caller's loop skip the value, and
    // the next argument is taken whatever it looks like: "--jobs --help" gives "--help" as the
    // number, which is then refused.
    if (arg == name) {
        if (i + 1 == arguments.size()) return UsageError{std::string(name) + " needs a value: " + std::string(what)};
        return std::string_view(arguments[++i]);
    }
    // For "--jobs=4" the rest after the name is "=4" and the value "4". The "=" is required, so
    // "--jobs4" matches nothing here and ends as an unknown option. "--jobs=" gives an empty
    // value, left to the caller to refuse.
    if (arg.starts_with(name) && arg.substr(name.size()).starts_with('=')) return arg.substr(name.size() + 1);
    return std::nullopt;
}

// Nothing for a text that is not wholly a number from 1 to maxJobs. 0 is refused, as the runs
// below read a jobs of 0 as "not given" and choose the number themselves.
std::optional<unsigned> jobsNamed(std::string_view text) {
    unsigned jobs = 0;
    // from_chars takes no leading space or plus sign and reports overflow as an error. It stops
    // quietly at the first character that is no digit, so comparing end with the text's end is
    // what refuses "4x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > maxJobs) return std::nullopt;
    return jobs;
}

}  // namespace

// Returns the first error met from left to right. Options that exclude each other are mostly
// compared after the loop, so their order on the command line makes no difference. --help and
// --version do not stop the parsing: a bad option after them is still an error, and the later of
// the two wins.
std::variant<Command, UsageError> parseArguments(std::span<const char* const> arguments) {
    static const std::string formats = "text, tsv, csv or json";
    static const std::string encodings = "auto, utf-8, utf-16le, utf-16be, shift_jis, euc-jp or iso-2022-jp";
    static const std::string jobCounts = "a number of threads from 1 to " + std::to_string(maxJobs);
    Command command;
    bool optionsEnded = false;
    // Options alone cannot tell an option left out from one given its default value: "--annotate
    // --format text" must be refused though it changes nothing. These flags remember that the
    // option was there.
    bool formatGiven = false, encodingGiven = false, outputEncodingGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        // A lone "-" is an operand, which a scan reads as standard input. An empty argument does
        // not start with "-", so it is one too and gets its own record.
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            // One list holds the DATEs to convert and the FILEs to scan; which they are is known
            // only when the run starts. The views point into the arguments, which must outlive the
            // Options.
            command.options.dates.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            command.action = Action::help;
        } else if (arg == "--version") {
            command.action = Action::version;
        } else if (arg == "--bom") {
            command.options.bom = true;
        } else if (arg == "--scan" || arg == "--annotate") {
            const ScanMode mode = arg == "--scan" ? ScanMode::scan : ScanMode::annotate;
            // The same option twice does no harm; only a different mode is a contradiction.
            if (command.options.scan && *command.options.scan != mode) return UsageError{"--scan and --annotate cannot be given together"};
            command.options.scan = mode;
        } else if (arg == "--julian") {
            command.options.julian = true;
        } else if (arg == "--eras") {
            command.options.eras = true;
        } else if (const auto format = valueOf("--format", formats, arguments, i)) {
            // A match may hold the error of a missing value, so that is passed on before the value
            // is taken out.
            if (const auto* error = std::get_if<UsageError>(&*format)) return *error;
            const std::string_view name = std::get<std::string_view>(*format);
            const auto named = rows::formatNamed(name);
            if (!named) return UsageError{"unknown format '" + std::string(name) + "': " + formats};
            command.options.format = *named;
            formatGiven = true;
        } else if (const auto encoding = valueOf("--encoding", encodings, arguments, i)) {
            if (const auto* error = std::get_if<UsageError>(&*encoding)) return *error;
            const std::string_view name = std::get<std::string_view>(*encoding);
            const auto named = files::encodingNamed(name);
            if (!named && name != "auto")
                return UsageError{"unknown encoding '" + std::string(name) + "': " + encodings};
            // auto is let through above without naming an encoding. An empty encoding here means
            // that each file's own is to be told from its bytes.
            command.options.encoding = named;
            encodingGiven = true;
        } else if (const auto output = valueOf("--output-encoding", "utf-8", arguments, i)) {
            if (const auto* error = std::get_if<UsageError>(&*output)) return *error;
            const std::string_view name = std::get<std::string_view>(*output);
            // An unknown name gives an empty optional, which also differs from utf8, so this one
            // test refuses both unknown names and the other encodings.
            if (files::encodingNamed(name) != files::Encoding::utf8)
                return UsageError{"--output-encoding takes utf-8, not '" + std::string(name) + "': --annotate writes in the encoding it read, or in UTF-8"};
            command.options.outputUtf8 = true;
            outputEncodingGiven = true;
        } else if (const auto jobs = valueOf("--jobs", jobCounts, arguments, i)) {
            if (const auto* error = std::get_if<UsageError>(&*jobs)) return *error;
            const std::string_view text = std::get<std::string_view>(*jobs);
            const auto count = jobsNamed(text);
            if (!count) return UsageError{"invalid --jobs '" + std::string(text) + "': " + jobCounts};
            command.options.jobs = *count;
        } else {
            return UsageError{"unknown option '" + std::string(arg) + "'"};
        }
    }
    if (command.options.eras && command.options.scan) return UsageError{"--eras cannot be given with --scan or --annotate"};
    if (command.options.eras && !command.options.dates.empty()) return UsageError{"--eras takes no dates"};
    const bool annotate = command.options.scan == ScanMode::annotate;
    if (command.options.julian && !annotate) return UsageError{"--julian is an option of --annotate"};
    if (encodingGiven && !command.options.scan) return UsageError{"--encoding is an option of --scan and --annotate: dates to convert are UTF-8"};
    if (outputEncodingGiven && !annotate) return UsageError{"--output-encoding is an option of --annotate: records are UTF-8"};
    if (formatGiven && annotate) return UsageError{"--annotate writes the text back, in no --format"};
    // A byte-order mark is for a spreadsheet's file; JSON forbids one, and the text is for reading.
    const Format format = command.options.format;
    // The action is tested too, so "--help --bom" still shows the help.
    if (command.options.bom && command.action == Action::convert && format != Format::csv && format != Format::tsv)
        return UsageError{"--bom is for --format csv or tsv"};
    return command;
}

// The limit of --jobs is put in from maxJobs, which jobsNamed checks against. The names of formats
// and encodings are written out here and in parseArguments, so a new one must be added in both.
std::string helpText() {
    return "Usage: nurukata-convert [--format text|tsv|csv|json] [--bom] [--jobs N] [DATE ...]\n"
           "       nurukata-convert --scan [--format text|tsv|csv|json] [--bom] [--encoding NAME] [--jobs N] [FILE ...]\n"
           "       nurukata-convert --annotate [--julian] [--encoding NAME] [--output-encoding utf-8] [--jobs N] [FILE ...]\n"
           "       nurukata-convert --eras [--format text|tsv|csv|json] [--bom]\n"
           "Converts Japanese and Western dates each to the other: the lunisolar days of 698-1872,\n"
           "then Gregorian days to 9999-12-31. Eras are known from 大化 to 令和; a date before\n"
           "698-02-19 is refused with its era's years.\n"
           "Each DATE, or each line of standard input when none is given, gives one record, in order.\n"
           "\n"
           "  --format text   the conversion sentence, or the message (the default)\n"
           "  --format tsv    a header line, then one row of tab-separated columns per input\n"
           "  --format csv    the same as comma-separated values (RFC 4180)\n"
           "  --format json   one JSON object per line (JSON Lines)\n"
           "  --bom           begin a CSV or TSV with a byte-order mark, for Excel\n"
           "  --jobs N        convert standard input on N threads, 1 to " + std::to_string(maxJobs) + " (the default: one per\n"
           "                  core); the output is the same for any N\n"
           "  --scan          find every date in running text (the FILEs as one text, or standard\n"
           "                  input) and write one record for each, its line and column first\n"
           "  --annotate      write the text back with each date's other date after it in 〔〕\n"
           "  --julian        with --annotate: a Japanese date gets the date Europe used then\n"
           "                  (Julian up to 1582-10-04, and named: 〔ユリウス暦1582年6月21日〕)\n"
           "  --encoding NAME with --scan and --annotate: the text is in NAME, one of utf-8,\n"
           "                  utf-16le, utf-16be, shift_jis (as Windows writes it, cp932), euc-jp\n"
           "                  and iso-2022-jp; auto (the default): told from each file's bytes\n"
           "  --output-encoding utf-8\n"
           "                  with --annotate: write the text in UTF-8 (by default: in the\n"
           "                  encoding it was read in, its bytes as they were)\n"
           "  --eras          write the table of eras, 大化 to 令和 in each court's line: first and\n"
           "                  last days, years, calendar system, readings and the lists' notes\n"
           "  --help          show this and exit\n"
           "  --version       show the version and exit\n"
           "\n"
           "Columns: input, status (day, year or error), japanese, year_name, cycle_year, cycle_day,\n"
           "gregorian, julian, jdn, weekday, calendar_system, note, era, era_year, lunar_year, month,\n"
           "leap (0 or 1), day, then the day's notes: solar_term, setsu_month, junichoku, shuku,\n"
           "botsunichi (0 or 1), zassetsu, rokuyo (empty where the day has none).\n"
           "Dates: 天正十年六月二日, 天正10年6月2日, 天正十年, 天正, 1582-07-01, 1582/7/1, J1582-06-21, 1582,\n"
           "天正10年6月2日（1582年6月21日）, 文久三亥年, 天正十年立春, 昭和20年8月15日 (every form: see the manual).\n"
           "With --scan: line, column, then the same columns.\n"
           "A line longer than 1 MiB is one error record (--annotate writes it back as it is).\n"
           "Exit status: 0 when every input converted, 1 when some were errors (all records are still\n"
           "written; with --scan, when a date found was one; --annotate, which writes no records,\n"
           "exits 0 once the text is written back), 2 for a usage error, when the input cannot be\n"
           "read or the output written, or when memory runs out.\n"
           "See nurukata-convert(1).\n";
}

ExitStatus print(std::string_view text, std::FILE* out, std::FILE* err) {
    // fwrite may only fill the stream's buffer, so a full disk can show no sooner than the flush;
    // without it the run could report success for output that was lost.
    if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return exitSuccess;
    report(err, "cannot write the output", errno);
    return exitFailure;
}

// Each call makes a writer with a record_ of its own, so handlers working on different threads
// share no state.
std::unique_ptr<LineHandler> makeRecordWriter(Format format) { return std::make_unique<RecordWriter>(format); }

namespace {

// The files of a text to scan, all opened before anything is written, so that a name mistyped
// stops the run at once; standard input for "-" and when none is named.
class TextFiles {
public:
    struct File {
        std::FILE* stream;
        std::string name;  // for a message
    };
    // Stops at the first file that cannot be opened and throws nothing for it, so the caller must
    // look at failed() before using files(), which then holds only the names before the bad one.
    TextFiles(std::span<const std::string_view> names, std::FILE* in) {
        for (const std::string_view name : names) {
            if (name == "-") {
                // The caller's stream goes into files_ but not into opened_, so the destructor
                // leaves it open.
                files_.push_back({in, "standard input"});
                continue;
            }
            // fopen needs a terminating null, which a string_view does not promise, hence the
            // copy.
            const std::string path(name);
            std::FILE* stream = std::fopen(path.c_str(), "rb");
            if (stream == nullptr) {
                failed_ = File{nullptr, path};
                error_ = errno;
                return;
            }
            files_.push_back({stream, path});
            opened_.push_back(stream);
        }
        if (names.empty()) files_.push_back({in, "standard input"});
    }
    // A copy would close the same streams a second time when destroyed.
    TextFiles(const TextFiles&) = delete;
    TextFiles& operator=(const TextFiles&) = delete;
    ~TextFiles() {
        for (std::FILE* stream : opened_) std::fclose(stream);
    }

    const std::vector<File>& files() const { return files_; }
    // The file that could not be opened, and why.
    const std::optional<File>& failed() const { return failed_; }
    int error() const { return error_; }

private:
    std::vector<File> files_;
    std::vector<std::FILE*> opened_;
    std::optional<File> failed_;
    int error_ = 0;
};

// Each file's encoding, told before anything is written (as every file is opened first), so that
// a file that cannot be read as text stops the run at once.
std::optional<std::vector<std::unique_ptr<EncodedText>>> tellEncodings(const TextFiles& text, std::optional<files::Encoding> named,
                                                                        std::FILE* err) {
    // One entry for each file, in the order of files(): scanText pairs the two lists by index.
    std::vector<std::unique_ptr<EncodedText>> told;
    for (const TextFiles::File& file : text.files()) {
        EncodedText& encoded = *told.emplace_back(std::make_unique<EncodedText>(file.stream));
        switch (encoded.tell(named)) {
            case EncodedText::Told::yes: break;
            case EncodedText::Told::cannotRead: report(err, ("cannot read " + file.name).c_str(), encoded.error()); return std::nullopt;
            case EncodedText::Told::cannotTell:
                std::fprintf(err, "nurukata-convert: cannot tell the encoding of %s: name it with --encoding (utf-8, utf-16le, utf-16be, "
                                  "shift_jis, euc-jp or iso-2022-jp)\n", file.name.c_str());
                return std::nullopt;
        }
    }
    return told;
}

ExitStatus scanText(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err) {
    // text is declared before encoded and so destroyed after it: the streams stay open as long as
    // the EncodedText objects that were given them.
    const TextFiles text(options.dates, in);
    if (const auto& failed = text.failed()) {
        report(err, ("cannot read " + failed->name).c_str(), text.error());
        return exitFailure;
    }
    const auto encoded = tellEncodings(text, options.encoding, err);
    if (!encoded) return exitFailure;
    // One TextScan serves all the files, as they count as one text; it must not be made anew for
    // each.
    TextScan scan({*options.scan, options.format, options.julian ? model::Reckoning::european : model::Reckoning::gregorian});
    // 0 means that --jobs was not given. The number of cores is capped, so that a large machine
    // stays within the limit the option itself has.
    const unsigned jobs = options.jobs > 0 ? options.jobs : std::min(availableCores(), maxJobs);
    std::string head(options.bom ? rows::byteOrderMark : std::string_view());
    head += scan.head();
    bool all = true;
    for (std::size_t i = 0; i < text.files().size(); ++i) {
        const TextFiles::File& file = text.files()[i];
        EncodedText& source = *(*encoded)[i];
        // --annotate writes a text back in the encoding it read: UTF-8 as it comes from the engine,
        // any other as its own bytes with the insertions, which the engine marks.
        const bool writtenBack = options.scan == ScanMode::annotate && !options.outputUtf8 && source.encoding() != files::Encoding::utf8;
        // Made anew for each file, because each may be in another encoding, and left empty when
        // the engine's UTF-8 can go straight to out.
        std::optional<WrittenBack> back;
        if (writtenBack) back.emplace(out, source.encoding());
        std::FILE* const input = source.utf8(back ? &*back : nullptr);
        std::FILE* const output = back ? back->stream() : out;
        if (input == nullptr || output == nullptr) {
            report(err, ("cannot read " + file.name).c_str(), input == nullptr ? source.error() : errno);
            return exitFailure;
        }
        // Set for each file, not once: after a Shift_JIS file that needs the marks, a UTF-8 file
        // must have them turned off again, or they would end up in its output.
        scan.markInsertions(writtenBack);
        const EngineResult result = scan.run(input, output, head, jobs);
        // Finished before result is looked at, so that the write-back is completed on the paths
        // that return early too.
        const int unwritten = back ? back->finish() : 0;
        // The head stands before the first file's output only; without this, a CSV of three files
        // would hold its header three times.
        head.clear();
        all &= result.allHandled;
        // When the engine stopped as well, its own reason is the one reported, by the switch
        // below.
        if (unwritten != 0 && result.stopped == EngineResult::Stop::no) {
            report(err, "cannot write the output", unwritten);
            return exitFailure;
        }
        switch (result.stopped) {
            case EngineResult::Stop::input: report(err, ("cannot read " + file.name).c_str(), result.error); return exitFailure;
            case EngineResult::Stop::output: report(err, "cannot write the output", result.error); return exitFailure;
            case EngineResult::Stop::memory: outOfMemory(err); return exitFailure;
            case EngineResult::Stop::no: break;
        }
    }
    return all ? exitSuccess : exitSomeErrors;
}

ExitStatus convertOrThrow(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err) {
    // The table needs no input, so neither in nor the list of dates is touched; the mark must come
    // before its first byte.
    if (options.eras) return print((options.bom ? std::string(rows::byteOrderMark) : std::string()) + eraTableText(options.format), out, err);
    if (options.scan) return scanText(options, in, out, err);
    std::string head;
    if (options.bom) head += rows::byteOrderMark;
    rows::appendHeader(head, options.format);
    // What counts is whether any argument was given, not what it holds: a single empty one is
    // converted as a date and does not make the program wait for standard input.
    if (!options.dates.empty()) return convertArguments(options, head, out, err);
    const unsigned jobs = options.jobs > 0 ? options.jobs : std::min(availableCores(), maxJobs);
    // The engine calls the lambda for its handlers. It holds options by reference, which is sound
    // because runLines returns its result before options can go away.
    const EngineResult result = runLines(in, out, head, [&] { return makeRecordWriter(options.format); }, {.jobs = jobs});
    switch (result.stopped) {
        case EngineResult::Stop::input: report(err, "cannot read the input", result.error); return exitFailure;
        case EngineResult::Stop::output: report(err, "cannot write the output", result.error); return exitFailure;
        case EngineResult::Stop::memory: outOfMemory(err); return exitFailure;
        case EngineResult::Stop::no: break;
    }
    // Reached only when all the input was read and written, so a 1 here means that the output is
    // complete but some of its records are errors.
    return result.allHandled ? exitSuccess : exitSomeErrors;
}

}  // namespace

ExitStatus convert(const Options& options, std::FILE* in, std::FILE* out, std::FILE* err) {
    try {
        // The engine returns its own shortage of memory as Stop::memory. The catch is for
        // allocations around it, such as the head, the file list or the records of arguments.
        // Other exceptions pass through to the caller.
        return convertOrThrow(options, in, out, err);
    } catch (const std::bad_alloc&) {
        outOfMemory(err);
        return exitFailure;
    }
}

}  // namespace nurukata::cli
