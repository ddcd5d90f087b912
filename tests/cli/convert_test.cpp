// The converter in process: how fields are written in each format, which input lines count,
// how malformed UTF-8 is caught, the command line, and what a run writes and returns.
// Column contents are checked only by facts that hold whatever the conversion texts say: the
// Western dates, Julian Day Numbers and weekdays of known days, and the statuses.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/calendarsystems.h"
#include "data/kijun.h"
#include "model/era.h"
#include "model/query.h"
#include "model/record.h"
#include "tests/cli/streams.h"
#include "tests/readme_forms.h"

#include "converter.h"
#include "format.h"
#include "lines.h"

namespace {

using namespace nurukata;
using namespace nurukata::cli;
using namespace nurukata::rows;
using nurukata::cli::testing::Output;
using nurukata::cli::testing::withStreams;
using nurukata::model::DateRecord;
using nurukata::model::recordColumns;

using Texts = std::array<std::string, recordColumns.size()>;

std::size_t column(std::string_view name) {
    for (std::size_t i = 0; i < recordColumns.size(); ++i)
        if (recordColumns[i] == name) return i;
    ADD_FAILURE() << name;
    return 0;
}

// A record whose fields are these texts, in the order of the columns.
DateRecord recordOfTexts(const Texts& t) {
    return {t[0],  t[1],  t[2],  t[3],  t[4],  t[5],  t[6],  t[7],  t[8],  t[9],  t[10], t[11], t[12],
            t[13], t[14], t[15], t[16], t[17], t[18], t[19], t[20], t[21], t[22], t[23], t[24]};
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

// A run of the converter on `input` (standard input) and `dates` (arguments).
Output run(Format format, const std::string& input, std::vector<std::string_view> dates = {}) {
    return withStreams(input, [&](std::FILE* in, std::FILE* out, std::FILE* err) { return convert({format, std::move(dates)}, in, out, err); });
}

// The records of a TSV run, each as its twelve fields (escapes left as written).
std::vector<std::vector<std::string>> tsvRows(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    auto lines = split(out, '\n');
    EXPECT_EQ(lines.back(), "") << "the output ends with a line end";
    lines.pop_back();
    EXPECT_EQ(split(lines.at(0), '\t'), std::vector<std::string>(recordColumns.begin(), recordColumns.end()));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        rows.push_back(split(lines[i], '\t'));
        EXPECT_EQ(rows.back().size(), recordColumns.size()) << lines[i];
    }
    return rows;
}

// --- formats --------------------------------------------------------------------------------

TEST(ConvertFormat, TsvFieldsCannotBreakARow) {
    const struct {
        std::string field, written;
    } rows[] = {
        {"天正十年六月二日", "天正十年六月二日"},
        {"", ""},
        {"a\tb", "a\\tb"},
        {"a\nb", "a\\nb"},
        {"a\r\n", "a\\r\\n"},
        {"C:\\dates", "C:\\\\dates"},  // so that an escape can be told from a backslash typed
        {"a,\"b\"", "a,\"b\""},      // commas and quotes mean nothing in TSV
    };
    for (const auto& row : rows) {
        std::string out;
        appendTsvField(out, row.field);
        EXPECT_EQ(out, row.written) << row.field;
    }
}

TEST(ConvertFormat, CsvQuotesAsRfc4180Says) {
    const struct {
        std::string field, written;
    } rows[] = {
        {"1582-07-01", "1582-07-01"},
        {"", ""},
        {"天正、十年", "天正、十年"},  // the ideographic comma is no separator
        {"a,b", "\"a,b\""},
        {"say \"天正\"", "\"say \"\"天正\"\"\""},
        {"a\nb", "\"a\nb\""},
        {"a\rb", "\"a\rb\""},
        {"a\tb", "a\tb"},
    };
    for (const auto& row : rows) {
        std::string out;
        appendCsvField(out, row.field);
        EXPECT_EQ(out, row.written) << row.field;
    }
}

TEST(ConvertFormat, JsonEscapesAsRfc8259Says) {
    const struct {
        std::string field, written;
        const char* why;
    } rows[] = {
        {"", "", "nothing"},
        {"天正十年六月二日", "天正十年六月二日", "UTF-8 passes through"},
        {"\xF0\x9F\x93\x85 \u2028", "\xF0\x9F\x93\x85 \u2028", "so do four-byte sequences and the line separator"},
        {"say \"天正\"", "say \\\"天正\\\"", "the quote"},
        {"C:\\dates", "C:\\\\dates", "the backslash"},
        {"/", "/", "the solidus may stand as it is"},
        {"\b\f\n\r\t", "\\b\\f\\n\\r\\t", "the control characters that have a short escape"},
        {std::string("a\0b", 3), "a\\u0000b", "the zero byte"},
        {"\x01\x1F", "\\u0001\\u001f", "the others, as nlohmann-json writes them"},
        {"\x7F", "\x7F", "DEL is no control character to JSON"},
        {" ", " ", "the space is the first character that needs nothing"},
    };
    for (const auto& row : rows) {
        std::string out = "before";
        appendJsonEscaped(out, row.field);
        EXPECT_EQ(out, "before" + row.written) << row.why;
        EXPECT_EQ(nlohmann::json::parse("\"" + row.written + "\"").get<std::string>(), row.field) << row.why;
    }
}

// Fields are searched sixteen bytes at a time, the last block overlapping the one before it and
// a short field read with some of its bytes twice: a special must be found wherever it stands, in
// a field of any length, and a zero byte, which JSON escapes, as well.
TEST(ConvertFormat, ASpecialIsFoundAtEveryPlaceOfAFieldOfAnyLength) {
    for (std::size_t length = 1; length <= 50; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            const auto where = [&] { return "length " + std::to_string(length) + ", at " + std::to_string(at); };
            std::string field(length, 'x');
            field[at] = '\\';
            std::string tsv;
            appendTsvField(tsv, field);
            EXPECT_EQ(tsv, field.substr(0, at) + "\\\\" + field.substr(at + 1)) << where();
            field[at] = '"';
            std::string csv;
            appendCsvField(csv, field);
            EXPECT_EQ(csv, "\"" + field.substr(0, at) + "\"\"" + field.substr(at + 1) + "\"") << where();
            for (const auto& [special, escaped] : {std::pair{'\0', "\\u0000"}, {'\x1F', "\\u001f"}, {'"', "\\\""}}) {
                field[at] = special;
                std::string json;
                appendJsonEscaped(json, field);
                EXPECT_EQ(json, field.substr(0, at) + escaped + field.substr(at + 1)) << where();
            }
        }
    }
}

