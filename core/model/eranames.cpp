#include "model/eranames.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "data/eravariants.h"
#include "data/search.h"
#include "model/hepburn.h"
#include "model/input.h"
#include "model/reigns.h"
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
    std::array<char32_t, capacity> chars{};
    std::size_t size = 0;
    explicit FoldedFront(std::u32string_view text, std::size_t length = capacity) { foldTo(text, length); }
    // Folds more of the same text, up to `length` characters.
    void foldTo(std::u32string_view text, std::size_t length) {
        for (; size < capacity && size < length && size < text.size(); ++size) chars[size] = folded(text[size]);
    }
    std::u32string_view view() const { return {chars.data(), size}; }
    // Preconditions: key begins with this text's first two characters.
    bool startsWith(std::u32string_view key) const {
        return key.size() <= size && std::equal(key.begin() + 2, key.end(), chars.begin() + 2);
    }
};

// The first two characters of a key or a text as one number, for the search: every name and every
// reading has two characters or more (a test reads every era by each of its keys).
std::uint64_t frontOf(char32_t first, char32_t second) { return std::uint64_t{first} << 32 | second; }
std::uint64_t frontOf(const EraKey& key) { return frontOf(key.text[0], key.text[1]); }

// The text a key or a name compares by, for a search among keys.
std::u32string_view textOf(const EraKey& key) { return key.text; }
std::u32string_view textOf(const std::u32string& text) { return text; }

// The reading that a year-table name carries in parentheses ("天応(ﾃﾝﾉｳ)"), in full width.
std::u32string yearTableReading(std::string_view name) {
    const auto open = name.find('('), close = name.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return std::u32string(cleanInput(name.substr(open + 1, close - open - 1)).view());
}

struct Index {
    std::vector<EraKey> keys;                           // by first two characters, then the longest first
    std::vector<std::uint64_t> fronts;                  // the first two characters of each key, for the search
    std::vector<std::size_t> sameTextEnds;              // per key: the end of the run of keys with its text
    std::vector<std::vector<std::u32string>> readings;  // per era of eraSpans(): those shown in parentheses
    std::vector<EraKey> latinKeys;                      // the readings in Latin letters, folded, in order
};

// The readings' names in Latin letters, each derived from its reading by the one rule (model/
// hepburn.h), in their folded form; one key for each name and era, though two readings of an
// era (テンオウ, テンノウ) may fold alike.
std::vector<EraKey> latinKeys(const std::vector<EraKey>& keys) {
    std::vector<EraKey> latin;
    for (const EraKey& key : keys)
        if (key.reading) latin.push_back({hepburn::folded(utf8::decode(hepburn::romanized(key.text))), key.span, true});
    std::sort(latin.begin(), latin.end(), [](const EraKey& a, const EraKey& b) { return a.text != b.text ? a.text < b.text : a.span < b.span; });
    latin.erase(std::unique(latin.begin(), latin.end(), [](const EraKey& a, const EraKey& b) { return a.text == b.text && a.span == b.span; }),
                latin.end());
    return latin;
}

// The eras named by a name in Latin letters at the front of a text: the whole name, folded, must
// be one of theirs.
EraMatch matchLatin(std::u32string_view text, const std::vector<EraKey>& latin) {
    const std::size_t length = hepburn::nameLength(text);
    const std::u32string name = hepburn::folded(text.substr(0, length));
    const auto [first, last] =
        std::equal_range(latin.begin(), latin.end(), name, [](const auto& a, const auto& b) { return textOf(a) < textOf(b); });
    if (first == last) return {{}, 0};
    return {std::span<const EraKey>(first, last), length};
}

// The readings of every era, by its place in eraSpans(): the era-start list's first, then the
// year table's where it differs. One pass over the year table, not one for each era: the index is
// made at the start of every run.
std::vector<std::vector<std::u32string>> allReadings() {
    const std::vector<EraSpan>& spans = eraSpans();
    std::vector<std::vector<std::u32string>> readings(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (!spans[i].reading.empty()) readings[i].push_back(utf8::decode(spans[i].reading));
    for (const Era& era : allEras()) {
        const EraSpan* span = eraSpanNamed(era.bareName);
        if (span == nullptr) continue;
        std::vector<std::u32string>& those = readings[static_cast<std::size_t>(span - spans.data())];
        std::u32string reading = yearTableReading(era.name);
        if (!reading.empty() && std::find(those.begin(), those.end(), reading) == those.end()) those.push_back(std::move(reading));
    }
    return readings;
}

Index makeIndex() {
    Index index;
    index.readings = allReadings();
    const std::vector<EraSpan>& spans = eraSpans();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        index.keys.push_back({utf8::decode(spans[i].name), &spans[i], false});
        const auto& readings = index.readings[i];
        // The year table gives the last part alone of some long readings (天平勝宝(ｼｮｳﾎｳ)): beside
        // the name it is a reading, alone it names no era.
        for (const std::u32string& reading : readings)
            if (reading == readings.front() || !readings.front().ends_with(reading)) index.keys.push_back({reading, &spans[i], true});
    }
    std::stable_sort(index.keys.begin(), index.keys.end(), [](const EraKey& a, const EraKey& b) {
        if (frontOf(a) != frontOf(b)) return frontOf(a) < frontOf(b);
        return a.text.size() != b.text.size() ? a.text.size() > b.text.size() : a.text < b.text;
    });
    for (const EraKey& key : index.keys) index.fronts.push_back(frontOf(key));
    // The eras that one name or reading names stand together; where each run ends is found once
    // here, not by comparing texts on every date read.
    const std::vector<EraKey>& keys = index.keys;
    index.sameTextEnds.resize(keys.size());
    for (std::size_t i = keys.size(); i-- > 0;)
        index.sameTextEnds[i] = i + 1 < keys.size() && keys[i + 1].text == keys[i].text ? index.sameTextEnds[i + 1] : i + 1;
    index.latinKeys = latinKeys(index.keys);
    return index;
}

