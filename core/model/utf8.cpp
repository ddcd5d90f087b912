/*
 * Converts whole texts between UTF-8 and code points. Ill-formed bytes decode to U+FFFD, so
 * encoding the result gives back the original only for well-formed text.
 */
#include "model/utf8.h"

namespace nurukata::model::utf8 {

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Decoded d = decodeFirst(text);
        out.push_back(d.c);
        // At least 1 even for an ill-formed sequence, so the loop ends.
        text.remove_prefix(d.length);
    }
    return out;
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // 年, U+5E74, splits into 5, 0x39 and 0x34: the bytes E5 B9 B4.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    // Three bytes suit kana and kanji; four-byte characters may make it grow.
    out.reserve(text.size() * 3);
    for (const char32_t c : text) append(out, c);
    return out;
}

}  // namespace nurukata::model::utf8
