#pragma once
// Text in the encodings Japanese text files are kept in, read into the UTF-8 that the rest of the
// programs read, and written back in its own encoding. Detection and conversion are ICU's (its
// charset detector and converters); see docs/DEVELOPING.md for why ICU. No Qt.
//
// A byte sequence that the encoding cannot decode becomes `undecodable`, a byte that UTF-8 never
// has, one for each sequence: the programs then treat it as they treat any byte that is not
// UTF-8, and it is still one character of the line.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nurukata::files {

enum class Encoding {
    utf8,
    utf16le,
    utf16be,
    shiftJis,   // as Windows writes it (CP932), with the NEC and IBM extensions
    eucJp,
    iso2022Jp,  // with JIS X 0212 and the other sets of ISO-2022-JP-2 when reading
};

inline constexpr std::array allEncodings{Encoding::utf8,     Encoding::utf16le, Encoding::utf16be,
                                         Encoding::shiftJis, Encoding::eucJp,   Encoding::iso2022Jp};

// As the programs name it: "UTF-8", "UTF-16LE", "UTF-16BE", "Shift_JIS", "EUC-JP", "ISO-2022-JP".
std::string_view nameOf(Encoding encoding);
// The encoding a user names, in any case, with or without its hyphens and underscores: the names
// above and the usual others (utf8, sjis, cp932, windows-31j, ms932, eucjp, jis).
std::optional<Encoding> encodingNamed(std::string_view name);

constexpr char undecodable = '\xFF';

struct Detected {
    Encoding encoding;
    bool byteOrderMark;  // the text begins with one
};

// The encoding of a text that begins with `head` (all of it when `whole`; otherwise its end may cut
// a character): a byte-order mark decides; then UTF-16 where the text shows it (NUL bytes, and
// line ends in one byte order only); then UTF-8 when the bytes are UTF-8 (but for the escapes of
// ISO-2022-JP, seven-bit and so UTF-8 too, which the detector tells); then ICU's detector when it
// is confident; then the one Japanese multi-byte encoding the bytes decode in without an
// error. Nothing when none of these tells: a short text may fit several encodings, and a low
// confidence of the detector on short Japanese text is often wrong.
std::optional<Detected> detectEncoding(std::string_view head, bool whole);

// A text in an encoding read into UTF-8, a piece at a time.
class Decoder {
public:
    explicit Decoder(Encoding encoding);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Appends the UTF-8 of `bytes`, the next piece of the text; a character cut at the end of a
    // piece is read with the next one, or when `last` is an undecodable sequence.
    void decode(std::string_view bytes, bool last, std::string& out);
    // The sequences that could not be decoded so far.
    std::uint64_t undecodableCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole of a text in UTF-8, and how many sequences could not be decoded.
struct Decoded {
    std::string text;
    std::uint64_t undecodable = 0;
};
Decoded decodeAll(std::string_view bytes, Encoding encoding);

// UTF-8 text written in an encoding. A character the encoding lacks is written as the one ICU
// gives as its stand-in (〜 as ～ in Shift_JIS), and where there is none as a numeric character
// reference, "&#x2013;"; a sequence that is not UTF-8 as U+FFFD is.
std::string encode(std::string_view utf8, Encoding encoding);

// What marks a piece inserted into a text that is written back by InsertionWriter: bytes that
// neither UTF-8 nor the text read by a Decoder ever holds.
constexpr char insertionBegins = '\xFE';
constexpr char insertionEnds = '\xFD';

// A text written back in its own encoding, byte for byte, with pieces inserted into it. It is
// given the bytes of the text as they were read (addSource), and the text as decoded, with each
// piece to insert between insertionBegins and insertionEnds (write): each character of the decoded
// text is written as the bytes it was read from, each piece encoded as encode() does it. The
// decoded text may be cut anywhere between calls, and may hold U+FFFD where the Decoder gave
// `undecodable`: both count as the one character. Where an ISO-2022-JP text stands in another
// character set, a piece switches to ASCII and back around itself.
class InsertionWriter {
public:
    explicit InsertionWriter(Encoding encoding);
    ~InsertionWriter();
    InsertionWriter(const InsertionWriter&) = delete;
    InsertionWriter& operator=(const InsertionWriter&) = delete;

    void addSource(std::string_view bytes);
    // Appends to `out` what `decoded`, the next piece of the text with its insertions, is written
    // as. Returns: false when the text holds more characters than its source.
    bool write(std::string_view decoded, std::string& out);
    // Appends the source's bytes that no character took (escape sequences at its end).
    void finish(std::string& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace nurukata::files
