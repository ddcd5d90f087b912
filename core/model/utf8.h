#pragma once
// UTF-8 read strictly, for text from anywhere. Each ill-formed sequence becomes one replacement
// character (U+FFFD): a byte that cannot begin a sequence, a sequence cut short, and a complete
// sequence whose value UTF-8 forbids: an overlong form ("\xC0\xB1" for "1"), a surrogate, a value
// above U+10FFFF. The length of a sequence is the one its first byte announces (the old five- and
// six-byte forms included), so "\xC0\xB1" is one replacement character, not two as Unicode's
// "maximal subpart" practice would give: what was meant as one character stays one.

#include <cstddef>
#include <string>
#include <string_view>

namespace nurukata::model::utf8 {

inline constexpr char32_t replacement = U'\uFFFD';

// One character read from the front of a text.
struct Decoded {
    char32_t c;          // the character, or replacement for an ill-formed sequence
    std::size_t length;  // the bytes it took: [1, 6]
};

// Returns: the character at the front of `text`. Preconditions: !text.empty().
constexpr Decoded decodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    // Kana and kanji, most of what is read, at once: after a lead byte E1..EC, EE or EF any two
    // continuation bytes make a well-formed sequence (E0 may start an overlong form, ED a surrogate).
    if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && text.size() >= 3) {
        const auto second = static_cast<unsigned char>(text[1]), third = static_cast<unsigned char>(text[2]);
        if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80)
            return {static_cast<char32_t>((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F)), 3};
    }
    // The sequence's length by the lead byte's high bits, the payload bits it carries, and the
    // smallest value that needs that many bytes.
    const std::size_t length = lead >= 0xFC && lead <= 0xFD ? 6 : lead >= 0xF8 ? 5 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead >= 0xFE) return {replacement, 1};
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
    char32_t value = lead & (0x7F >> length);
    std::size_t taken = 1;
    for (; taken < length && taken < text.size(); ++taken) {
        const auto next = static_cast<unsigned char>(text[taken]);
        if ((next & 0xC0) != 0x80) break;
        value = (value << 6) | (next & 0x3F);
    }
    if (taken < length) return {replacement, taken};
    const bool forbidden = value < smallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF;
    return {forbidden ? replacement : value, length};
}

// The whole text decoded.
std::u32string decode(std::string_view text);
// UTF-8 of one character (a Unicode scalar value), appended to `out`.
void append(std::string& out, char32_t c);
std::string encode(std::u32string_view text);

static_assert(decodeFirst("\xC0\xB1").c == replacement && decodeFirst("\xC0\xB1").length == 2);
static_assert(decodeFirst("\xED\xA0\x80").c == replacement && decodeFirst("\xF4\x90\x80\x80").length == 4);
static_assert(decodeFirst("\xE5\xB9\xB4").c == U'年' && decodeFirst("\xE5\xB9").length == 2);
static_assert(decodeFirst("\xF0\xA0\xAE\xB7").c == U'\U00020BB7' && decodeFirst("\x80").length == 1);

}  // namespace nurukata::model::utf8
