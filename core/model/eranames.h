#pragma once
// The eras by the ways documents and users write them: by name, in the standard characters or in
// older forms (慶應, 寶暦: data/eravariants.h), and by reading, in katakana, half-width katakana
// (already full-width in a cleaned text), hiragana or Latin letters (Tenshō, Kan'ei: model/
// hepburn.h). A reading is the era-start list's; where the year table reads an era otherwise
// (天応 テンノウ beside テンオウ), that reading too.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/era.h"

namespace nurukata::model {

// A name or a reading, in the form the lookup compares: standard characters, katakana.
struct EraKey {
    std::u32string text;
    const EraSpan* span;
    bool reading;
};

// The eras named at the front of a text by the longest name or reading that stands there: one
// for a name, one or more for a reading that eras share (テンショウ: 天承 and 天正). A name in Latin
// letters is read whole, as far as its letters reach. Empty when none stands there.
struct EraMatch {
    std::span<const EraKey> keys;  // the same text each, one per era
    std::size_t length;            // the characters it takes
};
EraMatch matchEra(std::u32string_view text);
// True when some name or reading that matchEra finds may begin with `c`, or with `first` and
// `second`, in any form it folds: cheap tests before matchEra, for a caller that tries it at every
// character of a text.
bool mayBeginEra(char32_t c);
bool mayBeginEra(char32_t first, char32_t second);
// The first two characters of every name and reading in every form mayBeginEra knows: for a
// caller that lays out a table of its own from them.
const std::vector<std::pair<char32_t, char32_t>>& eraFronts();

// True when `reading`, as written in parentheses after an era's name, is one the tables give it:
// the era-start list's or the year table's as the chronology shows it (天平勝宝(ｼｮｳﾎｳ)).
bool isReadingOf(const EraSpan& span, std::u32string_view reading);
// The era-start list's reading, for a message.
std::u32string readingOf(const EraSpan& span);

}  // namespace nurukata::model
