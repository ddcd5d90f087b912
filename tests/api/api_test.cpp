// The library as another program uses it: linked alone, its own headers alone on the include
// path. What it promises is judged by nurukata-convert itself, run as a program: the records of
// every day 698..1873, the dates of a text and its annotation, the table of eras.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "nurukata/nurukata.h"

namespace {

using nurukata::CivilDate;
using nurukata::Record;
using nurukata::Status;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fixture(const std::string& name) { return fileText(std::string(NURUKATA_SOURCE_DIR) + "/tests/scan/" + name); }

// What nurukata-convert writes, given `arguments` and `input` on its standard input.
std::string converter(const std::string& arguments, const std::string& input = "") {
    char path[] = "/tmp/api_test_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    {
        std::ofstream in(path, std::ios::binary);
        in << input;
    }
    const std::string command = std::string(NURUKATA_CONVERT) + " " + arguments + " < " + path;
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    ::close(fd);
    std::remove(path);
    return out;
}

// The rows of TSV output, each field unescaped (\t \n \r \\), its header first.
std::vector<std::vector<std::string>> tsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields(1);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\t') {
                fields.emplace_back();
            } else if (line[i] == '\\' && i + 1 < line.size()) {
                const char c = line[++i];
                fields.back() += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
            } else {
                fields.back() += line[i];
            }
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::vector<std::string> columnNames() { return {nurukata::columns().begin(), nurukata::columns().end()}; }

// The converter's judgement of every day of the calendar, from its first to the last day of 1873:
// the record of each day's Gregorian date, which day() gives by its Julian Day Number and
// gregorianDay() by its date.
TEST(Library, EveryDayIsTheConvertersRecord) {
    const long first = nurukata::gregorianDay({698, 2, 19}).jdn().value();
    const long last = nurukata::gregorianDay({1873, 12, 31}).jdn().value();
    ASSERT_EQ(first, 1976049);
    std::string dates;
    for (long jdn = first; jdn <= last; ++jdn) dates += nurukata::day(jdn)["input"], dates += '\n';
    const auto rows = tsvRows(converter("--format tsv --jobs 4", dates));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(last - first + 2));
    EXPECT_EQ(rows[0], columnNames());
    for (long jdn = first; jdn <= last; ++jdn) {
        const Record record = nurukata::day(jdn);
        const auto& row = rows[static_cast<std::size_t>(jdn - first + 1)];
        ASSERT_EQ(record.fields, row) << jdn;
        ASSERT_EQ(record.status, Status::day) << jdn;
        ASSERT_EQ(record.jdn(), jdn);
        const CivilDate gregorian = record.gregorian().value();
        ASSERT_EQ(nurukata::gregorianDay(gregorian).fields, row) << jdn;
    }
}

