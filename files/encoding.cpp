#include "encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucsdet.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>
#include <vector>

namespace nurukata::files {

namespace {

// Each encoding: the name shown, ICU's converter that reads it and the one that writes it, and
// the names ICU's detector gives it.
struct Known {
    Encoding encoding;
    std::string_view name;
    const char* reader;
    const char* writer;
};

// Shift_JIS is ICU's table of Windows' code page 932 (windows-31j): plain Shift_JIS lacks the NEC
// and IBM extensions. ISO-2022-JP is read with every set ISO-2022-JP-2 may switch to (JIS X 0212
// among them), and written as plain ISO-2022-JP, which every reader of it takes.
constexpr std::array<Known, 6> known{{
    {Encoding::utf8, "UTF-8", "UTF-8", "UTF-8"},
    {Encoding::utf16le, "UTF-16LE", "UTF-16LE", "UTF-16LE"},
    {Encoding::utf16be, "UTF-16BE", "UTF-16BE", "UTF-16BE"},
    {Encoding::shiftJis, "Shift_JIS", "windows-31j", "windows-31j"},
    {Encoding::eucJp, "EUC-JP", "EUC-JP", "EUC-JP"},
    {Encoding::iso2022Jp, "ISO-2022-JP", "ISO_2022,locale=ja,version=2", "ISO_2022,locale=ja,version=0"},
}};

const Known& knownOf(Encoding encoding) {
    return *std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.encoding == encoding; });
}

// A name without case, hyphens, underscores and spaces.
std::string folded(std::string_view name) {
    std::string out;
    for (const char c : name)
        if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

constexpr std::array<std::pair<std::string_view, Encoding>, 14> aliases{{
    {"utf8", Encoding::utf8},
    {"utf16le", Encoding::utf16le},
    {"utf16be", Encoding::utf16be},
    {"shiftjis", Encoding::shiftJis},
    {"sjis", Encoding::shiftJis},
    {"cp932", Encoding::shiftJis},
    {"windows31j", Encoding::shiftJis},
    {"ms932", Encoding::shiftJis},
    {"mskanji", Encoding::shiftJis},
    {"windows932", Encoding::shiftJis},
    {"eucjp", Encoding::eucJp},
    {"iso2022jp", Encoding::iso2022Jp},
    {"jis", Encoding::iso2022Jp},
    {"csiso2022jp", Encoding::iso2022Jp},
}};

// The place a lone low surrogate takes, in what ICU reads, of a sequence it cannot: no converter
// gives one for a text it can read, so it stands for nothing else when the UTF-16 is made UTF-8.
constexpr UChar undecodableUnit = 0xDC00;

void markUndecodable(const void* context, UConverterToUnicodeArgs* args, const char*, int32_t, UConverterCallbackReason reason,
                     UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;  // a reset, a close or a clone: nothing was read
    if (context != nullptr) ++*static_cast<std::uint64_t*>(const_cast<void*>(context));
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &undecodableUnit, 1, 0, error);
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter open(const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &error));
    // The converters named above are part of ICU's data: one missing is a broken installation.
    if (U_FAILURE(error)) throw std::runtime_error(std::string("ICU has no converter ") + name + ": " + u_errorName(error));
    return converter;
}

// A reader whose undecodable sequences each become undecodableUnit, counted in `count`.
Converter openReader(Encoding encoding, std::uint64_t* count) {
    Converter converter = open(knownOf(encoding).reader);
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), markUndecodable, count, nullptr, nullptr, &error);
    return converter;
}

// A writer that writes ICU's stand-in for a character the encoding lacks, or else a numeric
// character reference.
Converter openWriter(Encoding encoding) {
    Converter converter = open(knownOf(encoding).writer);
    ucnv_setFallback(converter.get(), true);
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_HEX, nullptr, nullptr, &error);
    return converter;
}

