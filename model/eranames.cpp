#include "model/eranames.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/eravariants.h"
#include "data/search.h"
#include "model/convert.h"
#include "model/input.h"
#include "model/utf8.h"

namespace nurukata::model {

namespace {

// The form in which names and readings compare: hiragana as katakana, the older forms of era
// characters as the tables write them.
char32_t folded(char32_t c) {
    if (c >= U'ぁ' && c <= U'ゖ') return c + (U'ァ' - U'ぁ');
    return data::standardEraCharacter(c);
}

// The front of a text in the folded form, as long as the longest name or reading (テンピョウショウホウ
// has 10 characters; a test reads every era by each of its keys), or as `length`.
struct FoldedFront {
    static constexpr std::size_t capacity = 12;
    std::array<char32_t, capacity> chars;
    std::size_t size = 0;
    explicit FoldedFront(std::u32string_view text, std::size_t length = capacity) {
        for (; size < capacity && size < length && size < text.size(); ++size) chars[size] = folded(text[size]);
    }
    std::u32string_view view() const { return {chars.data(), size}; }
    // Preconditions: key is not empty and its first character is this text's.
    bool startsWith(std::u32string_view key) const {
        if (key.size() > size || (key.size() > 1 && key[1] != chars[1])) return false;
        return std::equal(key.begin() + 1, key.end(), chars.begin() + 1);
    }
};

// The reading that a year-table name carries in parentheses ("天応(ﾃﾝﾉｳ)"), in full width.
std::u32string yearTableReading(std::string_view name) {
    const auto open = name.find('('), close = name.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return std::u32string(cleanInput(name.substr(open + 1, close - open - 1)).view());
}

struct Index {
    std::vector<EraKey> keys;                           // by first character, then the longest first
    std::vector<char32_t> firsts;                       // the first character of each key, for the search
    std::vector<std::vector<std::u32string>> readings;  // per era of eraSpans(): those shown in parentheses
};

// The readings of an era: the era-start list's first, then the year table's where it differs.
std::vector<std::u32string> readingsOf(const EraSpan& span) {
    std::vector<std::u32string> readings;
    if (!span.reading.empty()) readings.push_back(utf8::decode(span.reading));
    for (const Era& era : erasNamed(span.name)) {
        std::u32string reading = yearTableReading(era.name);
        if (!reading.empty() && std::find(readings.begin(), readings.end(), reading) == readings.end())
            readings.push_back(std::move(reading));
    }
    return readings;
}

Index makeIndex() {
    Index index;
    for (const EraSpan& span : eraSpans()) {
        index.keys.push_back({utf8::decode(span.name), &span, false});
        index.readings.push_back(readingsOf(span));
        const auto& readings = index.readings.back();
        // The year table gives the last part alone of some long readings (天平勝宝(ｼｮｳﾎｳ)): beside
        // the name it is a reading, alone it names no era.
        for (const std::u32string& reading : readings)
            if (reading == readings.front() || !readings.front().ends_with(reading)) index.keys.push_back({reading, &span, true});
    }
    std::stable_sort(index.keys.begin(), index.keys.end(), [](const EraKey& a, const EraKey& b) {
        if (a.text[0] != b.text[0]) return a.text[0] < b.text[0];
        return a.text.size() != b.text.size() ? a.text.size() > b.text.size() : a.text < b.text;
    });
    for (const EraKey& key : index.keys) index.firsts.push_back(key.text[0]);
    return index;
}

const Index& eraIndex() {
    static const Index index = makeIndex();
    return index;
}

}  // namespace

EraMatch matchEra(std::u32string_view text) {
    if (text.empty()) return {{}, 0};
    const Index& index = eraIndex();
    const std::vector<EraKey>& keys = index.keys;
    const char32_t firstChar = folded(text[0]);
    const std::size_t first = data::partitionPoint(index.firsts, [&](char32_t c) { return c < firstChar; });
    if (first == index.firsts.size() || index.firsts[first] != firstChar) return {{}, 0};
    // The keys of a first character come longest first: the text is folded as far as the first one reaches.
    const auto firstKey = keys.begin() + static_cast<std::ptrdiff_t>(first);
    const FoldedFront front(text, firstKey->text.size());
    for (auto at = firstKey; at != keys.end() && at->text[0] == firstChar; ++at) {
        if (!front.startsWith(at->text)) continue;
        auto end = at;
        while (end != keys.end() && end->text == at->text) ++end;
        return {std::span<const EraKey>(at, end), at->text.size()};
    }
    return {{}, 0};
}

bool isReadingOf(const EraSpan& span, std::u32string_view reading) {
    const auto& all = eraIndex().readings[static_cast<std::size_t>(&span - eraSpans().data())];
    const FoldedFront written(reading);
    return reading.size() <= FoldedFront::capacity && std::find(all.begin(), all.end(), written.view()) != all.end();
}

std::u32string readingOf(const EraSpan& span) { return utf8::decode(span.reading); }

}  // namespace nurukata::model
