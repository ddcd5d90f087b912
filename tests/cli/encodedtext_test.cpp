// --scan and --annotate on text in the encodings people have: the scan fixture in each encoding
// (with a byte-order mark or without, named or told, a file, standard input or a pipe, on one
// thread or eight) gives the UTF-8 fixture's records; --annotate writes Shift_JIS that, less its
// insertions, is the input byte for byte, or UTF-8 when asked; bytes the encoding cannot read are
// what bytes that are not UTF-8 are; a text whose encoding cannot be told gets a message; input
// and output that fail; and the usage errors of the options.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/cli/streams.h"
#include "tests/scan/insertions.h"

#include "converter.h"
#include "encoding.h"

namespace {

using namespace nurukata;
using namespace nurukata::cli;
using nurukata::cli::testing::Output;
using nurukata::cli::testing::withStreams;

std::string fixture(const std::string& name) {
    std::ifstream file(NURUKATA_SOURCE_DIR "/tests/scan/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The converter run in process on the arguments, `input` as standard input (or `in`).
Output run(const std::vector<const char*>& arguments, const std::string& input = {}, std::FILE* in = nullptr) {
    const auto parsed = parseArguments(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) return {exitFailure, {}, error->message};
    return withStreams(input, [&](std::FILE* given, std::FILE* out, std::FILE* err) {
        return convert(std::get<Command>(parsed).options, in != nullptr ? in : given, out, err);
    });
}

class EncodedText : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("nurukata-encoded-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // The converter on a pipe that gives the file, which cannot go back to the bytes read to tell
    // its encoding.
    Output throughPipe(const std::vector<const char*>& arguments, const std::string& path) {
        std::FILE* pipe = ::popen(("cat '" + path + "'").c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        const Output out = run(arguments, {}, pipe);
        ::pclose(pipe);
        return out;
    }
    std::filesystem::path folder;
};

// The fixture in each encoding gives the records of the UTF-8 fixture, however it comes.
TEST_F(EncodedText, TheFixtureInEachEncodingGivesTheSameRecords) {
    const std::string text = fixture("fixture.txt");
    const Output expected = run({"--scan", "--format", "csv"}, text);
    ASSERT_EQ(expected.status, exitSomeErrors) << "the fixture has errors";
    struct Row {
        files::Encoding encoding;
        std::string mark;
        const char* name;
    };
    const Row rows[] = {
        {files::Encoding::utf8, "\xEF\xBB\xBF", "utf-8"},   {files::Encoding::utf16le, "\xFF\xFE", "utf-16le"},
        {files::Encoding::utf16le, "", "utf-16le"},          {files::Encoding::utf16be, "\xFE\xFF", "utf-16be"},
        {files::Encoding::utf16be, "", "utf-16be"},          {files::Encoding::shiftJis, "", "shift_jis"},
        {files::Encoding::eucJp, "", "euc-jp"},              {files::Encoding::iso2022Jp, "", "iso-2022-jp"},
    };
    for (const Row& row : rows) {
        const std::string bytes = row.mark + files::encode(text, row.encoding);
        const std::string why = std::string(row.name) + (row.mark.empty() ? "" : " with a byte-order mark");
        const std::string path = write("fixture.txt", bytes);
        const Output told = run({"--scan", "--format", "csv"}, bytes);
        EXPECT_EQ(told.out, expected.out) << why << ", standard input, told";
        EXPECT_EQ(told.status, exitSomeErrors) << why;
        EXPECT_EQ(run({"--scan", "--format", "csv", "--encoding", row.name, path.c_str()}).out, expected.out) << why << ", a file, named";
        EXPECT_EQ(run({"--scan", "--format", "csv", "--jobs", "8", path.c_str()}).out, expected.out) << why << ", eight threads";
        EXPECT_EQ(throughPipe({"--scan", "--format", "csv"}, path).out, expected.out) << why << ", a pipe";
    }
}

// --annotate writes a text back in its encoding: Shift_JIS with CRLF line ends, a kanji as NEC
// wrote it (0xED40, which Windows would write 0xFA5C), a byte Shift_JIS cannot read (0xA0) and a
// month whose span needs a character Shift_JIS lacks (–). Less its insertions it is the input,
// byte for byte; decoded, it is the annotation of the text decoded; the same from a pipe and on
// eight threads; in UTF-8 when asked.
TEST_F(EncodedText, AnnotateInShiftJisIsTheInputWithItsInsertions) {
    std::string crlf;
    for (const char c : "纊の記、天正十年六月\n" + fixture("fixture.txt")) (c == '\n' ? crlf += "\r\n" : crlf += c);
    std::string input = files::encode(crlf, files::Encoding::shiftJis);
    input.replace(0, 2, "\xED\x40");
    input.insert(input.find("\r\n", input.find("\r\n") + 2), "\xA0");  // at the end of the second line
    const std::string path = write("diary.txt", input);

    const Output annotated = run({"--annotate", path.c_str()});
    EXPECT_EQ(annotated.status, exitSuccess) << annotated.err;
    EXPECT_TRUE(test::isTextWithInsertions(annotated.out, input, files::encode("〔", files::Encoding::shiftJis), files::encode("〕", files::Encoding::shiftJis)))
        << "the input's bytes with insertions";
    EXPECT_TRUE(annotated.out.starts_with("\xED\x40")) << "NEC's 纊 as it was";
    EXPECT_NE(annotated.out.find(files::encode("天正十年六月〔1582年6月30日&#x2013;7月29日〕", files::Encoding::shiftJis)), std::string::npos)
        << "– as a reference";

    const Output utf8 = run({"--annotate", "--output-encoding", "utf-8", path.c_str()});
    const files::Decoded decoded = files::decodeAll(input, files::Encoding::shiftJis);
    EXPECT_EQ(utf8.out, run({"--annotate"}, decoded.text).out) << "in UTF-8: the annotation of the text decoded";
    std::string back = files::decodeAll(annotated.out, files::Encoding::shiftJis).text;
    for (std::size_t at; (at = back.find("&#x2013;")) != std::string::npos;) back.replace(at, 8, "–");
    EXPECT_EQ(back, utf8.out) << "the same text in either encoding";

    EXPECT_EQ(throughPipe({"--annotate"}, path).out, annotated.out) << "from a pipe";
    EXPECT_EQ(run({"--annotate", "--jobs", "8", path.c_str()}).out, annotated.out) << "on eight threads";
    EXPECT_EQ(run({"--annotate", "--output-encoding", "utf-8"}, files::encode(fixture("fixture.txt"), files::Encoding::shiftJis)).out,
              fixture("annotated.txt"));
}

// A sequence the encoding cannot read is what a byte that is not UTF-8 is: one character of its
// line, which is kept, and no date runs across it.
TEST_F(EncodedText, BytesTheEncodingCannotReadAreBytesThatAreNotUtf8) {
    const auto sjis = [](const char* text) { return files::encode(text, files::Encoding::shiftJis); };
    const std::string input = "\xA0" + sjis("天正十年六月二日、天正十年") + "\xA0" + sjis("六月\n");
    const std::string asUtf8 = "\xFF天正十年六月二日、天正十年\xFF六月\n";
    const Output records = run({"--scan", "--format", "tsv", "--encoding", "shift_jis"}, input);
    EXPECT_EQ(records.out, run({"--scan", "--format", "tsv", "--encoding", "utf-8"}, asUtf8).out);
    EXPECT_NE(records.out.find("\n1\t2\t天正十年六月二日\tday"), std::string::npos) << "its column counts the byte as one character\n" << records.out;
}

// A text whose encoding cannot be told (four bytes that Shift_JIS and EUC-JP both read) is refused
// before anything is written, even after a file that could be; named, it is read.
TEST_F(EncodedText, ATextWhoseEncodingCannotBeToldGetsTheMessage) {
    const std::string first = write("first.txt", files::encode("天正十年六月二日\n", files::Encoding::shiftJis));
    const std::string unknown = write("short.txt", "\xB1\xB2\xB3\xB4\n");
    const Output out = run({"--scan", first.c_str(), unknown.c_str()});
    EXPECT_EQ(out.status, exitFailure);
    EXPECT_EQ(out.out, "");
    EXPECT_EQ(out.err, "nurukata-convert: cannot tell the encoding of " + unknown +
                           ": name it with --encoding (utf-8, utf-16le, utf-16be, shift_jis, euc-jp or iso-2022-jp)\n");
    EXPECT_EQ(run({"--annotate"}, "\xB1\xB2\xB3\xB4\n").err,
              "nurukata-convert: cannot tell the encoding of standard input: name it with --encoding (utf-8, utf-16le, utf-16be, shift_jis, "
              "euc-jp or iso-2022-jp)\n");
    const Output named = run({"--annotate", "--encoding", "euc-jp", unknown.c_str()});
    EXPECT_EQ(named.status, exitSuccess);
    EXPECT_EQ(named.out, "\xB1\xB2\xB3\xB4\n");
}

// Reading and writing that fail stop the run with status 2 and say why.
TEST_F(EncodedText, ReadingAndWritingThatFail) {
    const Output folder_ = run({"--scan", folder.c_str()});
    EXPECT_EQ(folder_.status, exitFailure);
    EXPECT_EQ(folder_.err, "nurukata-convert: cannot read " + folder.string() + ": Is a directory\n");

    const std::string path = write("diary.txt", files::encode(fixture("fixture.txt"), files::Encoding::shiftJis));
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    const auto parsed = parseArguments(std::vector<const char*>{"--annotate", path.c_str()});
    const Output unwritable = withStreams({}, [&](std::FILE* in, std::FILE*, std::FILE* err) { return convert(std::get<Command>(parsed).options, in, full, err); });
    std::fclose(full);
    EXPECT_EQ(unwritable.status, exitFailure);
    EXPECT_EQ(unwritable.err, "nurukata-convert: cannot write the output: No space left on device\n");
}

TEST(EncodedTextOptions, UsageErrors) {
    struct Row {
        std::vector<const char*> arguments;
        std::string message;
    };
    const Row rows[] = {
        {{"--scan", "--encoding", "latin1"}, "unknown encoding 'latin1': auto, utf-8, utf-16le, utf-16be, shift_jis, euc-jp or iso-2022-jp"},
        {{"--scan", "--encoding"}, "--encoding needs a value: auto, utf-8, utf-16le, utf-16be, shift_jis, euc-jp or iso-2022-jp"},
        {{"--encoding", "sjis", "天正"}, "--encoding is an option of --scan and --annotate: dates to convert are UTF-8"},
        {{"--scan", "--output-encoding", "utf-8"}, "--output-encoding is an option of --annotate: records are UTF-8"},
        {{"--annotate", "--output-encoding", "sjis"},
         "--output-encoding takes utf-8, not 'sjis': --annotate writes in the encoding it read, or in UTF-8"},
    };
    for (const Row& row : rows) {
        const auto parsed = parseArguments(row.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << row.message;
        EXPECT_EQ(std::get<UsageError>(parsed).message, row.message);
    }
    const auto parsed = parseArguments(std::vector<const char*>{"--annotate", "--encoding=CP932", "--output-encoding", "UTF8"});
    const Options& options = std::get<Command>(parsed).options;
    EXPECT_EQ(options.encoding, files::Encoding::shiftJis);
    EXPECT_TRUE(options.outputUtf8);
    EXPECT_EQ(std::get<Command>(parseArguments(std::vector<const char*>{"--scan", "--encoding", "auto"})).options.encoding, std::nullopt);
}

}  // namespace
