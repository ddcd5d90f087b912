// The converter's engine: the lines it cuts from a stream however the reads fall, a line too long
// as one line whatever its bytes, the output of any number of threads the same, byte for byte, as
// one thread's, a bounded number of blocks in flight, and no thread left after a run.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/streams.h"

#include "converter.h"
#include "engine.h"
#include "lines.h"
#include "output.h"

namespace {

using namespace nurukata;
using namespace nurukata::cli;
using namespace nurukata::rows;
using nurukata::cli::testing::Output;
using nurukata::cli::testing::withStreams;

constexpr Format allFormats[] = {Format::text, Format::tsv, Format::csv, Format::json};

// A line as a handler was given it.
struct Seen {
    std::string text;
    std::uint64_t number;
    bool tooLong;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.number << (seen.tooLong ? " (too long) " : " ") << seen.text.size() << " bytes: " << seen.text.substr(0, 40);
}

class Collect final : public LineHandler {
public:
    explicit Collect(std::vector<Seen>& seen) : seen_(seen) {}
    bool handle(const InputLine& line, std::string&) override {
        seen_.push_back({std::string(line.text), line.number, line.tooLong});
        return true;
    }

private:
    std::vector<Seen>& seen_;
};

// The lines of `text` as the engine gives them, on one thread, reading `readBytes` at a time.
std::vector<Seen> seenIn(const std::string& text, std::size_t readBytes) {
    std::vector<Seen> seen;
    const Output result = withStreams(text, [&](std::FILE* in, std::FILE* out, std::FILE*) {
        return static_cast<int>(runLines(in, out, {}, [&] { return std::make_unique<Collect>(seen); }, {.jobs = 1, .readBytes = readBytes}).stopped);
    });
    EXPECT_EQ(result.status, static_cast<int>(EngineResult::Stop::no));
    return seen;
}

// The lines of a text held whole, as the window cuts its text: the one splitter and the one rule for
// lines too long, with the converter's choice of the lines it converts.
std::vector<Seen> seenWhole(const std::string& text) {
    std::vector<Seen> seen;
    LineSplitter lines(text);
    for (Line line; lines.next(line);) {
        if (isTooLong(line.text)) seen.push_back({std::string(shownOfTooLong(line.text)), line.number, true});
        else if (!isBlank(line.text)) seen.push_back({std::string(line.text), line.number, false});
    }
    return seen;
}

std::vector<std::string> linesOf(const std::string& text, std::size_t readBytes = inputBlockBytes) {
    std::vector<std::string> lines;
    for (const Seen& seen : seenIn(text, readBytes)) lines.push_back(seen.text);
    return lines;
}

// Reads of one byte and of a few put the end of a read everywhere: inside a CRLF, a byte-order
// mark, a multi-byte character.
constexpr std::size_t someReadSizes[] = {1, 2, 3, 5, 64, inputBlockBytes, blockSize};

TEST(EngineLines, AsEditorsAndSpreadsheetsWriteThem) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
        const char* why;
    } rows[] = {
        {"", {}, "nothing"},
        {"天正\n1582\n", {"天正", "1582"}, "plain lines"},
        {"天正\n1582", {"天正", "1582"}, "the last line without a line end"},
        {"天正\r\n1582\r\n", {"天正", "1582"}, "CRLF"},
        {"天正\r\n1582\r", {"天正", "1582"}, "CRLF, the last one cut after its CR"},
        {"\xEF\xBB\xBF天正\n", {"天正"}, "a byte-order mark"},
        {"\xEF\xBB\xBF", {}, "a byte-order mark alone"},
        {"\xEF\xBB", {"\xEF\xBB"}, "the start of one, which is no mark"},
        {"\xEF\xBB\xBF\r\n天正", {"天正"}, "a byte-order mark on a blank first line"},
        {"天正\n\xEF\xBB\xBF" "1582\n", {"天正", "\xEF\xBB\xBF" "1582"}, "only the stream's first bytes can be a mark"},
        {"\n\r\n \n\t\n\u3000\n天正\n\n", {"天正"}, "blank lines of every kind"},
        {" 天正 \n", {" 天正 "}, "spaces around a date are the reader's business"},
        {"天\r正\n", {"天\r正"}, "a carriage return inside a line stays"},
        {"a\r\r\n", {"a\r"}, "only one carriage return belongs to the line end"},
    };
    for (const auto& row : rows) {
        for (std::size_t readBytes : someReadSizes) EXPECT_EQ(linesOf(row.text, readBytes), row.lines) << row.why << ", reads of " << readBytes;
        // A text held whole has no byte-order mark left: its decoder took it.
        if (!row.text.starts_with(byteOrderMark)) {
            EXPECT_EQ(seenWhole(row.text), seenIn(row.text, inputBlockBytes)) << row.why << ", held whole";
        }
    }
}

