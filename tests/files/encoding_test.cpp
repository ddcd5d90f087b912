// Text in the encodings Japanese files are kept in: the names users give them; the bytes of a few
// characters as the standards and Windows give them; the scan fixture in each encoding detected
// and read back; short texts told or refused; bytes that cannot be read kept as one mark each;
// and a text written back with pieces inserted, byte for byte, in each encoding.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <span>
#include <sstream>

#include "encoding.h"

namespace nurukata::files {
namespace {

std::string fixture() {
    std::ifstream file(NURUKATA_SOURCE_DIR "/tests/scan/fixture.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Encoding, NamesUsersGive) {
    const std::pair<std::string_view, Encoding> rows[] = {
        {"utf-8", Encoding::utf8},          {"UTF8", Encoding::utf8},           {"utf-16le", Encoding::utf16le},
        {"UTF_16BE", Encoding::utf16be},    {"Shift_JIS", Encoding::shiftJis},  {"sjis", Encoding::shiftJis},
        {"cp932", Encoding::shiftJis},      {"Windows-31J", Encoding::shiftJis}, {"MS932", Encoding::shiftJis},
        {"euc-jp", Encoding::eucJp},        {"EUCJP", Encoding::eucJp},         {"iso-2022-jp", Encoding::iso2022Jp},
        {"JIS", Encoding::iso2022Jp},
    };
    for (const auto& [name, encoding] : rows) EXPECT_EQ(encodingNamed(name), encoding) << name;
    for (const Encoding encoding : allEncodings) EXPECT_EQ(encodingNamed(nameOf(encoding)), encoding) << nameOf(encoding);
    for (const std::string_view unknown : {"", "auto", "latin1", "utf-16", "shift", "euc-kr"}) EXPECT_EQ(encodingNamed(unknown), std::nullopt) << unknown;
}

// Characters whose bytes the standards fix, and the ones Windows maps its own way (its NEC and
// IBM extensions, and the signs where its table differs from JIS's): decoded and written so.
TEST(Encoding, TheBytesOfCharactersAsTheStandardsAndWindowsGiveThem) {
    struct Row {
        Encoding encoding;
        std::string bytes;
        std::string text;
        const char* why;
    };
    const Row rows[] = {
        {Encoding::shiftJis, "\x93\x56\x90\xB3", "天正", "JIS X 0208 in Shift_JIS"},
        {Encoding::eucJp, "\xC5\xB7\xC0\xB5", "天正", "JIS X 0208 in EUC-JP"},
        {Encoding::iso2022Jp, "\x1B$BE7@5\x1B(B", "天正", "JIS X 0208 after its escape, then back to ASCII"},
        {Encoding::utf16le, "\x29\x59\x63\x6B", "天正", "U+5929 U+6B63, low byte first"},
        {Encoding::utf16be, "\x59\x29\x6B\x63", "天正", "high byte first"},
        {Encoding::shiftJis, "\x87\x40\x87\x54", "①Ⅰ", "NEC's row 13"},
        {Encoding::shiftJis, "\xFB\xFC", "髙", "IBM's extension"},
        {Encoding::shiftJis, "\x81\x60\x81\x7C\x81\x61", "～－∥", "Windows' FULLWIDTH TILDE, FULLWIDTH HYPHEN-MINUS, PARALLEL TO"},
        {Encoding::shiftJis, "\xB1\xB2", "ｱｲ", "half-width katakana"},
        {Encoding::eucJp, "\x8E\xB1\x8F\xB0\xA1", "ｱ丂", "half-width katakana and JIS X 0212 by their single shifts"},
        {Encoding::iso2022Jp, "\x1B$(D0!\x1B(B", "丂", "JIS X 0212, as ISO-2022-JP-1 and -2 write it"},
    };
    for (const Row& row : rows) {
        const Decoded decoded = decodeAll(row.bytes, row.encoding);
        EXPECT_EQ(decoded.text, row.text) << row.why;
        EXPECT_EQ(decoded.undecodable, 0u) << row.why;
    }
    // Written as they were read, but for 丂 (not in plain ISO-2022-JP) and what reads two ways.
    for (const Row& row : std::span(rows).first(9)) EXPECT_EQ(encode(row.text, row.encoding), row.bytes) << row.why;
    // NEC's selection of IBM's kanji reads as IBM's own, which is what Windows writes for them.
    EXPECT_EQ(decodeAll("\xED\x40", Encoding::shiftJis).text, "纊");
    EXPECT_EQ(encode("纊", Encoding::shiftJis), "\xFA\x5C");
}

// The scan fixture in each encoding, as the library writes it, and as users' files begin: with or
// without a byte-order mark. Each is told and read back as the fixture.
TEST(Encoding, TheFixtureInEachEncodingIsToldAndReadBack) {
    const std::string text = fixture();
    struct Row {
        Encoding encoding;
        std::string_view mark;
    };
    const Row rows[] = {
        {Encoding::utf8, ""},          {Encoding::utf8, "\xEF\xBB\xBF"},
        {Encoding::utf16le, "\xFF\xFE"}, {Encoding::utf16le, ""},
        {Encoding::utf16be, "\xFE\xFF"}, {Encoding::utf16be, ""},
        {Encoding::shiftJis, ""},      {Encoding::eucJp, ""},
        {Encoding::iso2022Jp, ""},
    };
    for (const Row& row : rows) {
        const std::string bytes = std::string(row.mark) + encode(text, row.encoding);
        const std::string why = std::string(nameOf(row.encoding)) + (row.mark.empty() ? "" : " with a byte-order mark");
        const auto detected = detectEncoding(bytes, true);
        ASSERT_TRUE(detected.has_value()) << why;
        EXPECT_EQ(detected->encoding, row.encoding) << why;
        EXPECT_EQ(detected->byteOrderMark, !row.mark.empty()) << why;
        const Decoded decoded = decodeAll(bytes, row.encoding);
        EXPECT_EQ(decoded.text, (row.mark.empty() ? "" : "\xEF\xBB\xBF") + text) << why << ": a mark read is U+FEFF, as in UTF-8";
        EXPECT_EQ(decoded.undecodable, 0u) << why;
        // A head cut anywhere tells the same.
        EXPECT_EQ(detectEncoding(std::string_view(bytes).substr(0, 1001), false)->encoding, row.encoding) << why;
    }
}

// A text too short for the detector is told only when one Japanese encoding alone reads it; what
// fits several, or none, is not told.
TEST(Encoding, ShortTextsAreToldOnlyWhenOneEncodingFits) {
    const std::string date = "天正十年六月二日";
    struct Row {
        std::string bytes;
        bool whole;
        std::optional<Encoding> told;
        const char* why;
    };
    const Row rows[] = {
        {encode(date, Encoding::shiftJis), true, Encoding::shiftJis, "16 bytes that EUC-JP cannot read (0x93 begins nothing there)"},
        {encode("十日\n", Encoding::shiftJis), true, Encoding::shiftJis, "0x8F 0x5C is no EUC-JP character"},
        {encode(date, Encoding::eucJp), true, Encoding::eucJp, "as Shift_JIS, its last byte begins a character and the text ends"},
        {encode(date, Encoding::eucJp), false, std::nullopt, "cut there, the next byte could end it: it fits both"},
        {encode(date, Encoding::iso2022Jp), true, Encoding::iso2022Jp, "its escapes tell it"},
        {"Tensh\xF4 10\n", true, std::nullopt, "Latin-1: no Japanese encoding reads it"},
        {"1582-07-01\n", true, Encoding::utf8, "ASCII is UTF-8"},
        {fixture().insert(300, "\xFF"), true, Encoding::utf8, "UTF-8 with a damaged byte, which is refused where it stands"},
    };
    for (const Row& row : rows) {
        const auto detected = detectEncoding(row.bytes, row.whole);
        EXPECT_EQ(detected ? std::optional(detected->encoding) : std::nullopt, row.told) << row.why;
    }
}

// Each sequence that cannot be read is one mark, and the rest of the text is read around it; a
// text read in pieces cut anywhere reads as it does whole.
TEST(Encoding, WhatCannotBeReadIsOneMarkEach) {
    const std::string u = std::string(1, undecodable);
    struct Row {
        Encoding encoding;
        std::string bytes;
        std::string text;
        const char* why;
    };
    const Row rows[] = {
        {Encoding::shiftJis, "a\xA0" "b\x85\x40" "c\x93", "a" + u + "b" + u + "c" + u, "no character; an unassigned pair; a lead byte at the end"},
        {Encoding::eucJp, "\xC5\xB7\xC5", "天" + u, "a character cut at the end"},
        {Encoding::utf16le, std::string("A\0\x00\xD8" "B\0", 6), "A" + u + "B", "a surrogate alone"},
        {Encoding::utf8, "\xE5\xA4\xA9\xFF\xE5\xA4", "天" + u + u, "UTF-8 read by ICU: a byte, and a character cut short"},
    };
    for (const Row& row : rows) {
        const Decoded whole = decodeAll(row.bytes, row.encoding);
        EXPECT_EQ(whole.text, row.text) << row.why;
        EXPECT_EQ(whole.undecodable, static_cast<std::uint64_t>(std::count(row.text.begin(), row.text.end(), undecodable))) << row.why;
    }
    for (const Encoding encoding : allEncodings) {
        const std::string bytes = encode(fixture(), encoding) + "\x93";
        const std::string whole = decodeAll(bytes, encoding).text;
        for (std::size_t cut = 0; cut <= bytes.size(); cut += 7) {
            Decoder decoder(encoding);
            std::string pieces;
            decoder.decode(std::string_view(bytes).substr(0, cut), false, pieces);
            decoder.decode(std::string_view(bytes).substr(cut), true, pieces);
            ASSERT_EQ(pieces, whole) << nameOf(encoding) << " cut at " << cut;
        }
    }
}

// A character the encoding lacks is written as ICU's stand-in for it, or as a reference to it.
TEST(Encoding, ACharacterTheEncodingLacks) {
    EXPECT_EQ(encode("6月20日–7月19日", Encoding::shiftJis), encode("6月20日", Encoding::shiftJis) + "&#x2013;" + encode("7月19日", Encoding::shiftJis));
    EXPECT_EQ(encode("–", Encoding::iso2022Jp), "&#x2013;");
    EXPECT_EQ(encode("〜", Encoding::shiftJis), "\x81\x60") << "WAVE DASH as Windows' FULLWIDTH TILDE";
    EXPECT_EQ(decodeAll(encode("6月20日–7月19日", Encoding::utf16be), Encoding::utf16be).text, "6月20日–7月19日");
}

// What InsertionWriter is given: the decoded source with each insertion after the first place
// its `after` is decoded at, marked.
std::string markedText(const std::string& decoded, const std::vector<std::pair<std::string, std::string>>& insertions) {
    std::string marked = decoded;
    std::size_t from = 0;
    for (const auto& [after, text] : insertions) {
        const std::size_t at = marked.find(after, from) + after.size();
        const std::string piece = std::string(1, insertionBegins) + text + insertionEnds;
        marked.insert(at, piece);
        from = at + piece.size();
    }
    return marked;
}

// Writes `marked` back over `source`, both given in pieces of random length.
std::string writtenBack(Encoding encoding, const std::string& source, const std::string& marked, unsigned seed) {
    std::mt19937 random(seed);
    InsertionWriter writer(encoding);
    for (std::size_t at = 0; at < source.size();) {
        const std::size_t next = std::min(source.size(), at + 1 + random() % 9);
        writer.addSource(std::string_view(source).substr(at, next - at));
        at = next;
    }
    std::string out;
    for (std::size_t at = 0; at < marked.size();) {
        const std::size_t next = std::min(marked.size(), at + 1 + random() % 9);
        EXPECT_TRUE(writer.write(std::string_view(marked).substr(at, next - at), out));
        at = next;
    }
    writer.finish(out);
    return out;
}

// Written back, the text is its source's bytes with each insertion's after its date, in each
// encoding: bytes that decode to a character Windows writes otherwise (NEC's 纊), a byte-order
// mark, CRLF line ends, a byte that cannot be read, and in ISO-2022-JP an insertion in a run of
// kanji, which switches to ASCII and back.
TEST(Encoding, ATextWrittenBackIsItsSourceWithTheInsertions) {
    const std::string text = "纊①天正十年六月二日晴\r\n十日　雨\r\n某　天正十年六月";
    const std::vector<std::pair<std::string, std::string>> insertions = {
        {"二日", "〔1582年7月1日〕"}, {"十日", "〔1582年7月9日〕"}, {"六月", "〔1582年6月20日–7月19日〕"}};
    for (const Encoding encoding : allEncodings) {
        const std::string why(nameOf(encoding));
        std::string source = encode(text, encoding);
        if (encoding == Encoding::shiftJis) source.replace(0, 2, "\xED\x40");  // 纊 as NEC wrote it
        if (encoding == Encoding::utf16le) source.insert(0, "\xFF\xFE");
        if (encoding == Encoding::eucJp) source += "\xA0";  // no character
        const Decoded decoded = decodeAll(source, encoding);
        const std::string marked = markedText(decoded.text, insertions);

        // The bytes expected: each insertion after its date's bytes in the source.
        std::string expected = source;
        std::size_t from = 0;
        for (const auto& [after, piece] : insertions) {
            std::string afterBytes = encode(after, encoding);
            std::string pieceBytes = encode(piece, encoding);
            if (encoding == Encoding::iso2022Jp) {
                afterBytes = afterBytes.substr(3, afterBytes.size() - 6);  // without its escapes: in the run of kanji
                pieceBytes = "\x1B(B" + pieceBytes + "\x1B$B";
            }
            const std::size_t at = expected.find(afterBytes, from) + afterBytes.size();
            expected.insert(at, pieceBytes);
            from = at + pieceBytes.size();
        }
        for (unsigned seed = 1; seed <= 20; ++seed) ASSERT_EQ(writtenBack(encoding, source, marked, seed), expected) << why << ", pieces " << seed;

        // The window gives U+FFFD where the decoder gave its mark.
        std::string shown = marked;
        for (std::size_t at; (at = shown.find(undecodable)) != std::string::npos;) shown.replace(at, 1, "\uFFFD");
        InsertionWriter writer(encoding);
        writer.addSource(source);
        std::string out;
        EXPECT_TRUE(writer.write(shown, out)) << why;
        writer.finish(out);
        EXPECT_EQ(out, expected) << why << ", U+FFFD for the mark";
    }
}

// A decoded text longer than its source is refused: it was not read from it.
TEST(Encoding, ATextLongerThanItsSourceIsRefused) {
    InsertionWriter writer(Encoding::shiftJis);
    writer.addSource(encode("天正", Encoding::shiftJis));
    std::string out;
    EXPECT_FALSE(writer.write("天正十年", out));
}

}  // namespace
}  // namespace nurukata::files