TEST(ConvertFormat, AMessageWithACommaAndAQuoteStaysOneCsvField) {
    DateRecord record;
    record.input = "天正,\"十年";
    record.status = "error";
    record.note = "読み取れません: 「,\"十年」";
    std::string out;
    appendRecord(out, Format::csv, record);
    EXPECT_EQ(out, "\"天正,\"\"十年\",error,,,,,,,,,,\"読み取れません: 「,\"\"十年」\"" + std::string(recordColumns.size() - 12, ',') + "\r\n");
}

// A row without a special is written in one piece, a row with one field by field: either way the
// row is its fields, each written as a field alone, between separators, after what was there;
// empty fields and a zero byte in a field (the separators' stand-in) among them. Only the input and
// the note can hold a special (the next test shows that no other field does).
TEST(ConvertFormat, ARowIsItsFieldsEachWrittenAlone) {
    for (const std::size_t special : {column("input"), column("note"), recordColumns.size()}) {  // the last: none
        std::array<std::string, recordColumns.size()> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = i % 3 == 1 ? "" : "天正" + std::string(i, 'x');
        texts[0] += std::string_view("a\0b", 3);
        if (special < texts.size()) texts[special] += "\t,\"\n";
        const DateRecord record = recordOfTexts(texts);
        std::string tsvFields = "before\n", csvFields = "before\r\n";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) tsvFields += '\t', csvFields += ',';
            appendTsvField(tsvFields, texts[i]);
            appendCsvField(csvFields, texts[i]);
        }
        std::string tsv = "before\n", csv = "before\r\n";
        appendRecord(tsv, Format::tsv, record);
        appendRecord(csv, Format::csv, record);
        EXPECT_EQ(tsv, tsvFields + "\n") << "special in column " << special;
        EXPECT_EQ(csv, csvFields + "\r\n") << "special in column " << special;
    }
}

// The rows search only the input and the note for the bytes a format escapes: every other field
// is a text of the program's tables, or digits. Every day's record of the lunisolar years, the
// Gregorian years' first days after them, and every year and era asked for alone, hold none
// elsewhere.
TEST(ConvertFormat, OnlyTheInputAndTheNoteCanHoldAByteThatAFormatEscapes) {
    const auto special = [](std::string_view field) {
        return std::any_of(field.begin(), field.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == '"' || c == ',' || c == 0x7F;
        });
    };
    std::size_t checked = 0;
    const auto check = [&](const DateRecord& record) {
        const auto fields = record.fields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (i != column("input") && i != column("note") && special(fields[i])) ADD_FAILURE() << recordColumns[i] << ": " << fields[i];
        ++checked;
    };
    for (int year = nurukata::data::firstYear; year <= nurukata::data::lastYear; ++year) {
        for (const DateRecord& record : nurukata::model::yearRecords(year)) check(record);
        check(nurukata::model::convertRecord(std::to_string(year)));
    }
    for (int year = nurukata::data::lastYear + 1; year <= nurukata::data::lastGregorianYear; year += 7) {
        check(nurukata::model::convertRecord(std::to_string(year) + "-01-01"));
        check(nurukata::model::convertRecord(std::to_string(year)));
    }
    for (const nurukata::model::EraSpan& era : nurukata::model::eraSpans()) check(nurukata::model::convertRecord(era.name));
    EXPECT_GT(checked, 400000u);
}