// A handler is told each line's place, blank lines counted, so that what it writes can point back
// to the input.
TEST(EngineLines, EachLineKnowsItsPlace) {
    std::string text = "\xEF\xBB\xBF" "a\n\n b\r\n \r\nc";
    std::vector<Seen> expected = {{"a", 1, false}, {" b", 3, false}, {"c", 5, false}};
    for (int i = 0; i < 3000; ++i) {  // over many blocks
        text += i % 2 ? "\n" : "\n\n";
        expected.push_back({std::to_string(i), expected.back().number + (i % 2 ? 1 : 2), false});
        text += std::to_string(i);
    }
    for (std::size_t readBytes : someReadSizes) EXPECT_EQ(seenIn(text, readBytes), expected) << "reads of " << readBytes;
}

TEST(EngineLines, AcrossReadBlocks) {
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 40000; ++i) {
        expected.push_back("天正" + std::to_string(i % 19 + 1) + "年" + std::string(static_cast<std::size_t>(i % 7), 'x'));
        text += expected.back() + (i % 3 == 0 ? "\r\n" : "\n");
    }
    expected.push_back(std::string(300000, 'y'));  // a line longer than several blocks
    text += expected.back();
    EXPECT_EQ(linesOf(text), expected);
}

// A line longer than the limit is one line, whatever its bytes, with or without a line end: its
// beginning, cut where a character ends, and marked too long; the lines after it are read as ever.
TEST(EngineLines, ALineTooLongIsOneLineOfItsBeginning) {
    std::string kanji;
    while (kanji.size() < 3 * maxLineBytes) kanji += "天";
    const std::string shownKanji = kanji.substr(0, tooLongShownBytes / 3 * 3);  // 天 is three bytes
    const std::string exact(maxLineBytes, 'x');
    const std::string shownX(tooLongShownBytes, 'x');
    const std::string spaces(maxLineBytes, ' ');
    const std::string continuation(2 * maxLineBytes, '\x80');
    std::string fiveByteForms;  // each one ill-formed sequence of five bytes, which the cut keeps whole
    while (fiveByteForms.size() < maxLineBytes + 10) fiveByteForms += "\xF8\x88\x80\x80\x80";
    const struct {
        std::string text;
        std::vector<Seen> lines;
        const char* why;
    } rows[] = {
        {kanji + "\n1582\n", {{shownKanji, 1, true}, {"1582", 2, false}}, "cut where a character ends"},
        {"1582\n" + kanji, {{"1582", 1, false}, {shownKanji, 2, true}}, "the last line, without a line end"},
        {exact + "\n" + exact + "y\n天正", {{exact, 1, false}, {shownX, 2, true}, {"天正", 3, false}}, "the limit, and one byte past it"},
        {exact + "\r\n" + exact + "y\r\n", {{exact, 1, false}, {shownX, 2, true}}, "the carriage return of CRLF is no part of the line"},
        {exact + "\r", {{exact, 1, false}}, "nor at the input's end"},
        {"1582-07-01" + spaces + "garbage\n", {{("1582-07-01" + spaces).substr(0, tooLongShownBytes), 1, true}}, "a date, then spaces past the limit"},
        {continuation + "1600\n1600\n", {{continuation.substr(0, tooLongShownBytes), 1, true}, {"1600", 2, false}}, "bytes that continue a character, alone"},
        {spaces + spaces + "\n天正", {{spaces.substr(0, tooLongShownBytes), 1, true}, {"天正", 2, false}}, "blank, but too long"},
        {fiveByteForms + "\n", {{fiveByteForms.substr(0, tooLongShownBytes / 5 * 5), 1, true}}, "ill-formed sequences are not cut either"},
    };
    for (const auto& row : rows) {
        for (std::size_t readBytes : {std::size_t{7}, inputBlockBytes, blockSize})
            EXPECT_EQ(seenIn(row.text, readBytes), row.lines) << row.why << ", reads of " << readBytes;
        EXPECT_EQ(seenWhole(row.text), row.lines) << row.why << ", held whole";
    }
}

