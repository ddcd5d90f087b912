// The benchmark input of --scan and --annotate (bench/run times them beside convert_lines echo):
//   scan_text README.md BYTES   writes at least BYTES of Japanese prose, line after line, with the
//                               README's examples spread through it: each form of its table of
//                               what the finder reads, set in a sentence, and the dates that a
//                               diary gives relative to them (同月十三日, 翌日, 十三日) at the start of
//                               some lines. The prose holds numbers of counts and era names that
//                               are words (文化), as prose does. A fixed seed: the same text each run.
//   scan_text --no-dates BYTES  the same prose without a date
//   scan_text --line WORD BYTES one line of WORD again and again, at least BYTES long: the worst
//                               that running text can hold (-J, a', kanji numerals, era names)

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/readme_forms.h"

namespace {

// Sentences without a date.
constexpr const char* filler[] = {
    "この年、村では長雨が続き、田の水がなかなか引かなかった。",
    "名主は三人の百姓を連れて代官所へ出向き、年貢の減免を願い出た。",
    "文化の中心はなお京にあり、大名や商人は茶の湯と連歌を好んだ。",
    "寺の記録によれば、本堂の屋根はその後二度葺き替えられている。",
    "しばらくは目立った出来事もなく、日記には天気のことばかりが記されている。",
    "一行は峠を越えて宿場に入り、翌朝まだ暗いうちに発った。",
    "米の値はこの頃から上がり始め、十石あたりの値はやがて倍になった。",
    "古老の話では、川の流れはもとはずっと西の方にあったという。",
    "城下の町人は祭りの支度に追われ、通りには提灯が並んだ。",
    "この書状は写しであり、原本は火事で失われたと伝えられる。",
};

// Where a date stands in a sentence.
constexpr const char* settings[][2] = {
    {"この出来事は", "のことである。"},
    {"", "、使者が城に着いた。"},
    {"記録には「", "」とある。"},
    {"その日付は", "と読める。"},
};

constexpr const char* relative[] = {"同月十三日、", "翌日、", "十三日　", "同年八月、", "翌月五日、"};


int make(const char* readme, long bytes) {
    const std::vector<std::string> forms = nurukata::test::readmeForms(readme);
    if (forms.empty()) {
        std::fprintf(stderr, "scan_text: no table of forms in %s\n", readme);
        return 1;
    }
    std::mt19937 random(20261220);
    std::string text;
    long written = 0;
    while (written < bytes) {
        text.clear();
        if (random() % 3 == 0) text += relative[random() % std::size(relative)];
        for (unsigned n = 1 + random() % 3; n > 0; --n) text += filler[random() % std::size(filler)];
        const auto& setting = settings[random() % std::size(settings)];
        text += setting[0] + forms[random() % forms.size()] + setting[1];
        text += filler[random() % std::size(filler)];
        text += '\n';
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return 1;
        written += static_cast<long>(text.size());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Prose without a date: the sentences alone, as many to a line as the prose gives.
int makeWithoutDates(long bytes) {
    std::mt19937 random(20261220);
    std::string text;
    for (long written = 0; written < bytes; written += static_cast<long>(text.size())) {
        text.clear();
        for (unsigned n = 2 + random() % 4; n > 0; --n) text += filler[random() % std::size(filler)];
        text += '\n';
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) return 1;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int makeLine(std::string_view word, long bytes) {
    if (word.empty()) return 2;
    std::string line;
    while (static_cast<long>(line.size()) < bytes) line += word;
    line += '\n';
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string_view(argv[1]) == "--no-dates") return makeWithoutDates(std::atol(argv[2]));
    if (argc == 4 && std::string_view(argv[1]) == "--line") return makeLine(argv[2], std::atol(argv[3]));
    if (argc == 3) return make(argv[1], std::atol(argv[2]));
    std::fputs("usage: scan_text README.md BYTES | scan_text --no-dates BYTES | scan_text --line WORD BYTES\n", stderr);
    return 2;
}