// A short field is copied into its row by moves of a fixed size that overlap: every length from
// empty to past a block, in every column, comes out whole, its bytes in their places.
TEST(ConvertFormat, FieldsOfEveryShortLengthComeOutWhole) {
    constexpr std::size_t longest = 17;
    for (std::size_t shift = 0; shift <= longest; ++shift) {
        std::array<std::string, recordColumns.size()> texts;
        std::string expected;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::size_t length = (shift + i) % (longest + 1);
            for (std::size_t k = 0; k < length; ++k) texts[i] += static_cast<char>('a' + k);
            expected += (i > 0 ? "\t" : "") + texts[i];
        }
        const DateRecord record = recordOfTexts(texts);
        std::string out = "before\n";
        appendRecord(out, Format::tsv, record);
        EXPECT_EQ(out, "before\n" + expected + "\n") << "lengths from " << shift;
    }
}

TEST(ConvertFormat, HeadersNameTheColumnsInOrder) {
    std::string tsv, csv, json;
    appendHeader(tsv, Format::tsv);
    appendHeader(csv, Format::csv);
    appendHeader(json, Format::json);
    EXPECT_EQ(tsv, "input\tstatus\tjapanese\tyear_name\tcycle_year\tcycle_day\tgregorian\tjulian\tjdn\tweekday\tcalendar_system\tnote\t"
                   "era\tera_year\tlunar_year\tmonth\tleap\tday\t"
                   "solar_term\tsetsu_month\tjunichoku\tshuku\tbotsunichi\tzassetsu\trokuyo\n");
    EXPECT_EQ(csv, "input,status,japanese,year_name,cycle_year,cycle_day,gregorian,julian,jdn,weekday,calendar_system,note,"
                   "era,era_year,lunar_year,month,leap,day,"
                   "solar_term,setsu_month,junichoku,shuku,botsunichi,zassetsu,rokuyo\r\n");
    EXPECT_EQ(json, "") << "JSON Lines has no header";
}

// A JSON line built here from the column names and each field escaped alone.
std::string jsonLineOfFields(const std::array<std::string, recordColumns.size()>& texts) {
    std::string line = "{";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        line += (i > 0 ? ",\"" : "\"") + std::string(recordColumns[i]) + "\":\"";
        appendJsonEscaped(line, texts[i]);
        line += "\"";
    }
    return line + "}\n";
}

// A JSON line without a byte to escape is written in one piece into its length, known before; a
// line with one field by field: either way the line is its keys and its fields, each escaped
// alone, after what was there; fields of every short length among them.
TEST(ConvertFormat, AJsonLineIsItsKeysAndItsFieldsEachEscapedAlone) {
    for (const std::size_t special : {column("input"), column("note"), recordColumns.size()}) {  // the last: none
        for (std::size_t shift = 0; shift < 18; ++shift) {
            std::array<std::string, recordColumns.size()> texts;
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t k = 0; k < (shift + i) % 18; ++k) texts[i] += static_cast<char>('a' + k);
            if (special < texts.size()) texts[special] += "\"\x01\\";
            const DateRecord record = recordOfTexts(texts);
            std::string out = "before\n";
            appendRecord(out, Format::json, record);
            EXPECT_EQ(out, "before\n" + jsonLineOfFields(texts)) << "special in column " << special << ", lengths from " << shift;
        }
    }
}

TEST(ConvertFormat, AJsonLineParsesBackToTheRecord) {
    DateRecord record;
    record.input = "a\"b\\c\td\n\x01 天正";  // what JSON must escape, and text it need not
    record.status = "error";
    record.note = "「」";
    std::string out;
    appendRecord(out, Format::json, record);
    ASSERT_TRUE(out.ends_with('\n'));
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line";
    const auto parsed = nlohmann::ordered_json::parse(out);
    ASSERT_EQ(parsed.size(), recordColumns.size());
    std::size_t i = 0;
    for (const auto& [key, value] : parsed.items()) {
        EXPECT_EQ(key, recordColumns[i]);
        EXPECT_EQ(value.get<std::string>(), record.fields()[i]) << key;
        ++i;
    }
}

// --- input ----------------------------------------------------------------------------------