// However short the lines, a block holds a bounded number of them, so that its output stays small;
// the blocks together hold every line, in order.
TEST(EngineLines, ABlockHoldsABoundedNumberOfLines) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += i % 2 ? "x\n" : "\n";
    std::FILE* in = fmemopen(text.data(), text.size(), "r");
    BlockReader reader(in, inputBlockBytes);
    InputBlock block;
    std::string read;
    std::uint64_t nextLine = 1;
    while (reader.next(block)) {
        const auto lines = static_cast<std::uint64_t>(std::count(block.bytes.begin(), block.bytes.end(), '\n'));
        EXPECT_LE(lines, maxBlockLines);
        EXPECT_EQ(block.firstLine, nextLine);
        nextLine += lines;
        read += block.bytes;
    }
    std::fclose(in);
    EXPECT_EQ(read, text);
}

// --- the converter's output -----------------------------------------------------------------

// What the converter writes for `input`, its lines found by splitting it whole: what the engine
// must write, whatever its blocks and threads.
std::string splitAndConverted(std::string_view input, Format format) {
    std::string out;
    appendHeader(out, format);
    const auto writer = makeRecordWriter(format);
    if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
    for (std::uint64_t number = 1; !input.empty(); ++number) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > maxLineBytes) writer->handle({wholeCharacters(line, tooLongShownBytes), number, true}, out);
        else if (!isBlank(line)) writer->handle({line, number, false}, out);
    }
    return out;
}

// The converter's records of `input`, through the engine with `options`; the status is 1 when
// some were errors, -1 when the run stopped.
Output converted(const std::string& input, Format format, EngineOptions options) {
    std::string head;
    appendHeader(head, format);
    return withStreams(input, [&](std::FILE* in, std::FILE* out, std::FILE*) {
        const EngineResult result = runLines(in, out, head, [&] { return makeRecordWriter(format); }, options);
        return result.stopped != EngineResult::Stop::no ? -1 : result.allHandled ? 0 : 1;
    });
}

// Dates of many forms, errors, bytes that are not UTF-8, blank lines, a byte-order mark, LF and
// CRLF line ends in turn, and no line end after the last.
std::string mixedInput(int lines) {
    const char* forms[] = {
        "天正十年六月二日", "天正10年6月2日", "1582-07-01", "J1582-06-21", "元弘三年五月廿二日", "天正", "1582", "garbage",
        "天正二十一年",     "\xFF\xFE天正",   "",           "  ",          "1873-01-01",         "安政七年三月三日", "天正,\"十年", "a\tb\\c",
        "\xC0\xB1\xC0\xB5", "\u3000",         "弘仁十一年閏正月三十日", "延暦九年三月一日", "1600/10/21", "慶長五年九月十五日", "天\r正",
    };
    std::string text = "\xEF\xBB\xBF";
    for (int i = 0; i < lines; ++i) {
        text += forms[static_cast<std::size_t>(i) % std::size(forms)];
        if (i % 5 == 0) text += std::to_string(i);
        if (i + 1 < lines) text += i % 2 ? "\r\n" : "\n";
    }
    return text;
}

// The engine's blocks end where a read ended, less the line it cut: reads of every size up to a
// few lines put the blocks' boundaries everywhere, inside a CRLF among them.
TEST(EngineOutput, AnyNumberOfThreadsWritesWhatASplitOfTheWholeInputGives) {
    const std::string input = mixedInput(120);
    std::vector<std::size_t> readSizes;
    for (std::size_t n = 1; n <= 40; ++n) readSizes.push_back(n);
    readSizes.insert(readSizes.end(), {97, 1000, inputBlockBytes});
    for (Format format : allFormats) {
        const std::string expected = splitAndConverted(input, format);
        for (unsigned jobs : {1u, 2u, 8u})
            for (std::size_t readBytes : readSizes) {
                const Output result = converted(input, format, {.jobs = jobs, .readBytes = readBytes});
                EXPECT_EQ(result.status, 1) << "some lines are errors";
                ASSERT_EQ(result.out, expected) << "format " << static_cast<int>(format) << ", " << jobs << " jobs, reads of " << readBytes;
            }
    }
}

