// The date reader's throughput on a mix of what users type: the forms of the README's table and
// some refusals. Core only, no Qt; run by hand: build-bench/bench/reader_bench.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/query.h"
#include "model/record.h"

namespace {

const std::vector<std::string> inputs = {
    // The README's table of forms.
    "1582", "1582-07-01", "1582/7/1", "1582年7月1日", "1582年7月1日（木）", "1582-07-01(木曜日)", "J1582-06-21",
    "ユリウス暦1582年6月21日", "天正10年6月2日", "天正十年六月二日", "天正１０年６月２日", "元弘三年五月廿二日", "元弘三年五月晦日",
    "天正元年正月朔日", "大宝三年閏四月卅日", "天正拾年六月弐日", "元禄壱拾五年拾弐月拾四日", "元弘參年伍月卄弐日", "天正元年元日",
    "慶應四年正月三日", "寶暦五年", "元祿十五年十二月十四日", "萬延元年三月三日", "てんしょう10年6月2日", "ﾃﾝｼｮｳ十年六月二日", "メイジ",
    "天正十年壬午六月二日", "安政七年庚申三月三日丁卯", "安政7年（庚申）3月3日（丁卯）", "安政七年三月丁卯", "「天正十年六月二日」",
    "（1582年7月1日（木））", "天正十年六月二日付。", "天正十年六月", "天正十年", "天正", "天正(ﾃﾝｼｮｳ)",
    // Refusals.
    "天昭十年六月二日", "天正二十一年", "1582-", "安政七年三月三日戊辰", "天正十年六月十十日", "テンショウ", "\xC0\xB1\xC0\xB5\xC0\xB8\xC0\xB2",
};

template <class Read>
void readAll(benchmark::State& state, Read read) {
    for (auto _ : state)
        for (const std::string& input : inputs) benchmark::DoNotOptimize(read(input));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * inputs.size()));
}

// The reading alone: what the converter needs for each line.
void BM_ReadDate(benchmark::State& state) { readAll(state, [](const std::string& s) { return nurukata::model::readDate(s); }); }
BENCHMARK(BM_ReadDate);

// The reading and the window's conversion text.
void BM_FindDate(benchmark::State& state) { readAll(state, [](const std::string& s) { return nurukata::model::findDate(s); }); }
BENCHMARK(BM_FindDate);

// The reading and a record's fields, as the converter writes them.
void BM_ConvertRecord(benchmark::State& state) {
    readAll(state, [](const std::string& s) { return nurukata::model::convertRecord(s); });
}
BENCHMARK(BM_ConvertRecord);

}  // namespace

BENCHMARK_MAIN();
