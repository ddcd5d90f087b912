#pragma once
// What a user gives, as the reader sees it. Text comes from anywhere (a web page, a PDF, a
// spreadsheet), so before reading it is decoded strictly (model/utf8.h) and cleaned:
//   - invisible format characters go: the byte-order mark, left-to-right and right-to-left marks,
//     embeddings, overrides and isolates, zero-width spaces and joiners, the soft hyphen, and
//     variation selectors (an ideographic variation sequence names a glyph, not another character);
//   - spaces of every width go, the no-break spaces among them, but between two numerals, where
//     they part one number from the next, they are one ASCII space;
//   - full-width letters, digits and signs become ASCII, half-width katakana full-width, and the
//     dashes that stand between the numbers of a date (‐ ‑ ‒ – −) a hyphen-minus.
// A cleaned text longer than any date is refused as a whole, so that reading it costs no more
// than reading a date.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace nurukata::model {

struct CleanInput {
    static constexpr std::size_t capacity = 64;  // characters: the longest date is under 40
    // Only the first `size` are set: a date is far shorter than the capacity, and zeroing all of
    // them would write several times the characters that are read.
    std::array<char32_t, capacity> chars;
    std::size_t size = 0;
    bool tooLong = false;  // more than capacity characters remained; chars holds the first ones
    // The input held bytes that are not UTF-8, each sequence of them a U+FFFD in chars. Noted while
    // cleaning, so that the reader need not search for it.
    bool malformed = false;
    std::u32string_view view() const { return {chars.data(), size}; }
};

CleanInput cleanInput(std::string_view input);
// One character as the cleaning reads it (a full-width digit as its ASCII one), or 0 for one that
// goes: for a caller that walks a long text and gives the reader only parts of it. A half-width
// sound mark stays a character of its own, which cleanInput joins to the kana before it.
char32_t cleanedCharacter(char32_t c);
// The voiced (゛) or semi-voiced (゜) katakana of `kana`, as a half-width sound mark after it makes
// it (cleanInput joins the two); 0 when it has none.
char32_t withSoundMark(char32_t kana, char32_t mark);
// What cleanedCharacter gives for a character that goes, and for a space of any width: values no
// character has, so that U+0000 stays a character to refuse like any other control character.
inline constexpr char32_t cleanedAway = 0x110000;
inline constexpr char32_t cleanedSpace = 0x110001;

// A short quotation of a cleaned text for a message: at most `limit` characters, "…" where it is
// cut, control characters shown as U+FFFD.
std::string excerpt(std::u32string_view text, std::size_t limit = 16);

}  // namespace nurukata::model