// Many blocks, lines too long among them (one ending in CRLF, one the input's last, without a line
// end), through the converter as the program runs it: --jobs 8 writes what --jobs 1 writes.
TEST(EngineOutput, EightJobsWriteWhatOneJobWritesByteForByte) {
    std::string input = mixedInput(6000);
    input += "\r\n" + std::string(maxLineBytes + 5, '1') + "\r\n" + mixedInput(3000) + "\n" + std::string(maxLineBytes, ' ') + "天";
    for (Format format : allFormats) {
        const auto run = [&](unsigned jobs) {
            return withStreams(input, [&](std::FILE* in, std::FILE* out, std::FILE* err) { return convert({format, {}, jobs}, in, out, err); });
        };
        const Output one = run(1), eight = run(8);
        EXPECT_EQ(one.status, exitSomeErrors);
        EXPECT_EQ(eight.status, exitSomeErrors);
        EXPECT_TRUE(one.out == eight.out) << "format " << static_cast<int>(format);  // not printed: megabytes
        EXPECT_TRUE(one.out == splitAndConverted(input, format)) << "format " << static_cast<int>(format);
    }
}

// Every line the converter writes as JSON parses, with nlohmann-json, into the values that the TSV
// row of the same line holds.
TEST(EngineOutput, EveryJsonLineParsesIntoTheTsvRowsFields) {
    const std::string input = mixedInput(2000) + "\n\x01\x1F\x7F\n" + std::string(maxLineBytes + 1, '"');
    const Output json = converted(input, Format::json, {.jobs = 4});
    const Output tsv = converted(input, Format::tsv, {.jobs = 4});
    const auto unescapeTsv = [](std::string_view field) {
        std::string text;
        for (std::size_t i = 0; i < field.size(); ++i) {
            if (field[i] != '\\' || i + 1 == field.size()) {
                text += field[i];
                continue;
            }
            const char c = field[++i];
            text += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        }
        return text;
    };
    std::size_t rows = 0;
    std::string_view jsonRest = json.out, tsvRest = tsv.out;
    tsvRest.remove_prefix(tsvRest.find('\n') + 1);  // the header
    while (!jsonRest.empty()) {
        const std::string_view jsonLine = jsonRest.substr(0, jsonRest.find('\n'));
        const std::string_view tsvLine = tsvRest.substr(0, tsvRest.find('\n'));
        jsonRest.remove_prefix(jsonLine.size() + 1);
        tsvRest.remove_prefix(tsvLine.size() + 1);
        const auto object = nlohmann::ordered_json::parse(jsonLine);
        ASSERT_EQ(object.size(), nurukata::model::recordColumns.size()) << jsonLine.substr(0, 80);
        std::size_t column = 0;
        std::string_view fields = tsvLine;
        for (const auto& [key, value] : object.items()) {
            const std::string_view field = fields.substr(0, fields.find('\t'));
            fields.remove_prefix(std::min(fields.size(), field.size() + 1));
            EXPECT_EQ(key, nurukata::model::recordColumns[column++]);
            EXPECT_EQ(value.get<std::string>(), unescapeTsv(field)) << key << " of row " << rows;
        }
        ++rows;
    }
    EXPECT_TRUE(tsvRest.empty()) << "as many rows as lines";
    EXPECT_GT(rows, 1000u);
}