// UTF-16 as ICU reads it into UTF-8, a piece at a time: a pair of surrogates cut between two
// pieces is kept for the next, and undecodableUnit, or any surrogate alone, is `undecodable`.
class Utf8Writer {
public:
    void append(const UChar* units, const UChar* end, std::string& out) {
        for (; units < end; ++units) {
            const char32_t unit = *units;
            if (high_ != 0) {
                const char32_t high = std::exchange(high_, 0);
                if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    appendCodePoint(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), out);
                    continue;
                }
                out += undecodable;
            }
            if (unit >= 0xD800 && unit <= 0xDBFF) high_ = unit;
            else if (unit >= 0xDC00 && unit <= 0xDFFF) out += undecodable;
            else appendCodePoint(unit, out);
        }
    }
    void finish(std::string& out) {
        if (std::exchange(high_, 0) != 0) out += undecodable;
    }

private:
    static void appendCodePoint(char32_t c, std::string& out) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    char32_t high_ = 0;
};

// Whether ICU reads all of `bytes` in the encoding without an error; a character cut at their end
// is none unless they are the whole text.
bool decodesWithoutError(std::string_view bytes, Encoding encoding, bool whole) {
    Converter converter = open(knownOf(encoding).reader);
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    std::array<UChar, 4096> buffer;
    const char* source = bytes.data();
    do {
        error = U_ZERO_ERROR;
        UChar* target = buffer.data();
        ucnv_toUnicode(converter.get(), &target, buffer.data() + buffer.size(), &source, bytes.data() + bytes.size(), nullptr, whole, &error);
    } while (error == U_BUFFER_OVERFLOW_ERROR);
    return U_SUCCESS(error);
}

// The detector's verdict: the encoding it ranks first when that is one of ours and it is confident
// of it, or UTF-8 when it finds it mostly so. ICU's confidence is 0 to 100; its readers of
// multi-byte Japanese give 10 to any text too short to judge that fits them, and 100 to the
// lines of an ordinary diary, ISO-2022-JP 70 to one line with its escapes.
std::optional<Encoding> detectorVerdict(std::string_view head) {
    constexpr int confident = 50;
    // ICU's reader of UTF-8 gives 25 to text with more than ten valid sequences for each that is
    // not: a UTF-8 text with a damaged byte, which is read as UTF-8 with that byte refused.
    constexpr int mostlyUtf8 = 25;
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&error), ucsdet_close);
    ucsdet_setText(detector.get(), head.data(), static_cast<int32_t>(head.size()), &error);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &count, &error);
    if (U_FAILURE(error)) return std::nullopt;
    const auto ours = [&](const UCharsetMatch* match) -> std::optional<Encoding> {
        UErrorCode e = U_ZERO_ERROR;
        const std::string_view name = ucsdet_getName(match, &e);
        for (const Known& k : known)
            if (k.name == name) return k.encoding;
        return std::nullopt;
    };
    const auto confidence = [](const UCharsetMatch* match) {
        UErrorCode e = U_ZERO_ERROR;
        return ucsdet_getConfidence(match, &e);
    };
    if (count > 0 && confidence(matches[0]) >= confident)
        if (const auto first = ours(matches[0])) return first;
    for (int32_t i = 0; i < count; ++i)
        if (ours(matches[i]) == Encoding::utf8 && confidence(matches[i]) >= mostlyUtf8) return Encoding::utf8;
    return std::nullopt;
}

// UTF-16 shown by its line ends: LF (or CR) as a unit with a NUL byte, in one byte order, and in
// the other none. Text in any other of the encodings has no NUL byte.
std::optional<Encoding> utf16ByLineEnds(std::string_view head) {
    std::size_t little = 0, big = 0;
    for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
        const bool lowIsEnd = head[i] == '\n' || head[i] == '\r', highIsEnd = head[i + 1] == '\n' || head[i + 1] == '\r';
        little += lowIsEnd && head[i + 1] == '\0';
        big += highIsEnd && head[i] == '\0';
    }
    if (little > 0 && big == 0) return Encoding::utf16le;
    if (big > 0 && little == 0) return Encoding::utf16be;
    return std::nullopt;
}

}  // namespace