TEST(ConvertInput, Utf8IsCheckedStrictly) {
    const struct {
        std::string text;
        bool valid;
        const char* why;
    } rows[] = {
        {"", true, ""},
        {"1582-07-01", true, "ASCII"},
        {"天正(ﾃﾝｼｮｳ)", true, "three-byte sequences"},
        {"\xF0\x9F\x93\x85", true, "a four-byte sequence"},
        {"\xF4\x8F\xBF\xBF", true, "U+10FFFF, the last code point"},
        {"\xEF\xBB\xBF", true, "U+FEFF"},
        {"\xFF", false, "a byte no sequence begins with"},
        {"\x80", false, "a continuation byte alone"},
        {"\xE5\xA4", false, "a sequence cut short"},
        {"天\xE6\xAD", false, "cut short at the end"},
        {"\xC0\xAF", false, "an overlong '/'"},
        {"\xE0\x80\xAF", false, "an overlong three-byte form"},
        {"\xF0\x80\x80\xAF", false, "an overlong four-byte form"},
        {"\xED\xA0\x80", false, "a surrogate"},
        {"\xF4\x90\x80\x80", false, "above U+10FFFF"},
        {"\xE5\x41\xA4", false, "a continuation byte missing"},
        {"12345678\xFF", false, "after eight ASCII bytes, which are skipped as one word"},
        {"1234567\xFF", false, "before a whole word"},
        {"1234567890123456\xE5\xA4", false, "cut short after two words"},
        {"12345678天正", true, "after a word"},
    };
    for (const auto& row : rows) EXPECT_EQ(isUtf8(row.text), row.valid) << row.why;
}

// One U+FFFD for each ill-formed sequence, as the core's decoder reads it: a sequence cut short
// is one, and so is an overlong form.
TEST(ConvertInput, MalformedBytesAreShownAsReplacementCharacters) {
    EXPECT_EQ(replaceMalformed("天\xFF正"), "天\uFFFD正");
    EXPECT_EQ(replaceMalformed("\xE5\xA4"), "\uFFFD");
    EXPECT_EQ(replaceMalformed("\xC0\xB1\xC0\xB5\xC0\xB8\xC0\xB2"), "\uFFFD\uFFFD\uFFFD\uFFFD");  // "1582", overlong
    EXPECT_EQ(replaceMalformed("天正\uFFFD"), "天正\uFFFD");
}

// The window quotes what it could not read in its message (「����」); the converter's record shows
// the same characters in its input column.
TEST(ConvertInput, TheWindowAndTheConverterShowBadBytesAlike) {
    const std::string rows[] = {
        "\xC0\xB1\xC0\xB5\xC0\xB8\xC0\xB2", "\xFF\xFE", "\xE5\xA4", "天\xE6\xAD正", "\xF8\x88\x80\x80\x80", "\xED\xA0\x80x", "\x80\x80\x80",
    };
    for (const std::string& bytes : rows) {
        const auto window = nurukata::model::findDate(bytes);
        ASSERT_TRUE(std::holds_alternative<nurukata::model::Message>(window)) << bytes;
        const std::string& message = std::get<nurukata::model::Message>(window).text;
        const std::size_t open = message.find("「") + std::string_view("「").size();
        const std::string shown = message.substr(open, message.rfind("」") - open);
        EXPECT_EQ(recordOf(bytes).input, shown) << message;
    }
}

// The text format's line is the window's conversion, written straight into the output: the same
// text for every form the README lists, for years and eras asked for alone (as Western years, era
// years and eras, before and after 1872, in both courts), with a remark on the era written, and
// for the messages.
TEST(ConvertText, EachLineIsTheWindowsConversion) {
    std::vector<std::string> inputs = nurukata::test::readmeForms(NURUKATA_SOURCE_DIR "/README.md");
    for (const char* input : {"1582", "1900", "9999", "天正十年", "天正", "明治", "昭和", "令和元年", "元弘", "正慶二年", "元弘三年",
                              "万延元年三月三日", "安政七年三月三日", "正慶2年5月22日（北朝）・元弘3年5月22日（南朝）", "明治五年十二月三日",
                              "1873-01-01", "天昭三年", "date 1", "天正十年十三月一日", "10000-01-01", "", "\xFF"})
        inputs.emplace_back(input);
    for (const nurukata::model::EraSpan& era : nurukata::model::eraSpans()) inputs.emplace_back(era.name);
    ASSERT_GT(inputs.size(), 250u);
    for (const std::string& input : inputs) {
        const auto window = nurukata::model::findDate(input);
        const Conversion text = conversionText(input);
        if (const auto* found = std::get_if<nurukata::model::Found>(&window)) {
            EXPECT_TRUE(text.converted) << input;
            EXPECT_EQ(text.text, found->description) << input;
        } else {
            EXPECT_FALSE(text.converted) << input;
            const std::string expected = isUtf8(input) ? std::get<nurukata::model::Message>(window).text : conversionText("\xFF").text;
            EXPECT_EQ(text.text, expected) << input;
        }
    }
}

// --- command line ---------------------------------------------------------------------------