// Dates of every kind, with facts from outside: Western dates and JDNs of known days, the
// messages of dates that do not read, and the record of a year.
TEST(Library, ConvertReadsWhatTheConverterReads) {
    const struct {
        std::string_view input;
        Status status;
        CivilDate gregorian;
        CivilDate julian;
        long jdn;
        std::string_view japanese, why;
    } cases[] = {
        {"天正十年六月二日", Status::day, {1582, 7, 1}, {1582, 6, 21}, 2299055, "天正10年6月2日", "本能寺の変"},
        {"1582-10-15", Status::day, {1582, 10, 15}, {1582, 10, 5}, 2299161, "天正10年9月19日", "the first Gregorian day"},
        {"J1582-10-04", Status::day, {1582, 10, 14}, {1582, 10, 4}, 2299160, "天正10年9月18日", "the last Julian day"},
        {"元禄十五年十二月十四日", Status::day, {1703, 1, 30}, {1703, 1, 19}, 2343097, "元禄15年12月14日", "in the next Western year"},
        {"天正", Status::year, {1573, 2, 13}, {1573, 2, 3}, 2295630, "元亀4年1月1日", "an era alone: its first year's New Year, still 元亀"},
        {"1945-08-15", Status::day, {1945, 8, 15}, {1945, 8, 2}, 2431683, "昭和20年8月15日", "after the lunisolar calendar"},
    };
    for (const auto& c : cases) {
        const Record record = nurukata::convert(c.input);
        EXPECT_EQ(record.status, c.status) << c.why;
        EXPECT_TRUE(record) << c.why;
        EXPECT_EQ(record["input"], c.input) << c.why;
        EXPECT_EQ(record.gregorian(), c.gregorian) << c.why;
        EXPECT_EQ(record.julian(), c.julian) << c.why;
        EXPECT_EQ(record.jdn(), c.jdn) << c.why;
        EXPECT_EQ(record["japanese"], c.japanese) << c.why;
        EXPECT_EQ(record.message(), "") << c.why;
        EXPECT_EQ(record.fields.size(), nurukata::columns().size()) << c.why;
    }
    const Record wrong = nurukata::convert("安政八年二月十日");
    EXPECT_FALSE(wrong);
    EXPECT_EQ(wrong.message(), "安政は7年（グレゴリオ暦 1860年4月7日）まで");
    EXPECT_EQ(wrong["status"], "error");
    EXPECT_EQ(wrong.gregorian(), std::nullopt);
    EXPECT_EQ(wrong.jdn(), std::nullopt);
    EXPECT_EQ(wrong["no such column"], "");
    // What the converter writes for lines it does not give the reader: bytes that are not UTF-8,
    // a line longer than 1 MiB.
    const Record bytes = nurukata::convert("天正\xff十年");
    EXPECT_EQ(bytes["input"], "天正\xEF\xBF\xBD十年");
    EXPECT_EQ(bytes.message(), "UTF-8 として読めないバイトを含む行です");
    const std::string longLine = "天正十年" + std::string(1 << 20, ' ');
    const Record tooLong = nurukata::convert(longLine);
    EXPECT_EQ(tooLong.message(), "1 MiB を超える行です");
    EXPECT_EQ(tooLong["input"].size(), 1024u);
    for (const std::string& input : {std::string("天正十年六月二日"), std::string("天正\xff十年"), std::string("安政八年"), longLine}) {
        const auto rows = tsvRows(converter("--format tsv", input + "\n"));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(nurukata::convert(input).fields, rows[1]) << input.substr(0, 20);
    }
}

// Many dates at once give each its own record, in order, for any number of threads: the items
// that are no line of the converter's input among them (blank, with a line end, a CR last, a
// byte-order mark first, longer than a line may be).
TEST(Library, ConvertManyIsConvertOfEach) {
    std::vector<std::string> items = {"\xEF\xBB\xBF天正十年", "天正十年六月二日", "", "  ", "天正\n十年", "天正十年\r", "天正\r十年", "安政八年",
                                      "天正\xff", std::string(1 << 20, '1') + "x", "\t", "1582"};
    for (int i = 0; i < 3000; ++i) items.push_back(std::to_string(698 + i % 1200) + "-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10));
    const std::vector<std::string_view> views(items.begin(), items.end());
    for (const unsigned jobs : {1u, 2u, 7u, 0u}) {
        const nurukata::Records records = nurukata::convertMany(views, jobs);
        ASSERT_EQ(records.size(), items.size()) << jobs;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Record one = nurukata::convert(items[i]);
            ASSERT_EQ(records[i].fields, one.fields) << jobs << ": " << i;
            ASSERT_EQ(records.status(i), one.status) << i;
            ASSERT_EQ(records.field(i, 0), one.fields[0]) << i;
        }
    }
    EXPECT_EQ(nurukata::convertMany({}, 4).size(), 0u);
    const nurukata::Records one = nurukata::convertMany(std::span(views).subspan(1, 1));
    EXPECT_EQ(one.field(0, 6), "1582-07-01");
    EXPECT_EQ(one.field(0, nurukata::columns().size()), "");
    EXPECT_EQ(one.field(1, 0), "");
}