std::string_view nameOf(Encoding encoding) { return knownOf(encoding).name; }

std::optional<Encoding> encodingNamed(std::string_view name) {
    const std::string key = folded(name);
    for (const auto& [alias, encoding] : aliases)
        if (alias == key) return encoding;
    return std::nullopt;
}

std::optional<Detected> detectEncoding(std::string_view head, bool whole) {
    // What decides is in the first bytes; the detector and the trial reads need no more.
    constexpr std::size_t sampleBytes = 64 * 1024;
    if (head.size() > sampleBytes) {
        head = head.substr(0, sampleBytes);
        whole = false;
    }
    if (head.starts_with("\xEF\xBB\xBF")) return Detected{Encoding::utf8, true};
    if (head.starts_with("\xFF\xFE")) return Detected{Encoding::utf16le, true};
    if (head.starts_with("\xFE\xFF")) return Detected{Encoding::utf16be, true};
    if (const auto utf16 = utf16ByLineEnds(head)) return Detected{*utf16, false};
    if (decodesWithoutError(head, Encoding::utf8, whole)) {
        // ISO-2022-JP is seven-bit, and so UTF-8 too: only its escapes tell it.
        const bool escaped = head.find('\x1B') != std::string_view::npos && detectorVerdict(head) == Encoding::iso2022Jp;
        return Detected{escaped ? Encoding::iso2022Jp : Encoding::utf8, false};
    }
    if (const auto verdict = detectorVerdict(head)) return Detected{*verdict, false};
    std::optional<Encoding> fits;
    for (const Encoding candidate : {Encoding::shiftJis, Encoding::eucJp}) {
        if (!decodesWithoutError(head, candidate, whole)) continue;
        if (fits) return std::nullopt;  // it fits both
        fits = candidate;
    }
    if (fits) return Detected{*fits, false};
    return std::nullopt;
}

struct Decoder::State {
    std::uint64_t undecodable = 0;
    Converter reader;
    Utf8Writer utf8;
};

Decoder::Decoder(Encoding encoding) : state_(std::make_unique<State>()) { state_->reader = openReader(encoding, &state_->undecodable); }

Decoder::~Decoder() = default;

void Decoder::decode(std::string_view bytes, bool last, std::string& out) {
    std::array<UChar, 16 * 1024> buffer;
    const char* source = bytes.data();
    UErrorCode error;
    do {
        error = U_ZERO_ERROR;
        UChar* target = buffer.data();
        ucnv_toUnicode(state_->reader.get(), &target, buffer.data() + buffer.size(), &source, bytes.data() + bytes.size(), nullptr, last,
                       &error);
        state_->utf8.append(buffer.data(), target, out);
    } while (error == U_BUFFER_OVERFLOW_ERROR);
    if (last) state_->utf8.finish(out);
}

std::uint64_t Decoder::undecodableCount() const { return state_->undecodable; }

Decoded decodeAll(std::string_view bytes, Encoding encoding) {
    Decoder decoder(encoding);
    Decoded decoded;
    decoded.text.reserve(bytes.size() * 3 / 2);
    decoder.decode(bytes, true, decoded.text);
    decoded.undecodable = decoder.undecodableCount();
    return decoded;
}

namespace {

// Appends `utf8` as `writer` writes it, from its first state, back in its first state at the end.
void appendEncoded(UConverter* writer, std::string_view utf8, std::string& out) {
    ucnv_resetFromUnicode(writer);
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &error);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    error = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units.data(), length, &length, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &error);
    std::array<char, 16 * 1024> buffer;
    const UChar* source = units.data();
    do {
        error = U_ZERO_ERROR;
        char* target = buffer.data();
        ucnv_fromUnicode(writer, &target, buffer.data() + buffer.size(), &source, units.data() + units.size(), nullptr, true, &error);
        out.append(buffer.data(), static_cast<std::size_t>(target - buffer.data()));
    } while (error == U_BUFFER_OVERFLOW_ERROR);
}

}  // namespace