TEST(ConvertArguments, OptionsAndDates) {
    using Args = std::vector<const char*>;
    using Dates = std::vector<std::string_view>;
    const struct {
        Args args;
        Action action;
        Format format;
        Dates dates;
        unsigned jobs = 0;
        bool bom = false;
    } rows[] = {
        {{}, Action::convert, Format::text, {}},
        {{"天正"}, Action::convert, Format::text, {"天正"}},
        {{"--format", "csv", "天正", "1582"}, Action::convert, Format::csv, {"天正", "1582"}},
        {{"--format=json"}, Action::convert, Format::json, {}},
        {{"天正", "--format", "tsv"}, Action::convert, Format::tsv, {"天正"}},
        {{"--format", "tsv", "--format", "text"}, Action::convert, Format::text, {}},
        {{"--", "--format", "-1"}, Action::convert, Format::text, {"--format", "-1"}},
        {{"-"}, Action::convert, Format::text, {"-"}},
        {{""}, Action::convert, Format::text, {""}},
        {{"--help"}, Action::help, Format::text, {}},
        {{"-h", "天正"}, Action::help, Format::text, {"天正"}},
        {{"--version"}, Action::version, Format::text, {}},
        {{"--jobs", "1"}, Action::convert, Format::text, {}, 1},
        {{"--jobs=64", "--format", "csv"}, Action::convert, Format::csv, {}, 64},
        {{"天正", "--jobs", "8", "--jobs", "3"}, Action::convert, Format::text, {"天正"}, 3},
        {{"--jobs", "08"}, Action::convert, Format::text, {}, 8},
        {{"--", "--jobs", "2"}, Action::convert, Format::text, {"--jobs", "2"}},
        {{"--bom", "--format", "csv"}, Action::convert, Format::csv, {}, 0, true},
        {{"--format=tsv", "天正", "--bom"}, Action::convert, Format::tsv, {"天正"}, 0, true},
        {{"--bom", "--help"}, Action::help, Format::text, {}, 0, true},
    };
    for (const auto& row : rows) {
        const auto parsed = parseArguments(row.args);
        ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << row.args.size();
        const Command& command = std::get<Command>(parsed);
        EXPECT_EQ(command.action, row.action);
        EXPECT_EQ(command.options.format, row.format);
        EXPECT_EQ(command.options.dates, row.dates);
        EXPECT_EQ(command.options.jobs, row.jobs);
        EXPECT_EQ(command.options.bom, row.bom);
    }
}

// Each usage error names the argument that is wrong: the first, however many dates stand around it.
TEST(ConvertArguments, UsageErrors) {
    using Args = std::vector<const char*>;
    const struct {
        Args args;
        const char* named;
        bool last = false;  // a value missing: only at the end of the arguments
    } rows[] = {
        {{"--format"}, "--format", true}, {{"天正", "--format"}, "--format", true}, {{"--jobs"}, "--jobs", true},
        {{"--format", "xml"}, "'xml'"},   {{"--format="}, "''"},                   {{"--format=TSV"}, "'TSV'"},
        {{"-f", "csv"}, "'-f'"},          {{"--bogus"}, "'--bogus'"},              {{"-x"}, "'-x'"},
        {{"--jobs", "0"}, "'0'"},         {{"--jobs=65"}, "'65'"},                 {{"--jobs", "-1"}, "'-1'"},
        {{"--jobs", "2x"}, "'2x'"},       {{"--jobs="}, "''"},                     {{"--jobs", "99999999999"}, "'99999999999'"},
        {{"--jobs3"}, "'--jobs3'"},       {{"--formats=csv"}, "'--formats=csv'"},
        // a byte-order mark is for CSV and TSV
        {{"--bom"}, "--bom", true},       {{"--bom", "--format", "json"}, "--bom", true},
    };
    for (const auto& row : rows) {
        Args args(100000, "1582");  // a long command line, as a script might give
        if (row.last) {
            args.insert(args.end(), row.args.begin(), row.args.end());
        } else {
            args.insert(args.begin() + 5000, row.args.begin(), row.args.end());
            args.insert(args.end() - 10, "--second-bad-option");
        }
        const auto parsed = parseArguments(args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << row.named;
        const std::string& message = std::get<UsageError>(parsed).message;
        EXPECT_NE(message.find(row.named), std::string::npos) << message;
        EXPECT_EQ(message.find("second-bad-option"), std::string::npos) << message;
        EXPECT_LT(message.size(), 100u) << message;
    }
}

TEST(ConvertArguments, HelpAndVersionToAFullOutputEndWithStatusTwoAndSaySo) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    const Output result = withStreams("", [&](std::FILE*, std::FILE*, std::FILE* err) { return print(helpText(), full, err); });
    std::fclose(full);
    EXPECT_EQ(result.status, exitFailure);
    EXPECT_EQ(result.err, "nurukata-convert: cannot write the output: No space left on device\n");
    EXPECT_EQ(withStreams("", [&](std::FILE*, std::FILE* out, std::FILE* err) { return print(helpText(), out, err); }).out, helpText());
}

// --- runs -----------------------------------------------------------------------------------

