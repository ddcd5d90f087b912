#pragma once
// Era names in Latin letters, as Western books write them: the modified Hepburn romanization of
// the readings the tables hold in katakana (テンショウ → Tenshō, カンエイ → Kan'ei), and the folded form
// in which a name typed in Latin letters compares with it: in any case, with or without macrons,
// with or without the apostrophe and the hyphens inside (Tenshō, TENSHO, Kan'ei, Kanei, Ten-shō);
// a long o or u may also be spelt out (Tenshou).

#include <string>
#include <string_view>

namespace nurukata::model::hepburn {

// The reading in Latin letters, capitalised: kana by kana, ン as n (n' before a vowel or y), ッ
// doubling the consonant after it, a long vowel with a macron (オウ and オオ as ō, ウウ as ū, アア as ā,
// エエ as ē, and ー after any vowel). Preconditions: `katakana` holds katakana only.
std::string romanized(std::u32string_view katakana);

// True for a letter that a name in Latin letters is written with: ASCII, and the vowels with a
// macron or a circumflex, which some texts print for it.
bool isLatinLetter(char32_t c);
// The signs that join the letters of one name: Kan'ei, Kan’ei, Tenshō-era.
bool isApostropheOrHyphen(char32_t c);

// A name in Latin letters in the form that compares: lowercase ASCII, the marks on the vowels, the
// apostrophes and hyphens gone, a long vowel spelt out (ou, uu) as one, and m before b, m or p as n
// (Tempyō is Tenpyō). Preconditions: `latin` holds letters, apostrophes and hyphens only.
std::u32string folded(std::u32string_view latin);

// The name in Latin letters at the front of a text: its letters, with the apostrophes and hyphens
// that stand between two of them; 0 when it does not begin with a letter.
std::size_t nameLength(std::u32string_view text);

}  // namespace nurukata::model::hepburn