std::string encode(std::string_view utf8, Encoding encoding) {
    std::string out;
    appendEncoded(openWriter(encoding).get(), utf8, out);
    return out;
}

struct InsertionWriter::State {
    explicit State(Encoding encoding) : encoding(encoding), reader(openReader(encoding, nullptr)), writer(openWriter(encoding)) {}

    // Takes the next `count` characters of the source, and what is in force after them.
    bool take(std::int64_t count) {
        const char* const end = source.data() + source.size();
        for (; count > 0; --count) {
            const char* at = source.data() + taken;
            if (at == end) return false;
            UErrorCode error = U_ZERO_ERROR;
            ucnv_getNextUChar(reader.get(), &at, end, &error);
            if (error == U_INDEX_OUTOFBOUNDS_ERROR) return false;  // escape sequences, and no character after them
            if (encoding == Encoding::iso2022Jp) followDesignations(source.data() + taken, at);
            taken = static_cast<std::size_t>(at - source.data());
        }
        return true;
    }

    // In ISO-2022-JP, the escape sequence of the set the text stands in, empty for ASCII.
    void followDesignations(const char* from, const char* to) {
        for (const char* p = std::find(from, to, '\x1B'); p != to; p = std::find(p + 1, to, '\x1B')) {
            const std::string_view rest(p, static_cast<std::size_t>(to - p));
            const bool toSet = rest.starts_with("\x1B(") || rest.starts_with("\x1B$(") || rest.starts_with("\x1B$");
            if (!toSet) continue;  // a single shift into G2, in force for one character
            const std::size_t length = rest.starts_with("\x1B$(") ? 4 : 3;
            if (rest.size() < length) continue;
            designation = rest.starts_with("\x1B(B") ? std::string() : std::string(rest.substr(0, length));
        }
    }

    // Writes out what was taken since the last call.
    void flush(std::string& out) {
        out.append(source, written, taken - written);
        written = taken;
        // What is written is no longer needed; dropped when it is the greater part of what is kept.
        if (written > (1u << 20) && written * 2 > source.size()) {
            source.erase(0, written);
            taken -= written;
            written = 0;
        }
    }

    void insert(std::string& out) {
        const bool shifted = !designation.empty();
        if (shifted) out += "\x1B(B";
        appendEncoded(writer.get(), insertion, out);
        if (shifted) out += designation;
        insertion.clear();
    }

    Encoding encoding;
    Converter reader, writer;
    std::string source;
    std::size_t written = 0;  // the source's bytes up to here are written out
    std::size_t taken = 0;    // and up to here taken by characters of the decoded text
    std::string designation;
    bool inserting = false;
    std::string insertion;
};

InsertionWriter::InsertionWriter(Encoding encoding) : state_(std::make_unique<State>(encoding)) {}

InsertionWriter::~InsertionWriter() = default;

void InsertionWriter::addSource(std::string_view bytes) { state_->source.append(bytes); }

bool InsertionWriter::write(std::string_view decoded, std::string& out) {
    State& s = *state_;
    std::int64_t characters = 0;  // begun in `decoded` since what was last taken
    for (const char c : decoded) {
        if (s.inserting) {
            if (c == insertionEnds) {
                s.inserting = false;
                s.insert(out);
            } else {
                s.insertion += c;
            }
        } else if (c == insertionBegins) {
            if (!s.take(std::exchange(characters, 0))) return false;
            s.flush(out);
            s.inserting = true;
        } else {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // a character's first byte
        }
    }
    const bool all = s.take(characters);
    s.flush(out);
    return all;
}

void InsertionWriter::finish(std::string& out) {
    State& s = *state_;
    s.taken = s.source.size();
    s.flush(out);
}

}  // namespace nurukata::files