const Index& eraIndex() {
    static const Index index = makeIndex();
    return index;
}

}  // namespace

EraMatch matchEra(std::u32string_view text) {
    if (text.size() < 2) return {{}, 0};
    const Index& index = eraIndex();
    if (hepburn::isLatinLetter(text[0])) return matchLatin(text, index.latinKeys);
    const std::vector<EraKey>& keys = index.keys;
    FoldedFront front(text, 2);
    const std::uint64_t textFront = frontOf(front.chars[0], front.chars[1]);
    const std::size_t first = data::partitionPoint(index.fronts, [&](std::uint64_t f) { return f < textFront; });
    if (first == index.fronts.size() || index.fronts[first] != textFront) return {{}, 0};
    // The keys of a front come longest first: the text is folded as far as the first one reaches.
    const auto firstKey = keys.begin() + static_cast<std::ptrdiff_t>(first);
    front.foldTo(text, firstKey->text.size());
    for (auto at = firstKey; at != keys.end() && frontOf(*at) == textFront; ++at) {
        if (!front.startsWith(at->text)) continue;
        const auto end = keys.begin() + static_cast<std::ptrdiff_t>(index.sameTextEnds[static_cast<std::size_t>(at - keys.begin())]);
        return {std::span<const EraKey>(at, end), at->text.size()};
    }
    return {{}, 0};
}

bool mayBeginEra(char32_t c) {
    // The first characters of the keys, in the form the keys are folded to: all of them, as the
    // characters of every era name, in the Basic Multilingual Plane.
    static const std::vector<bool> first = [] {
        std::vector<bool> set(0x10000);
        for (const EraKey& key : eraIndex().keys)
            if (key.text[0] < set.size()) set[key.text[0]] = true;
        return set;
    }();
    const char32_t f = folded(c);
    return f < first.size() && first[f];
}

namespace {

// The kana, U+3041 .. U+30FF: a reading's first two characters are looked up among them in a
// table of their own, as running text asks of nearly every pair of kana it holds.
constexpr char32_t firstKana = 0x3041, lastKana = 0x30FF;
constexpr std::size_t kanaCount = lastKana - firstKana + 1;
constexpr bool isKana(char32_t c) { return c >= firstKana && c <= lastKana; }
constexpr std::size_t kanaPair(char32_t first, char32_t second) { return (first - firstKana) * kanaCount + (second - firstKana); }

struct Fronts {
    std::vector<std::pair<char32_t, char32_t>> pairs;
    std::unordered_set<std::uint64_t> all;
    std::bitset<kanaCount * kanaCount> kana;
};

// The first two characters of every key in every form that folds to them, so that a text's
// characters are looked up as they are.
const Fronts& fronts() {
    static const Fronts set = [] {
        const auto forms = [](char32_t c) {
            std::vector<char32_t> all{c};
            if (c >= U'ァ' && c <= U'ヶ') all.push_back(c - (U'ァ' - U'ぁ'));
            for (const data::CharacterVariant& v : data::eraCharacterVariants)
                if (v.standard == c) all.push_back(v.variant);
            return all;
        };
        Fronts made;
        for (const EraKey& key : eraIndex().keys)
            for (const char32_t a : forms(key.text[0]))
                for (const char32_t b : forms(key.text[1]))
                    if (made.all.insert(frontOf(a, b)).second) {
                        made.pairs.emplace_back(a, b);
                        if (isKana(a) && isKana(b)) made.kana.set(kanaPair(a, b));
                    }
        return made;
    }();
    return set;
}

}  // namespace

bool mayBeginEra(char32_t first, char32_t second) {
    const Fronts& set = fronts();
    if (isKana(first) && isKana(second)) return set.kana.test(kanaPair(first, second));
    return set.all.contains(frontOf(first, second));
}

const std::vector<std::pair<char32_t, char32_t>>& eraFronts() { return fronts().pairs; }

bool isReadingOf(const EraSpan& span, std::u32string_view reading) {
    const auto& all = eraIndex().readings[static_cast<std::size_t>(&span - eraSpans().data())];
    const FoldedFront written(reading);
    return reading.size() <= FoldedFront::capacity && std::find(all.begin(), all.end(), written.view()) != all.end();
}

std::u32string readingOf(const EraSpan& span) { return utf8::decode(span.reading); }

}  // namespace nurukata::model