TEST(ConvertRun, KnownDaysInEveryColumnThatDoesNotDependOnTheTexts) {
    const struct {
        const char* input;
        const char* status;
        const char* gregorian;
        const char* julian;
        const char* jdn;
        const char* weekday;
        const char* why;
    } rows[] = {
        {"天正十年六月二日", "day", "1582-07-01", "1582-06-21", "2299055", "木", "本能寺, kanji numerals"},
        {"天正10年6月2日", "day", "1582-07-01", "1582-06-21", "2299055", "木", "the same in Arabic numerals"},
        {"J1582-06-21", "day", "1582-07-01", "1582-06-21", "2299055", "木", "the same as a Julian date"},
        {"元弘三年五月廿二日", "day", "1333-07-12", "1333-07-04", "2208121", "日", "in 1331-1392, by the southern court's era"},
        {"1873-01-01", "day", "1873-01-01", "1872-12-20", "2405160", "水", "Japan's first Gregorian day"},
        {"天正十年", "year", "1582-02-03", "1582-01-24", "2298907", "水", "a year alone: its first day"},
        {"1582", "year", "1582-02-03", "1582-01-24", "2298907", "水", "a Western year: the lunisolar year beginning in it"},
        {"天正", "year", "1573-02-13", "1573-02-03", "2295630", "火", "an era alone: its first day"},
        {"昭和20年8月15日", "day", "1945-08-15", "1945-08-02", "2431683", "水", "after the lunisolar years, by its era"},
        {"1912-07-30", "day", "1912-07-30", "1912-07-17", "2419614", "火", "大正's first day"},
        {"9999-12-31", "day", "9999-12-31", "9999-10-19", "5373484", "金", "the last day read"},
    };
    std::string input;
    for (const auto& row : rows) input += std::string(row.input) + "\n";
    const Output result = run(Format::tsv, input);
    EXPECT_EQ(result.status, exitSuccess) << result.out;
    const auto records = tsvRows(result.out);
    ASSERT_EQ(records.size(), std::size(rows));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const auto& row = rows[i];
        EXPECT_EQ(r[column("input")], row.input);
        EXPECT_EQ(r[column("status")], row.status) << row.why;
        EXPECT_EQ(r[column("gregorian")], row.gregorian) << row.why;
        EXPECT_EQ(r[column("julian")], row.julian) << row.why;
        EXPECT_EQ(r[column("jdn")], row.jdn) << row.why;
        EXPECT_EQ(r[column("weekday")], row.weekday) << row.why;
        EXPECT_FALSE(r[column("japanese")].empty()) << row.why;
        EXPECT_FALSE(r[column("year_name")].empty()) << row.why;
        EXPECT_FALSE(r[column("cycle_year")].empty()) << row.why;
        EXPECT_FALSE(r[column("cycle_day")].empty()) << row.why;
        EXPECT_FALSE(r[column("calendar_system")].empty()) << row.why;
        // Days after the lunisolar calendar are reckoned by the Gregorian one.
        if (std::string_view(row.gregorian) >= "1873-01-01") {
            EXPECT_EQ(r[column("calendar_system")], "グレゴリオ暦") << row.why;
        }
    }
}

TEST(ConvertRun, AYearOrAnEraAloneIsItsFirstDay) {
    const struct {
        const char* alone;
        const char* firstDay;
    } rows[] = {
        {"天正十年", "天正十年正月朔日"},
        {"1582", "天正十年正月朔日"},
        {"天正", "天正元年正月朔日"},
        {"元中", "元中元年正月朔日"},  // a southern era
        {"1872", "明治五年正月朔日"},
        {"大正元年", "明治四十五年一月一日"},  // a Gregorian year, named by the era proclaimed in it
        {"1945", "昭和二十年一月一日"},
    };
    std::vector<std::string_view> dates;
    for (const auto& row : rows) dates.insert(dates.end(), {row.alone, row.firstDay});
    const auto records = tsvRows(run(Format::tsv, "", dates).out);
    ASSERT_EQ(records.size(), dates.size());
    for (std::size_t i = 0; i < records.size(); i += 2) {
        EXPECT_EQ(records[i][column("status")], "year") << dates[i];
        EXPECT_EQ(records[i + 1][column("status")], "day") << dates[i + 1];
        for (std::string_view name : {"gregorian", "julian", "jdn", "weekday", "cycle_day"})
            EXPECT_EQ(records[i][column(name)], records[i + 1][column(name)]) << dates[i] << ": " << name;
    }
}

TEST(ConvertRun, ErrorsAreRecordsAndTheRunGoesOn) {
    const std::string input = "天正十年六月二日\ngarbage\n天正二十一年\n\xFF\xFE天正\n天正三十年六月二日\n1582-07-01\n";
    const Output result = run(Format::tsv, input);
    EXPECT_EQ(result.status, exitSomeErrors);
    EXPECT_EQ(result.err, "");
    const auto records = tsvRows(result.out);
    const char* statuses[] = {"day", "error", "error", "error", "error", "day"};
    ASSERT_EQ(records.size(), std::size(statuses)) << "every line gave a record";
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i][column("status")], statuses[i]) << records[i][0];
        if (records[i][column("status")] != "error") continue;
        EXPECT_FALSE(records[i][column("note")].empty()) << "an error says why";
        for (std::string_view name : {"japanese", "gregorian", "julian", "jdn", "weekday"})
            EXPECT_EQ(records[i][column(name)], "") << records[i][0] << ": " << name;
    }
    EXPECT_EQ(records[3][column("input")], "\uFFFD\uFFFD天正") << "the malformed line, readable";
    EXPECT_EQ(records[5][column("gregorian")], "1582-07-01") << "the line after the errors";
}