// The faults that hostile input found: a line longer than 1 MiB was read as its first MiB, cut, so
// that a date before spaces converted, bytes that continue a character gave no record at all, and
// a first MiB of spaces no output. Each such line is one error record now, whatever its bytes.
TEST(EngineOutput, ALineTooLongIsOneErrorRecordWhateverItHolds) {
    const std::string spaces(maxLineBytes, ' ');
    const struct {
        std::string line;
        std::string shown;  // the input column: the line's beginning as characters
        const char* why;
    } rows[] = {
        {"1582-07-01" + spaces + "garbage", ("1582-07-01" + spaces).substr(0, tooLongShownBytes), "a date before the spaces"},
        {std::string(2 * maxLineBytes, '\x80') + "1600", [] {
             std::string shown;
             for (std::size_t i = 0; i < tooLongShownBytes; ++i) shown += "\uFFFD";
             return shown;
         }(),
         "bytes that continue a character: each one U+FFFD"},
        {spaces + "1600", spaces.substr(0, tooLongShownBytes), "a first MiB of spaces"},
    };
    for (const auto& row : rows) {
        for (unsigned jobs : {1u, 8u}) {
            const auto run = [&](Format format) {
                return withStreams(row.line + "\n1600\n", [&](std::FILE* in, std::FILE* out, std::FILE* err) { return convert({format, {}, jobs}, in, out, err); });
            };
            const Output text = run(Format::text);
            EXPECT_EQ(text.status, exitSomeErrors) << row.why;
            EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "1 MiB を超える行です") << row.why;
            EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 2) << row.why;
            const Output json = run(Format::json);
            EXPECT_EQ(json.status, exitSomeErrors) << row.why;
            const auto record = nlohmann::json::parse(json.out.substr(0, json.out.find('\n')));
            EXPECT_EQ(record["status"], "error") << row.why;
            EXPECT_EQ(record["note"], "1 MiB を超える行です") << row.why;
            EXPECT_TRUE(record["input"] == row.shown) << row.why;
            EXPECT_EQ(nlohmann::json::parse(json.out.substr(json.out.find('\n') + 1))["status"], "year") << "the line after it: " << row.why;
        }
    }
}

// --- threads --------------------------------------------------------------------------------

std::size_t threadsOfThisProcess() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// Copies each line and counts them, from all threads at once.
class CountLines final : public LineHandler {
public:
    explicit CountLines(std::atomic<std::uint64_t>& handled) : handled_(handled) {}
    bool handle(const InputLine& line, std::string& out) override {
        ++handled_;
        out += line.text;
        out += '\n';
        return true;
    }

private:
    std::atomic<std::uint64_t>& handled_;
};

// An output that takes its time, or fails after some writes, and notes how far the workers ran
// ahead of it: the lines handled but not yet written, at each write.
struct Sink {
    const std::atomic<std::uint64_t>* handled;
    std::uint64_t written = 0;  // lines
    std::uint64_t mostAhead = 0;
    int writesBeforeFailing = -1;  // -1: never fails
    std::string bytes;

    static ssize_t write(void* cookie, const char* data, std::size_t size) {
        auto& sink = *static_cast<Sink*>(cookie);
        if (sink.writesBeforeFailing == 0) {
            errno = EPIPE;
            return -1;
        }
        if (sink.writesBeforeFailing > 0) --sink.writesBeforeFailing;
        sink.mostAhead = std::max(sink.mostAhead, *sink.handled - sink.written);
        sink.written += static_cast<std::uint64_t>(std::count(data, data + size, '\n'));
        sink.bytes.append(data, size);
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        return static_cast<ssize_t>(size);
    }
};

struct SinkRun {
    EngineResult result;
    std::uint64_t handled;
};

SinkRun runInto(Sink& sink, std::string input, EngineOptions options) {
    std::atomic<std::uint64_t> handled = 0;
    sink.handled = &handled;
    std::FILE* out = fopencookie(&sink, "w", {nullptr, &Sink::write, nullptr, nullptr});
    std::setvbuf(out, nullptr, _IONBF, 0);  // each block's write reaches the sink as it is
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    const EngineResult result = runLines(in, out, {}, [&] { return std::make_unique<CountLines>(handled); }, options);
    std::fclose(in);
    std::fclose(out);
    return {result, handled};
}

