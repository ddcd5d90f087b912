// nurukata-convert --scan and --annotate in process: the fixture's records and annotation, the same
// byte for byte on any number of threads however the reads cut the text into blocks (down to a
// line a block, relative dates taken across them); the text written back as it was, line ends,
// byte-order mark, blank lines, bytes that are not UTF-8 and a line too long included; several
// files as one text; the exit statuses and the usage errors.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/scan.h"
#include "tests/cli/streams.h"

#include "converter.h"
#include "format.h"
#include "lines.h"
#include "scan.h"

namespace {

using namespace nurukata;
using namespace nurukata::cli;
using namespace nurukata::rows;
using nurukata::cli::testing::Output;
using nurukata::cli::testing::withStreams;

// Runs the text scan in process on streams in memory and compares what it writes with stored
// fixtures, with records built straight from the model's scanText, and with strings spelled out in
// the tests. scanned drives TextScan itself, so a test can choose the number of threads and the
// size of the reads. run goes through parseArguments and convert, which brings in option errors,
// file names and standard input. Both return an Output holding the status and the bytes written. A
// fixture that cannot be opened reads as an empty text.
std::string fixture(const std::string& name) {
    std::ifstream file(NURUKATA_SOURCE_DIR "/tests/scan/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A scan of one stream, as --scan or --annotate runs it, with its exit status.
Output scanned(const std::string& input, ScanOptions options, unsigned jobs = 1, std::size_t readBytes = inputBlockBytes) {
    return withStreams(input, [&](std::FILE* in, std::FILE* out, std::FILE*) {
        // A new TextScan for each call: whatever date it remembers for relative dates ends with
        // that call.
        TextScan scan(options);
        const EngineResult result = scan.run(in, out, scan.head(), jobs, readBytes);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this lambda
        // has to return a status.
        EXPECT_EQ(result.stopped, EngineResult::Stop::no);
        return result.allHandled ? exitSuccess : exitSomeErrors;
    });
}

// A usage error returns before any stream is opened, with the message in err and nothing in out.
// The arguments start at the first option, without a program name. The options hold string views,
// so the strings behind the pointers must outlive the call.
Output run(const std::vector<const char*>& arguments, const std::string& input = {}) {
    const auto parsed = parseArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) return {exitFailure, {}, error->message};
    return withStreams(input, [&](std::FILE* in, std::FILE* out, std::FILE* err) { return convert(std::get<Command>(parsed).options, in, out, err); });
}

// The other options keep their defaults, so the notes come out as plain Gregorian dates such as
// 〔1582年7月1日〕, without the calendar's name that --julian adds.
constexpr ScanOptions annotate{ScanMode::annotate};
ScanOptions scanTo(Format format) { return {ScanMode::scan, format}; }

// The records of a text as the core finds them, line by line with one state, in the format: what
// the engine's blocks and threads must write.
std::string recordsOf(const std::string& text, Format format) {
    std::string out;
    appendScanHeader(out, format);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    nurukata::model::DateRecord record;
    // scanText gets the whole text at once, so no block boundary can come between a relative date
    // and the date it counts from. Its lines count from 1, hence the index found.line - 1.
    for (const auto& found : nurukata::model::scanText(text)) {
        nurukata::model::recordOfFound(lines[found.line - 1], found.date, record);
        appendScanRecord(out, format, found.line, found.date.column, record);
    }
    return out;
}

// The fixture fifty times: relative dates taken from the copy before, across every block.
std::string longText() {
    std::string text;
    for (int i = 0; i < 50; ++i) text += fixture("fixture.txt");
    return text;
}

TEST(ScanRun, TheFixturesRecordsAndAnnotation) {
    const std::string text = fixture("fixture.txt");
    const Output annotated = scanned(text, annotate);
    EXPECT_EQ(annotated.status, exitSuccess);
    EXPECT_EQ(annotated.out, fixture("annotated.txt"));
    for (const Format format : {Format::tsv, Format::csv, Format::json}) {
        const Output records = scanned(text, scanTo(format));
        // The same text gives success when annotated above: a date that cannot be converted
        // changes the status of a scan, while annotation still writes the text whole.
        EXPECT_EQ(records.status, exitSomeErrors) << "the wrong bracketed date and the two refused dates";
        EXPECT_EQ(records.out, recordsOf(text, format)) << static_cast<int>(format);
    }
    const Output sentences = scanned(text, scanTo(Format::text));
    EXPECT_TRUE(sentences.out.starts_with("1:1: 慶応三年十二月九日: 慶応3年（丁卯）12月9日（戊子）= グレゴリオ暦 1868年1月3日（金）")) << sentences.out;
    EXPECT_NE(sentences.out.find("\n2:1: 十日: 慶応3年（丁卯）12月10日（己丑）= グレゴリオ暦 1868年1月4日（土）"), std::string::npos);
    EXPECT_NE(sentences.out.find("。1行目の慶応3年12月9日から\n"), std::string::npos);
    EXPECT_NE(sentences.out.find("\n15:3: 安政八年二月十日没: 安政は7年（グレゴリオ暦 1860年4月7日）まで\n"), std::string::npos);
}

// The README's example: its diary, and what --scan (some of its columns, as `cut -f1-5,9,14`
// gives them) and --annotate write of it.
TEST(ScanRun, TheReadmesExampleIsWhatTheyWrite) {
    std::ifstream file(NURUKATA_SOURCE_DIR "/README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str();
    // Cuts the README by the exact text around each example, so changing a command line or a fence
    // there changes what is compared here.
    const auto between = [&](const std::string& after, const std::string& before) {
        const std::size_t from = text.find(after);
        EXPECT_NE(from, std::string::npos) << after;
        const std::size_t begin = from + after.size();
        return text.substr(begin, text.find(before, begin) - begin);
    };
    // The closing marker takes the block's last line end with it; "\n" puts it back so that whole
    // lines are compared.
    const std::string diary = between("```sh\ncat diary.txt\n", "\n\nnurukata-convert --scan") + "\n";
    const std::string records = between("nurukata-convert --scan --format tsv diary.txt | cut -f1-5,9,14\n", "\n\nnurukata-convert --annotate") + "\n";
    const std::string annotated = between("nurukata-convert --annotate diary.txt\n", "\n```") + "\n";
    std::istringstream rows(scanned(diary, scanTo(Format::tsv)).out);
    std::string cut;
    for (std::string row; std::getline(rows, row);) {
        // Starting with one empty field makes a row of n tabs give n + 1 fields, empty ones
        // included.
        std::vector<std::string> fields(1);
        for (const char c : row) {
            if (c == '\t') fields.emplace_back();
            else fields.back() += c;
        }
        // Columns count from 1, as in cut. The 14th is the last one wanted, so it ends the line
        // where the others end in a tab.
        for (const std::size_t column : {1, 2, 3, 4, 5, 9, 14}) cut += fields.at(column - 1) + (column == 14 ? "\n" : "\t");
    }
    EXPECT_EQ(cut, records);
    EXPECT_EQ(scanned(diary, annotate).out, annotated);
}

TEST(ScanRun, EveryNumberOfThreadsAndEveryCutOfBlocksWritesTheSame) {
    const std::string text = longText();
    for (const ScanOptions options : {scanTo(Format::tsv), scanTo(Format::json), scanTo(Format::text), annotate}) {
        const Output one = scanned(text, options);
        // Ties the single-threaded result to the core's own records; the comparisons below then
        // carry that over to the other thread counts and read sizes.
        if (options.mode == ScanMode::scan && options.format == Format::tsv) {
            EXPECT_TRUE(one.out == recordsOf(text, Format::tsv));
        }
        for (const unsigned jobs : {1u, 3u, 8u})
            for (const std::size_t readBytes : {std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{2000}}) {
                // Reads of 1 and 7 bytes also end inside a character, since a kanji takes three
                // bytes in UTF-8.
                const Output other = scanned(text, options, jobs, readBytes);
                EXPECT_EQ(other.status, one.status);
                EXPECT_TRUE(other.out == one.out) << "mode " << static_cast<int>(options.mode) << ", format " << static_cast<int>(options.format)
                                                  << ", " << jobs << " jobs, reads of " << readBytes;  // not printed: long
            }
    }
}

TEST(ScanRun, JsonLinesHoldTheTsvRowsFields) {
    const std::string text = fixture("fixture.txt");
    std::istringstream json(scanned(text, scanTo(Format::json)).out), tsv(scanned(text, scanTo(Format::tsv)).out);
    std::string header, row, object;
    // TSV begins with a header and JSON lines have none, so it is taken off before the rows are
    // paired.
    std::getline(tsv, header);
    int rows = 0;
    while (std::getline(tsv, row) && std::getline(json, object)) {
        const auto parsed = nlohmann::json::parse(object);
        std::vector<std::string> fields(1);
        for (const char c : row) {
            if (c == '\t') fields.emplace_back();
            else fields.back() += c;
        }
        // Must stop the test on failure, because the loop below uses the same index for
        // scanColumns.
        ASSERT_EQ(fields.size(), scanColumns.size()) << row;
        // get<std::string> throws on a JSON number, so this also holds the line and column fields
        // to being strings.
        for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(parsed.at(std::string(scanColumns[i])).get<std::string>(), fields[i]);
        ++rows;
    }
    // The loop ends with the shorter output; the count catches one that stopped early.
    EXPECT_EQ(rows, 18);
}

TEST(ScanRun, AnnotationWritesTheTextBackByteForByte) {
    // The dots alone reach the limit, so the dates at both ends put the line over it. Neither date
    // may get a note.
    const std::string tooLong = "天正十年六月二日" + std::string(maxLineBytes, '.') + "天正十年六月二日";
    using namespace std::string_literals;  // the NUL byte stays
    const std::string text = "\xEF\xBB\xBF天正十年六月二日\r\n\r\n   \n\xFF\xFE 元禄十五年十二月十四日\x00夜\n"s + tooLong + "\r\n翌日\n1582年7月1日";
    // 翌日 counts from 元禄15年12月14日, 30 January 1703, and so becomes 31 January: the 天正 dates in the
    // long line between them leave no trace. The last line has no line end and must not gain one.
    const std::string expected = "\xEF\xBB\xBF天正十年六月二日〔1582年7月1日〕\r\n\r\n   \n\xFF\xFE 元禄十五年十二月十四日〔1703年1月30日〕\x00夜\n"s +
                                 tooLong + "\r\n翌日〔1703年1月31日〕\n1582年7月1日〔天正10年6月2日〕";
    for (const unsigned jobs : {1u, 4u})
        for (const std::size_t readBytes : {std::size_t{5}, inputBlockBytes}) {
            const Output out = scanned(text, annotate, jobs, readBytes);
            EXPECT_EQ(out.status, exitSuccess);
            EXPECT_TRUE(out.out == expected) << jobs << " jobs, reads of " << readBytes;  // not printed: a MiB
        }
}

TEST(ScanRun, ALineTooLongIsOneErrorRecordAndNoDateIsLookedForInIt) {
    const std::string text = "天正十年六月二日\n" + std::string(maxLineBytes + 1, 'x') + "天正十年六月三日\n翌日\n";
    // Reads of 4096 bytes spread the long line over many reads, and two threads share the work.
    const Output out = scanned(text, scanTo(Format::tsv), 2, 4096);
    EXPECT_EQ(out.status, exitSomeErrors);
    std::istringstream lines(out.out);
    std::vector<std::string> rows;
    // The line, the column and the note (the 14th column).
    for (std::string row; std::getline(lines, row);) {
        // Stepping over 13 tabs leaves note at the first byte of the 14th column.
        std::size_t note = 0;
        for (int tab = 0; tab < 13; ++tab) note = row.find('\t', note) + 1;
        rows.push_back(row.substr(0, row.find('\t', row.find('\t') + 1)) + "|" + row.substr(note, row.find('\t', note) - note));
    }
    const std::vector<std::string> expected = {"line\tcolumn|note", "1\t1|", "2\t1|1 MiB を超える行です", "3\t1|1行目の天正10年6月2日から"};
    EXPECT_EQ(rows, expected);
}

// The process id in the folder's name keeps test processes running side by side apart. TearDown
// removes the folder even after a failed assertion.
class TextFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("nurukata-scan-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string write(const char* name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::filesystem::path folder;
};

TEST_F(TextFiles, SeveralFilesAreOneText) {
    const std::string first = write("first.txt", "天正十年六月二日"), second = write("second.txt", "\xEF\xBB\xBF翌日\n");
    const Output out = run({"--scan", "--format", "csv", first.c_str(), "-", second.c_str()}, "十日\n");
    EXPECT_EQ(out.status, exitSuccess) << out.err;
    const std::string header = "line,column,input,status,japanese,";
    EXPECT_TRUE(out.out.starts_with(header)) << out.out;
    EXPECT_NE(out.out.find("\r\n2,1,十日,day,天正10年6月10日,"), std::string::npos) << "standard input's line, numbered on" << out.out;
    EXPECT_NE(out.out.find("\r\n3,1,翌日,day,天正10年6月11日,"), std::string::npos) << out.out;
    const Output annotated = run({"--annotate", "--julian", first.c_str(), second.c_str()});
    // Annotation adds no line end between files: the second file, byte-order mark included,
    // follows directly on the first file's last note.
    EXPECT_EQ(annotated.out, "天正十年六月二日〔ユリウス暦1582年6月21日〕\xEF\xBB\xBF翌日〔ユリウス暦1582年6月22日〕\n");
}

TEST_F(TextFiles, AFileThatCannotBeOpenedStopsTheRunBeforeAnythingIsWritten) {
    const std::string first = write("first.txt", "天正十年六月二日\n");
    const std::string missing = (folder / "missing.txt").string();
    // The readable file comes first, so an empty output shows that the missing one was noticed
    // before even the header was written.
    const Output out = run({"--scan", first.c_str(), missing.c_str()});
    EXPECT_EQ(out.status, exitFailure);
    EXPECT_EQ(out.out, "");
    EXPECT_EQ(out.err, "nurukata-convert: cannot read " + missing + ": No such file or directory\n");
}

TEST(ScanRun, ExitStatusesAndUsageErrors) {
    EXPECT_EQ(run({"--scan"}, "天正十年六月二日、翌日\n").status, exitSuccess);
    EXPECT_EQ(run({"--scan"}, "安政八年\n").status, exitSomeErrors) << "an error record";
    EXPECT_EQ(run({"--scan"}, "何もない\n").status, exitSuccess) << "no date, no error";
    EXPECT_EQ(run({"--annotate"}, "安政八年\n").status, exitSuccess) << "the text is written whole";
    for (const std::vector<const char*>& usage : {std::vector<const char*>{"--scan", "--annotate"}, {"--julian"}, {"--scan", "--julian"},
                                                  {"--annotate", "--format", "csv"}}) {
        const Output out = run(usage);
        EXPECT_EQ(out.status, exitFailure) << usage[0];
        EXPECT_NE(out.err, "");
    }
    const auto parsed = parseArguments(std::vector<const char*>{"--annotate", "--julian", "a.txt", "-"});
    const Options& options = std::get<Command>(parsed).options;
    EXPECT_EQ(options.scan, ScanMode::annotate);
    EXPECT_TRUE(options.julian);
    // File names and "-" for standard input go into the same list as dates do, in the order given.
    EXPECT_EQ(options.dates, (std::vector<std::string_view>{"a.txt", "-"}));
}

}  // namespace