// U+0000 and a U+FFFD given as its bytes are UTF-8: the reader refuses them where they stand,
// and the line is not called malformed.
TEST(ConvertRun, ANulOrAReplacementCharacterIsTheReadersToRefuse) {
    const char input[] = "15\0" "82\n1582-07-01\xEF\xBF\xBD\n";
    const Output result = run(Format::text, std::string(input, sizeof input - 1));
    EXPECT_EQ(result.status, exitSomeErrors);
    const auto lines = split(result.out, '\n');
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("読み取れません: 「\uFFFD82」", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("読み取れません: 「\uFFFD」", 0), 0u) << lines[1];
}

TEST(ConvertRun, MalformedUtf8IsAnErrorEvenWhereTheReaderWouldSkipIt) {
    // A malformed byte where a reading stands makes the line an error in every format; the reading
    // itself there converts.
    for (Format format : {Format::text, Format::tsv, Format::csv, Format::json})
        EXPECT_EQ(run(format, "天正(\xFF)\n").status, exitSomeErrors);
    EXPECT_EQ(run(Format::tsv, "天正(ﾃﾝｼｮｳ)\n").status, exitSuccess);
}

TEST(ConvertRun, MalformedBytesAnywhereInALineGiveTheMalformedRecord) {
    // The converter looks for malformed bytes only in the lines the core refuses: a line that holds
    // them must be refused wherever they stand, even where the core would read a date without them
    // or stops reading a line that is too long, and the record is then the converter's own.
    const std::string malformedNote = "UTF-8 として読めないバイトを含む行です";
    const std::string bytes[] = {"\xFF", "\x80", "\xE5\xA4", "\xC0\xB1", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"};
    for (const std::string& bad : bytes) {
        const std::string lines[] = {
            bad + "1582-07-01",                               // before a Western date
            "1582-07-01" + bad,                               // after it
            "天正" + bad + "十年",                            // inside a Japanese date
            "天正(" + bad + ")",                              // where a reading stands
            "1582-07-01" + std::string(80, ' ') + bad,        // after spaces, which the reader drops
            std::string(80, '1') + bad,                       // past what the reader reads of a line
        };
        for (const std::string& line : lines) {
            const auto records = tsvRows(run(Format::tsv, line + "\n").out);
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0][column("status")], "error") << line;
            EXPECT_EQ(records[0][column("note")], malformedNote) << line;
            EXPECT_EQ(run(Format::text, line + "\n").out, malformedNote + "\n") << line;
        }
    }
}

TEST(ConvertRun, ArgumentsAreConvertedAndStandardInputIsNotRead) {
    const Output result = run(Format::tsv, "1582-07-01\n", {"天正", "", "a\tb"});
    EXPECT_EQ(result.status, exitSomeErrors) << "an empty argument is an error record, not skipped";
    const auto records = tsvRows(result.out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0][column("input")], "天正");
    EXPECT_EQ(records[1][column("input")], "");
    EXPECT_EQ(records[1][column("status")], "error");
    EXPECT_EQ(records[2][column("input")], "a\\tb");
}

TEST(ConvertRun, EveryFormatWritesOneLinePerInput) {
    const std::string input = "天正\n\ngarbage\n1582-07-01\n\xFF\n";
    const Output text = run(Format::text, input);
    const Output tsv = run(Format::tsv, input);
    const Output csv = run(Format::csv, input);
    const Output json = run(Format::json, input);
    for (const Output* r : {&text, &tsv, &csv, &json}) EXPECT_EQ(r->status, exitSomeErrors);
    const auto textLines = split(text.out, '\n');
    ASSERT_EQ(textLines.size(), 5u) << text.out;
    EXPECT_EQ(split(csv.out, '\n').size(), 6u) << "header and four CRLF lines";
    const auto jsonLines = split(json.out, '\n');
    ASSERT_EQ(jsonLines.size(), 5u);
    const auto records = tsvRows(tsv.out);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto object = nlohmann::json::parse(jsonLines[i]);
        EXPECT_EQ(object["status"], records[i][column("status")]);
        EXPECT_EQ(object["gregorian"], records[i][column("gregorian")]);
        // An error's line in the text format is the message in the note column.
        if (records[i][column("status")] == "error") EXPECT_EQ(textLines[i], records[i][column("note")]);
        else EXPECT_FALSE(textLines[i].empty());
    }
}