TEST(Library, DescribeIsTheTextFormat) {
    for (std::string_view input : {"天正十年六月二日", "安政七年三月三日", "1600-10-21", "天正二十一年", "安政八年", "天正\xff"}) {
        const nurukata::Conversion conversion = nurukata::describe(input);
        EXPECT_EQ(conversion.text + "\n", converter("--", std::string(input) + "\n").substr(0, conversion.text.size() + 1)) << input;
        EXPECT_EQ(conversion.ok, nurukata::convert(input).status != Status::error) << input;
    }
    EXPECT_EQ(nurukata::describe("").text, "日付を入力してください（例: 天正十年六月二日、1582-07-01、J1582-06-21、天正）");
    EXPECT_EQ(nurukata::describe("天正十年六月二日").text,
              "天正10年（壬午）6月2日（戊子）= グレゴリオ暦 1582年7月1日（木）= ユリウス暦 1582年6月21日（JDN 2299055）、宣明暦");
}

// The days given by number or by date, at the ends of the range and outside it, with the
// reader's messages for dates that no calendar has.
TEST(Library, DaysByNumberAndByDate) {
    const struct {
        Record record;
        std::string_view input, gregorian, message, why;
    } cases[] = {
        {nurukata::day(2299161), "1582-10-15", "1582-10-15", "", "a JDN: its Gregorian date is the input"},
        {nurukata::day(1976049), "0698-02-19", "0698-02-19", "", "the calendar's first day"},
        {nurukata::day(5373484), "9999-12-31", "9999-12-31", "", "the last day read"},
        {nurukata::day(1976048), "1976048", "", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日までの日付を入力してください", "before the calendar"},
        {nurukata::day(5373485), "5373485", "", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日までの日付を入力してください", "after the last day"},
        {nurukata::julianDay({1582, 10, 4}), "J1582-10-04", "1582-10-14", "", "the last Julian day"},
        {nurukata::julianDay({1500, 2, 29}), "J1500-02-29", "1500-03-10", "", "a Julian leap day"},
        {nurukata::gregorianDay({1500, 2, 29}), "1500-02-29", "", "グレゴリオ暦の1500年2月は28日までです", "no Gregorian leap day"},
        {nurukata::gregorianDay({2020, 13, 1}), "2020-13-01", "", "月は1から12までです", "month 13"},
        {nurukata::gregorianDay({2020, 0, 1}), "2020-00-01", "", "月は1から12までです", "month 0"},
        {nurukata::gregorianDay({2020, 1, 0}), "2020-01-00", "", "日は1日からです", "day 0"},
        {nurukata::gregorianDay({2020, 1, 100}), "2020-01-100", "", "グレゴリオ暦の2020年1月は31日までです", "a day past every month's end"},
        {nurukata::gregorianDay({10000, 1, 1}), "10000-01-01", "", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日までの日付を入力してください", "a year of five digits"},
        {nurukata::julianDay({-5, 1, 1}), "J-0005-01-01", "", "グレゴリオ暦 698年2月19日（ユリウス暦 2月16日）からグレゴリオ暦 9999年12月31日までの日付を入力してください", "a year before 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record["input"], c.input) << c.why;
        EXPECT_EQ(c.record["gregorian"], c.gregorian) << c.why;
        EXPECT_EQ(c.record.message(), c.message) << c.why;
        EXPECT_EQ(c.record.fields.size(), nurukata::columns().size()) << c.why;
    }
}

// The dates of a text as --scan finds them, and where each stands in the text.
TEST(Library, ScanFindsWhatTheConverterFinds) {
    const std::string text = fixture("fixture.txt") + "\r\n" + "明治元年九月八日　" + std::string(1 << 20, 'x') + "\n文久三年";
    for (const std::string& whole : {text, "\xEF\xBB\xBF" + text}) {
        const auto found = nurukata::scan(whole);
        const auto rows = tsvRows(converter("--scan --format tsv --jobs 1", whole));
        ASSERT_EQ(found.size() + 1, rows.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            std::vector<std::string> row = {std::to_string(found[i].line), std::to_string(found[i].column)};
            row.insert(row.end(), found[i].record.fields.begin(), found[i].record.fields.end());
            EXPECT_EQ(row, rows[i + 1]) << i;
            if (found[i].record.message() != "1 MiB を超える行です") {
                EXPECT_EQ(whole.substr(found[i].offset, found[i].length), found[i].record["input"]) << i;
            }
        }
    }
    EXPECT_TRUE(nurukata::scan("").empty());
    EXPECT_TRUE(nurukata::scan("晴。").empty());
}

TEST(Library, AnnotateWritesWhatTheConverterWrites) {
    EXPECT_EQ(nurukata::annotate(fixture("fixture.txt")), fixture("annotated.txt"));
    const std::string text = "\xEF\xBB\xBF" + fixture("fixture.txt") + "\r\n\r\n天正十年六月二日\xff\r\n" + std::string(1 << 20, 'x') + "\n天正十年";
    EXPECT_EQ(nurukata::annotate(text), converter("--annotate --jobs 1", text));
    EXPECT_EQ(nurukata::annotate(text, nurukata::Reckoning::european), converter("--annotate --julian --jobs 1", text));
    EXPECT_EQ(nurukata::annotate("天正十年六月二日", nurukata::Reckoning::european), "天正十年六月二日〔ユリウス暦1582年6月21日〕");
    EXPECT_EQ(nurukata::annotate(""), "");
}

std::string numberOrEmpty(std::optional<int> n) { return n ? std::to_string(*n) : ""; }

std::string isoOrEmpty(std::optional<CivilDate> d) {
    if (!d) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d->year, d->month, d->day);
    return text;
}

// The table of eras is --eras's, row for row: its values written as --eras writes them.
TEST(Library, ErasAreTheConvertersTable) {
    const auto rows = tsvRows(converter("--eras --format tsv"));
    const auto eras = nurukata::eras();
    ASSERT_EQ(rows.size(), eras.size() + 1);
    EXPECT_EQ(rows[0], std::vector<std::string>(nurukata::eraColumns().begin(), nurukata::eraColumns().end()));
    const char* courts[] = {"main", "north", "south"};
    for (std::size_t i = 0; i < eras.size(); ++i) {
        const nurukata::Era& era = eras[i];
        std::vector<std::string> fields = {era.name, era.reading, era.readingLatin, courts[static_cast<int>(era.court)]};
        for (const auto& day : {std::optional<nurukata::EraDay>(era.first), era.last}) {
            if (!day) {
                fields.insert(fields.end(), 7, "");
                continue;
            }
            for (int n : {day->eraYear, day->lunarYear, day->month, day->leap ? 1 : 0, day->day}) fields.push_back(std::to_string(n));
            fields.push_back(isoOrEmpty(day->gregorian));
            fields.push_back(isoOrEmpty(day->julian));
        }
        fields.push_back(numberOrEmpty(era.years));
        fields.push_back(era.calendarSystem);
        fields.push_back(era.note);
        EXPECT_EQ(fields, rows[i + 1]) << i;
    }
    EXPECT_EQ(eras.front().name, "大化");
    EXPECT_EQ(eras.back().name, "令和");
    EXPECT_FALSE(eras.back().last);
}

// Every function at once on many threads gives what it gives on one.
TEST(Library, AnyThreadAtOnce) {
    const std::string text = fixture("fixture.txt");
    const std::vector<std::string> inputs = {"天正十年六月二日", "安政七年三月三日", "元弘三年五月二十二日", "天正二十一年", "Tenshō 10.6.2"};
    const auto expected = [&] {
        std::string all;
        for (const std::string& input : inputs)
            for (const std::string& field : nurukata::convert(input).fields) all += field + '\t';
        for (const auto& found : nurukata::scan(text)) all += found.record["japanese"];
        all += nurukata::annotate(text);
        all += std::to_string(nurukata::eras().size());
        all += nurukata::day(2299161)["japanese"];
        return all;
    };
    const std::string once = expected();
    std::vector<std::string> results(8);
    {
        std::vector<std::jthread> threads;
        for (std::string& result : results)
            threads.emplace_back([&] {
                for (int round = 0; round < 20; ++round) result = expected();
            });
    }
    for (const std::string& result : results) EXPECT_EQ(result, once);
}

TEST(Library, Version) { EXPECT_STREQ(nurukata::version(), NURUKATA_VERSION_STRING); }

}  // namespace
