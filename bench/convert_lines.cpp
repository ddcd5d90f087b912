// The converter's benchmark input and its I/O baseline (bench/run times both):
//   convert_lines make N   writes N mixed lines: every form the README lists, Western dates and
//                          errors, days drawn at random from the whole range (fixed seed)
//   convert_lines echo     reads lines and writes each back, through the converter's own engine
//                          on one thread, so that the converter's cost over it is the conversion

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "data/kijun.h"
#include "data/rules.h"
#include "model/day.h"
#include "model/reigns.h"

#include "engine.h"
#include "lines.h"
#include "output.h"

namespace {

using nurukata::model::DayInfo;
using nurukata::model::Era;

std::string arabic(int n) { return std::to_string(n); }

// Preconditions: n is in [1, 99].
std::string kanji(int n, bool old = false) {
    constexpr const char* digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string out;
    const int tens = n / 10;
    if (old && (tens == 2 || tens == 3)) {
        out += tens == 2 ? "廿" : "卅";
    } else {
        if (tens > 1) out += digits[tens];
        if (tens > 0) out += "十";
    }
    out += digits[n % 10];
    return out;
}

std::string fullWidth(int n) {
    std::string out;
    for (char c : std::to_string(n)) {
        out += "\xEF\xBC";  // U+FF10 .. U+FF19
        out += static_cast<char>(0x90 + (c - '0'));
    }
    return out;
}

std::string iso(nurukata::data::CivilDate d, const char* mark = "") {
    char text[32];
    std::snprintf(text, sizeof text, "%s%04d-%02d-%02d", mark, d.year, d.month, d.day);
    return text;
}

std::string slashed(nurukata::data::CivilDate d) {
    char text[24];
    std::snprintf(text, sizeof text, "%d/%d/%d", d.year, d.month, d.day);
    return text;
}

// The era a day's year belongs to, of the main line or (in 1331..1392, at random) the southern court.
const Era* tableEraOf(int year, std::mt19937& random) {
    const Era* found = nullptr;
    for (const Era& era : nurukata::model::allEras())
        if (year >= era.first && year <= era.last && (found == nullptr || random() % 2 == 0)) found = &era;
    return found;
}

std::string japaneseLine(const DayInfo& day, const Era& era, std::mt19937& random) {
    const int y = day.year - era.first + 1;
    const std::string name(random() % 8 == 0 ? era.name : era.bareName);
    const std::string leap = day.leap ? "閏" : "";
    switch (random() % 8) {
        case 0: return name + arabic(y) + "年" + leap + arabic(day.month) + "月" + arabic(day.day) + "日";
        case 1: return name + fullWidth(y) + "年" + leap + fullWidth(day.month) + "月" + fullWidth(day.day) + "日";
        case 2: return name + (y == 1 ? "元" : kanji(y)) + "年" + leap + (day.month == 1 ? "正" : kanji(day.month)) + "月" +
                       (day.day == 1 ? "朔日" : kanji(day.day, true) + "日");
        case 3: return name + (y == 1 ? "元" : kanji(y)) + "年" + leap + kanji(day.month) + "月";
        case 4: return name + kanji(y) + "年";
        case 5: return name;
        default: return name + kanji(y) + "年" + leap + kanji(day.month) + "月" + kanji(day.day) + "日";
    }
}

std::string westernLine(const DayInfo& day, std::mt19937& random) {
    const auto& g = day.gregorian;
    switch (random() % 6) {
        case 0: return iso(g);
        case 1: return slashed(g);
        case 2: return arabic(g.year) + "年" + arabic(g.month) + "月" + arabic(g.day) + "日";
        case 3: return iso(day.julian, "J");
        case 4: return "ユリウス暦" + arabic(day.julian.year) + "年" + arabic(day.julian.month) + "月" + arabic(day.julian.day) + "日";
        default: return arabic(day.year);
    }
}

std::string errorLine(const DayInfo& day, const Era& era, std::mt19937& random) {
    switch (random() % 6) {
        case 0: return "天昭" + kanji(static_cast<int>(random() % 9 + 1)) + "年";                             // unknown era
        case 1: return std::string(era.bareName) + kanji(era.years() + 3) + "年";                            // past its end
        case 2: return std::string(era.bareName) + kanji(day.year - era.first + 1) + "年十三月一日";         // no month 13
        case 3: return arabic(10000 + static_cast<int>(random() % 100)) + "-01-01";                           // out of range
        case 4: return "date " + arabic(static_cast<int>(random() % 100000));                                 // not a date
        default: return arabic(day.gregorian.year) + "-02-30";                                                // no such day
    }
}

int make(long count) {
    std::mt19937 random(20260101);
    const long first = nurukata::model::dayInColumn(701, 1, 1)->days;  // 698..700 have no era
    const long last = nurukata::model::dayInColumn(nurukata::data::lastYear, 1, 1)->days + 300;
    std::uniform_int_distribution<long> days(first, last);
    nurukata::cli::LineWriter out(stdout);
    for (long i = 0; i < count; ++i) {
        const auto day = nurukata::model::dayOf(days(random));
        const Era* era = tableEraOf(day->year, random);
        const unsigned kind = random() % 10;  // 6 in 10 Japanese, 3 Western, 1 an error
        out.buffer() += kind < 6 ? japaneseLine(*day, *era, random) : kind < 9 ? westernLine(*day, random) : errorLine(*day, *era, random);
        out.buffer() += '\n';
        out.flushIfFull();
    }
    return out.finish() ? 0 : 1;
}

class Echo final : public nurukata::cli::LineHandler {
public:
    bool handle(const nurukata::cli::InputLine& line, std::string& out) override {
        out += line.text;
        out += '\n';
        return true;
    }
};

int echo() {
    // Reads of the writer's block size, which make the baseline a little faster than the
    // converter's smaller blocks would.
    const auto result = nurukata::cli::runLines(stdin, stdout, {}, [] { return std::make_unique<Echo>(); }, {.jobs = 1, .readBytes = nurukata::cli::blockSize});
    return result.stopped == nurukata::cli::EngineResult::Stop::no ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "make" && argc == 3) return make(std::atol(argv[2]));
    if (command == "echo" && argc == 2) return echo();
    std::fputs("usage: convert_lines make N | convert_lines echo\n", stderr);
    return 2;
}