// A day's notes and the remark on the era written come in the same order in every format: the
// note column is what the text format says after the day's dates and calendar system.
TEST(ConvertRun, TheNoteColumnIsTheTextsTail) {
    const std::string input = "安政七年四月一日\n延暦九年三月一日\n弘仁十一年閏正月三十日\n万延元年三月三日\n";
    const auto textLines = split(run(Format::text, input).out, '\n');
    const auto records = tsvRows(run(Format::tsv, input).out);
    ASSERT_EQ(textLines.size(), 5u) << "four lines and what follows the last line end";
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& note = records[i][column("note")];
        ASSERT_FALSE(note.empty()) << textLines[i];
        EXPECT_TRUE(textLines[i].ends_with(std::string(records[i][column("calendar_system")]) + "。" + note)) << textLines[i] << "\n" << note;
    }
}

// The records of a CSV run, as RFC 4180 reads them.
std::vector<std::vector<std::string>> csvRows(const std::string& out) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (quoted) {
            if (c != '"') rows.back().back() += c;
            else if (i + 1 < out.size() && out[i + 1] == '"') rows.back().back() += out[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    rows.pop_back();  // after the last line end
    EXPECT_EQ(rows.at(0), std::vector<std::string>(recordColumns.begin(), recordColumns.end()));
    rows.erase(rows.begin());
    return rows;
}

// The day notes' columns say the same in TSV, CSV and JSON, empty where the day has none; and
// the text format, like the status line, ends a term's day with its term and what is uncertain
// about it, which the note column also gives.
TEST(ConvertRun, TheDayNotesAreTheSameInEveryFormat) {
    const std::string input = "天正十年一月五日\n1848-02-05\n1860-02-03\n1873-01-01\n天正十年\n天正十三月\n";
    const auto tsv = tsvRows(run(Format::tsv, input).out);
    const auto csv = csvRows(run(Format::csv, input).out);
    const auto json = split(run(Format::json, input).out, '\n');
    const auto text = split(run(Format::text, input).out, '\n');
    ASSERT_EQ(tsv.size(), 6u);
    ASSERT_EQ(csv, tsv);
    for (std::size_t i = 0; i < tsv.size(); ++i) {
        const auto object = nlohmann::json::parse(json.at(i));
        for (std::size_t c = 0; c < recordColumns.size(); ++c) EXPECT_EQ(object[std::string(recordColumns[c])], tsv[i][c]) << i << " " << recordColumns[c];
    }
    EXPECT_EQ(tsv[0][column("solar_term")], "立春");
    EXPECT_EQ(tsv[0][column("note")], "立春（正月節）");
    EXPECT_TRUE(text[0].ends_with("、宣明暦。立春（正月節）")) << text[0];
    const std::string issued = "立春（正月節）（頒暦の日付による（計算上は前日の23時57分））";
    EXPECT_TRUE(tsv[1][column("note")].ends_with("。" + issued)) << "after the year's change of era: " << tsv[1][column("note")];
    EXPECT_TRUE(text[1].ends_with("。" + issued)) << text[1];
    EXPECT_EQ(tsv[2][column("zassetsu")], "冬土用17日目・節分") << "the last day of 冬土用 and 節分, one separator between them";
    EXPECT_TRUE(text[2].ends_with("（年表では万延元年）。節分")) << "the sentence names what the calendars printed on the day: " << text[2];
    EXPECT_TRUE(tsv[2][column("solar_term")].empty());
    for (std::size_t i = 3; i < 6; ++i)
        for (const char* name : {"solar_term", "setsu_month", "junichoku", "shuku", "botsunichi", "zassetsu", "rokuyo"})
            EXPECT_TRUE(tsv[i][column(name)].empty()) << tsv[i][0] << " " << name;
}

TEST(ConvertRun, AllConvertedAndNothingToConvert) {
    EXPECT_EQ(run(Format::csv, "天正\n1582-07-01\n").status, exitSuccess);
    const Output empty = run(Format::csv, "\n\n");
    EXPECT_EQ(empty.status, exitSuccess);
    EXPECT_EQ(split(empty.out, '\n').size(), 2u) << "the header alone";
    EXPECT_EQ(run(Format::json, "").out, "");
}

TEST(ConvertRun, OutputThatCannotBeWrittenEndsTheRunWithStatusTwo) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    char* errText = nullptr;
    std::size_t errSize = 0;
    std::FILE* err = open_memstream(&errText, &errSize);
    const int status = convert({Format::tsv, {"天正"}}, stdin, full, err);
    std::fclose(full);
    std::fclose(err);
    const std::string message(errText, errSize);
    std::free(errText);
    EXPECT_EQ(status, exitFailure);
    EXPECT_NE(message.find("cannot write"), std::string::npos) << message;
}

TEST(ConvertRun, InputThatCannotBeReadEndsTheRunWithStatusTwo) {
    std::FILE* directory = std::fopen("/", "r");  // opens, but reading fails (EISDIR)
    ASSERT_NE(directory, nullptr);
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    const int status = convert({Format::tsv, {}}, directory, out, err);
    std::fclose(directory);
    std::fclose(out);
    std::fclose(err);
    const std::string message(errText, errSize);
    std::free(outText);
    std::free(errText);
    EXPECT_EQ(status, exitFailure);
    EXPECT_NE(message.find("cannot read"), std::string::npos) << message;
}

}  // namespace