// Eight-byte lines read 64 bytes at a time: blocks of eight lines. However slowly the output
// takes them, the blocks in flight stay within the budget of memory, at any number of threads:
// each holds at least its 64 bytes of input.
TEST(EngineThreads, BlocksInFlightStayWithinTheBudget) {
    std::string input;
    for (int i = 0; i < 20000; ++i) input += std::to_string(1000000 + i) + "\n";
    constexpr std::size_t budget = 4096;
    for (unsigned jobs : {1u, 4u, 16u}) {
        Sink sink;
        const SinkRun run = runInto(sink, input, {.jobs = jobs, .readBytes = 64, .memoryBudget = budget});
        EXPECT_EQ(run.result.stopped, EngineResult::Stop::no);
        EXPECT_EQ(sink.bytes, input);
        EXPECT_LE(sink.mostAhead, (budget / 64 + 1) * 8) << jobs << " threads";
    }
}

// A handler that finds no memory ends the run, on the thread it runs on, whichever it is: the
// run says so, and no thread is left.
TEST(EngineThreads, NoMemoryEndsTheRun) {
    class Starved final : public LineHandler {
    public:
        bool handle(const InputLine& line, std::string& out) override {
            if (line.number == 5000) throw std::bad_alloc();
            out += line.text;
            return true;
        }
    };
    std::string input;
    for (int i = 0; i < 20000; ++i) input += std::to_string(1000000 + i) + "\n";
    const std::size_t before = threadsOfThisProcess();
    for (unsigned jobs : {1u, 8u}) {
        const Output result = withStreams(input, [&](std::FILE* in, std::FILE* out, std::FILE*) {
            return static_cast<int>(runLines(in, out, {}, [] { return std::make_unique<Starved>(); }, {.jobs = jobs, .readBytes = 100}).stopped);
        });
        EXPECT_EQ(result.status, static_cast<int>(EngineResult::Stop::memory)) << jobs << " threads";
        EXPECT_LT(result.out.size(), input.size());
        EXPECT_EQ(threadsOfThisProcess(), before);
    }
}

// A closed output ends the run at the write that failed: the workers stop after the block in
// hand, the rest of the input is not read, and no thread is left.
TEST(EngineThreads, AFailedWriteEndsTheRunAndEveryThread) {
    std::string input;
    for (int i = 0; i < 200000; ++i) input += std::to_string(1000000 + i) + "\n";
    const std::size_t before = threadsOfThisProcess();
    Sink sink;
    sink.writesBeforeFailing = 10;
    // A budget that holds a few dozen blocks: what is read ahead of the failed write is within it.
    const SinkRun run = runInto(sink, input, {.jobs = 8, .readBytes = 64, .memoryBudget = 4096});
    EXPECT_EQ(run.result.stopped, EngineResult::Stop::output);
    EXPECT_EQ(run.result.error, EPIPE);
    EXPECT_LT(run.handled, 200000u / 10) << "the input after the failure was not converted";
    EXPECT_EQ(threadsOfThisProcess(), before);
}

TEST(EngineThreads, NoThreadOutlivesARunHoweverItEnds) {
    const std::size_t before = threadsOfThisProcess();
    const std::string input = mixedInput(3000);
    EXPECT_EQ(converted(input, Format::tsv, {.jobs = 8, .readBytes = 100}).status, 1);
    EXPECT_EQ(threadsOfThisProcess(), before) << "after a whole run";

    std::FILE* directory = std::fopen("/", "r");  // opens, but reading fails (EISDIR)
    ASSERT_NE(directory, nullptr);
    const Output unreadable = withStreams("", [&](std::FILE*, std::FILE* out, std::FILE* err) { return convert({Format::tsv, {}, 8}, directory, out, err); });
    std::fclose(directory);
    EXPECT_EQ(unreadable.status, exitFailure);
    EXPECT_EQ(unreadable.err, "nurukata-convert: cannot read the input: Is a directory\n");
    EXPECT_EQ(threadsOfThisProcess(), before) << "after an unreadable input";

    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    const Output unwritable = withStreams(input, [&](std::FILE* in, std::FILE*, std::FILE* err) { return convert({Format::tsv, {}, 8}, in, full, err); });
    std::fclose(full);
    EXPECT_EQ(unwritable.status, exitFailure);
    EXPECT_EQ(unwritable.err, "nurukata-convert: cannot write the output: No space left on device\n");
    EXPECT_EQ(threadsOfThisProcess(), before) << "after an unwritable output";
}

}  // namespace
