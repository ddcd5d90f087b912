// nurukata-convert --eras: the command line, and the table in each format read back to the rows of
// model/eratable.h.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "converter.h"
#include "model/eratable.h"
#include "tests/cli/streams.h"

namespace {

using namespace nurukata::cli;
using nurukata::UsageError;
using nurukata::cli::testing::Output;
using nurukata::cli::testing::withStreams;
using nurukata::model::eraColumns;
using nurukata::model::eraFields;
using nurukata::model::eraTable;

using Args = std::vector<const char*>;

// Runs a command line as the program would, from parsing to output. A usage error never reaches
// convert: it comes back as an Output with exitFailure, nothing in out and the bare message in
// err, so a test reads both outcomes the same way. The input stream is empty.
Output runArguments(Args args) {
    const auto parsed = parseArguments(args);
    if (const auto* error = std::get_if<UsageError>(&parsed)) return {nurukata::exitFailure, "", error->message};
    // The reference points into parsed, which therefore has to outlive the convert call below.
    const Options& options = std::get<Command>(parsed).options;
    return withStreams("", [&](std::FILE* in, std::FILE* out, std::FILE* err) { return convert(options, in, out, err); });
}

// Cuts text at each end and drops it: "a\r\nb\r\n" with "\r\n" is cut at 1 and 4 and gives "a" and
// "b". Empty text gives no lines.
std::vector<std::string> lines(const std::string& text, std::string_view end = "\n") {
    std::vector<std::string> all;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = text.find(end, at);
        EXPECT_NE(next, std::string::npos) << "the output ends with a line end";
        // EXPECT_NE does not leave the loop. Without this break, npos + 1 would wrap to 0 and a
        // missing "\n" would start the text over without end.
        if (next == std::string::npos) break;
        all.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return all;
}

// A CSV line of fields none of which holds a line end: quoted fields unquoted, quotes undoubled.
std::vector<std::string> csvFields(const std::string& line) {
    // Starts with one field because commas only separate: an empty line is one empty field, and a
    // comma at the end leaves an empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Has to be tested before the single quote below, which would toggle twice and lose the
        // character. In "a""b",c the pair at 2 and 3 adds one quote, giving a"b and then c.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<std::string> expectedFields(std::size_t row) {
    const auto fields = eraFields(eraTable()[row]);
    return {fields.begin(), fields.end()};
}

std::vector<std::string> columnNames() { return {eraColumns.begin(), eraColumns.end()}; }

TEST(Eras, EveryFormatHoldsEveryRow) {
    const Output tsv = runArguments({"--eras", "--format", "tsv"});
    ASSERT_EQ(tsv.status, nurukata::exitSuccess) << tsv.err;
    const auto tsvLines = lines(tsv.out);
    ASSERT_EQ(tsvLines.size(), eraTable().size() + 1);
    // Spelled out rather than taken from eraColumns, so that renaming or reordering a column fails
    // here.
    EXPECT_EQ(tsvLines[0], "era\treading\treading_latin\tcourt\tfirst_era_year\tfirst_lunar_year\tfirst_month\tfirst_leap\tfirst_day\t"
                           "first_gregorian\tfirst_julian\tlast_era_year\tlast_lunar_year\tlast_month\tlast_leap\tlast_day\t"
                           "last_gregorian\tlast_julian\tyears\tcalendar_system\tnote");

    const Output csv = runArguments({"--format=csv", "--eras"});
    ASSERT_EQ(csv.status, nurukata::exitSuccess) << csv.err;
    // Split at "\n" alone, the last field of each row would keep a carriage return.
    const auto csvLines = lines(csv.out, "\r\n");
    ASSERT_EQ(csvLines.size(), eraTable().size() + 1);
    EXPECT_EQ(csvFields(csvLines[0]), columnNames());

    const Output json = runArguments({"--eras", "--format", "json"});
    ASSERT_EQ(json.status, nurukata::exitSuccess) << json.err;
    const auto jsonLines = lines(json.out);
    // JSON and text have no header, so row i is line i here, but line i + 1 in TSV and CSV.
    ASSERT_EQ(jsonLines.size(), eraTable().size());

    const Output text = runArguments({"--eras"});
    ASSERT_EQ(text.status, nurukata::exitSuccess) << text.err;
    const auto textLines = lines(text.out);
    ASSERT_EQ(textLines.size(), eraTable().size());

    for (std::size_t i = 0; i < eraTable().size(); ++i) {
        const auto expected = expectedFields(i);
        std::vector<std::string> tsvRow;
        // The field is pushed before the test for the end, so the last one counts even when empty.
        // With no tab left, substr clamps the huge length to the rest of the line.
        for (std::size_t at = 0;;) {
            const std::size_t tab = tsvLines[i + 1].find('\t', at);
            tsvRow.push_back(tsvLines[i + 1].substr(at, tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        EXPECT_EQ(tsvRow, expected) << i;
        EXPECT_EQ(csvFields(csvLines[i + 1]), expected) << i;
        // This json type sorts its keys, so columns are looked up by name and their order is not
        // checked. The equal count together with a successful lookup of each column rules out
        // extra keys.
        const auto object = nlohmann::json::parse(jsonLines[i]);
        std::vector<std::string> keys, values;
        for (const auto& [key, value] : object.items()) {
            keys.push_back(key);
            values.push_back(value.get<std::string>());
        }
        EXPECT_EQ(keys.size(), eraColumns.size());
        for (std::size_t c = 0; c < eraColumns.size(); ++c) EXPECT_EQ(object.at(std::string(eraColumns[c])), expected[c]) << i;
        EXPECT_EQ(textLines[i], nurukata::model::eraRowText(eraTable()[i])) << i;
    }
}

TEST(Eras, ByteOrderMarkAndUsageErrors) {
    const Output withMark = runArguments({"--eras", "--format", "csv", "--bom"});
    ASSERT_EQ(withMark.status, nurukata::exitSuccess);
    // The literal is split because the e of era is a hex digit and would be read as part of \xBF.
    EXPECT_TRUE(withMark.out.starts_with("\xEF\xBB\xBF" "era,reading,"));
    const struct {
        Args args;
        std::string_view says;
    } rows[] = {
        {{"--eras", "天正"}, "--eras takes no dates"},
        {{"天正", "--eras"}, "--eras takes no dates"},
        {{"--eras", "--scan"}, "--eras cannot be given with --scan or --annotate"},
        {{"--annotate", "--eras"}, "--eras cannot be given with --scan or --annotate"},
        {{"--eras", "--bom"}, "--bom is for --format csv or tsv"},
        {{"--eras", "--julian"}, "--julian is an option of --annotate"},
    };
    for (const auto& row : rows) {
        const Output result = runArguments(row.args);
        EXPECT_EQ(result.status, nurukata::exitFailure) << row.says;
        EXPECT_EQ(result.err, row.says);
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
