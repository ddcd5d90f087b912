#include "format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "model/texts.h"

namespace nurukata::rows {

namespace {

constexpr std::string_view csvLineEnd = "\r\n";  // RFC 4180, section 2.1

// Sixteen bytes, compared with a byte all at once by GCC's and Clang's vector extension (SSE2 on
// x86-64, NEON on ARM, words elsewhere): every byte of every row is searched, so a byte at a time
// would be a large share of the converter's work, and find_first_of, which calls memchr on the
// specials for every byte, larger still.
using Block = unsigned char __attribute__((vector_size(16)));

Block blockAt(const char* at) {
    Block block;
    std::memcpy(&block, at, sizeof block);
    return block;
}

// A text shorter than a block in one, read by loads of a fixed size: a copy of its own length
// would call memcpy, whose branches on the length the varying fields of a record keep
// mispredicting. Every byte of the block is a byte of the text, some of them twice, so that a
// test on the block finds what the text holds and nothing else. Preconditions: !text.empty().
Block shortBlock(std::string_view text) {
    const std::size_t n = text.size();  // [1, 15]
    std::uint64_t halves[2];
    if (n >= 8) {
        std::memcpy(&halves[0], text.data(), 8);
        std::memcpy(&halves[1], text.data() + n - 8, 8);
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, text.data(), 4);
        std::memcpy(&last, text.data() + n - 4, 4);
        halves[0] = halves[1] = first | static_cast<std::uint64_t>(last) << 32;
    } else {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])); };
        halves[0] = halves[1] = (byte(0) * 0x0101010101010101u & ~std::uint64_t{0xFFFF00}) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    Block block;
    std::memcpy(&block, halves, sizeof block);
    return block;
}

// All ones in each byte of `block` that is one of `specials`, zero elsewhere.
template <char... specials>
Block specialsIn(Block block) {
    return reinterpret_cast<Block>(((block == static_cast<unsigned char>(specials)) | ...));
}

// The bytes that JSON escapes: the quote, the backslash and the control characters.
Block jsonSpecialsIn(Block block) {
    return reinterpret_cast<Block>((block == '"') | (block == '\\') | (block < 0x20));
}

bool anySet(Block found) {
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Whether a field holds a byte that `specialsOf` marks, a block at a time: the last block overlaps
// the one before it. Nearly no field holds one, so the blocks' findings are gathered and tested
// once, not block by block.
template <auto specialsOf>
bool holdsAny(std::string_view field) {
    if (field.empty()) return false;
    if (field.size() < sizeof(Block)) return anySet(specialsOf(shortBlock(field)));
    Block found = specialsOf(blockAt(field.data() + field.size() - sizeof(Block)));
    for (std::size_t at = 0; at + sizeof(Block) < field.size(); at += sizeof(Block)) found |= specialsOf(blockAt(field.data() + at));
    return anySet(found);
}

// The bytes that a row format does not write as they are in a field: its separator, and others.
template <char separator_, char... others>
struct Specials {
    static constexpr char separator = separator_;
    static bool inField(std::string_view field) { return holdsAny<specialsIn<separator, others...>>(field); }
};

// The bytes that TSV escapes, and those for which CSV quotes a field.
using TsvSpecials = Specials<'\t', '\n', '\r', '\\'>;
using CsvSpecials = Specials<',', '"', '\r', '\n'>;
bool holdsTsvSpecial(std::string_view field) { return TsvSpecials::inField(field); }
bool holdsCsvSpecial(std::string_view field) { return CsvSpecials::inField(field); }
bool holdsJsonSpecial(std::string_view field) { return holdsAny<jsonSpecialsIn>(field); }

// Copies a field to `to` and returns the end of the copy, by loads and stores of a fixed size,
// overlapping where its length is no multiple of theirs, as shortBlock reads it: a row's fields
// are short, and a call of memcpy, with its branches on the length, would do more work than the
// copying.
[[gnu::always_inline]] inline char* copyField(std::string_view field, char* to) {
    const std::size_t n = field.size();
    const char* from = field.data();
    if (n >= sizeof(Block)) {
        for (std::size_t at = 0; at + sizeof(Block) < n; at += sizeof(Block)) std::memcpy(to + at, from + at, sizeof(Block));
        std::memcpy(to + n - sizeof(Block), from + n - sizeof(Block), sizeof(Block));
    } else if (n >= 8) {
        std::uint64_t first, last;
        std::memcpy(&first, from, 8);
        std::memcpy(&last, from + n - 8, 8);
        std::memcpy(to, &first, 8);
        std::memcpy(to + n - 8, &last, 8);
    } else if (n >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, from, 4);
        std::memcpy(&last, from + n - 4, 4);
        std::memcpy(to, &first, 4);
        std::memcpy(to + n - 4, &last, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}

template <auto appendField, typename Fields>
void appendRowByFields(std::string& out, const Fields& fields, char separator, std::string_view lineEnd) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first) out += separator;
        first = false;
        appendField(out, field);
    }
    out += lineEnd;
}

// The fields of a row that may hold a byte that a format escapes: those of what a user gave, the
// input and the note, which may quote it. Every other field is a text of the program's own tables,
// or digits, which hold none (tests/cli/convert_test.cpp sweeps every day's record for them), so
// that only these two are searched.
template <const auto& columns>
constexpr auto givenFields = [] {
    std::array<std::size_t, 2> at{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == "input") at[0] = i;
        if (columns[i] == "note") at[1] = i;
    }
    return at;
}();
static_assert(givenFields<model::recordColumns>[0] == 0 && givenFields<model::recordColumns>[1] == 11);
static_assert(givenFields<scanColumns>[0] == 2 && givenFields<scanColumns>[1] == 13);

template <const auto& columns, auto holdsSpecial, typename Fields>
bool givenFieldsHoldASpecial(const Fields& fields) {
    return holdsSpecial(fields[givenFields<columns>[0]]) || holdsSpecial(fields[givenFields<columns>[1]]);
}

// The fields one after another, a separator between two, from `to` on; returns the end. Written
// out field by field at compile time: a loop over them would cost as much as the copying.
template <char separator, typename Fields, std::size_t first, std::size_t... rest>
char* writeFields(char* to, const Fields& fields, std::index_sequence<first, rest...>) {
    to = copyField(fields[first], to);
    ((*to++ = separator, to = copyField(fields[rest], to)), ...);
    return to;
}

template <typename Fields>
std::size_t lengthOf(const Fields& fields) {
    return [&]<std::size_t... i>(std::index_sequence<i...>) { return (fields[i].size() + ...); }(std::make_index_sequence<std::tuple_size_v<Fields>>{});
}

// A row of `fields`, each written by `appendField`, which changes only a field that holds one of
// `specials`. Nearly no row has such a field: then the row's length is known before it is
// written, the buffer grows once, and the fields are copied into it as they are. Only a row that
// holds a special is written field by field.
template <typename specials, auto appendField, const auto& columns, typename Fields>
void appendRow(std::string& out, const Fields& fields, std::string_view lineEnd) {
    constexpr char separator = specials::separator;
    if (givenFieldsHoldASpecial<columns, specials::inField>(fields)) {
        appendRowByFields<appendField>(out, fields, separator, lineEnd);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + lengthOf(fields) + fields.size() - 1 + lineEnd.size());
    char* to = writeFields<separator>(out.data() + start, fields, std::make_index_sequence<std::tuple_size_v<Fields>>{});
    std::copy(lineEnd.begin(), lineEnd.end(), to);
}

// The text of a JSON line around its fields, made from the column names: {"input":" before the
// first field, ","status":" before the second, and so on, and "} and the line end after the last.
template <const auto& columns>
constexpr std::size_t jsonFrameLength = [] {
    std::size_t n = 2 + 3 * (columns.size() - 1) + 3 * columns.size() + 3;  // {" "," ":" "}\n
    for (std::string_view name : columns) n += name.size();
    return n;
}();

template <const auto& columns_>
class JsonFrame {
public:
    static constexpr const auto& columns = columns_;
    consteval JsonFrame() {
        std::size_t end = 0;
        const auto put = [&](std::string_view piece) {
            for (char c : piece) text_[end++] = c;
        };
        for (std::size_t i = 0; i < columns.size(); ++i) {
            starts_[i] = end;
            put(i == 0 ? "{\"" : "\",\"");
            put(columns[i]);
            put("\":\"");
        }
        starts_[columns.size()] = end;
        put("\"}\n");
        starts_[columns.size() + 1] = end;
    }
    // The length of all the pieces together.
    static constexpr std::size_t length() { return jsonFrameLength<columns>; }
    // The piece before field i; the last, i = columns.size(), closes the line.
    constexpr std::string_view piece(std::size_t i) const { return {text_.data() + starts_[i], starts_[i + 1] - starts_[i]}; }

private:
    std::array<char, jsonFrameLength<columns_>> text_{};
    std::array<std::size_t, columns_.size() + 2> starts_{};
};

constexpr JsonFrame<model::recordColumns> jsonFrame;
static_assert(jsonFrame.piece(0) == "{\"input\":\"" && jsonFrame.piece(1) == "\",\"status\":\"");
static_assert(jsonFrame.piece(model::recordColumns.size()) == "\"}\n");
constexpr JsonFrame<scanColumns> scanJsonFrame;
static_assert(scanJsonFrame.piece(0) == "{\"line\":\"" && scanJsonFrame.piece(2) == "\",\"input\":\"");

// The pieces of `frame` and the fields, in turn, from `to` on; each piece's length is known at
// compile time, so that it is copied by moves of its size.
template <const auto& frame, typename Fields, std::size_t... i>
void writeJsonLine(char* to, const Fields& fields, std::index_sequence<i...>) {
    const auto piece = [&]<std::size_t at>() {
        constexpr std::string_view text = frame.piece(at);
        std::memcpy(to, text.data(), text.size());
        to += text.size();
    };
    ((piece.template operator()<i>(), to = copyField(fields[i], to)), ...);
    piece.template operator()<sizeof...(i)>();
}

// A record as a JSON line. Nearly no record holds a byte that JSON escapes: then the line's length
// is known before it is written, the buffer grows once, and the frame and the fields are copied
// into it as they are.
template <const auto& frame, typename Fields>
void appendJson(std::string& out, const Fields& fields) {
    if (givenFieldsHoldASpecial<frame.columns, holdsJsonSpecial>(fields)) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out += frame.piece(i);
            appendJsonEscaped(out, fields[i]);
        }
        out += frame.piece(fields.size());
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + frame.length() + lengthOf(fields));
    writeJsonLine<frame>(out.data() + start, fields, std::make_index_sequence<std::tuple_size_v<Fields>>{});
}

template <const auto& frame, typename Fields>
void appendFields(std::string& out, Format format, const Fields& fields) {
    switch (format) {
        case Format::tsv: appendRow<TsvSpecials, appendTsvField, frame.columns>(out, fields, "\n"); break;
        case Format::csv: appendRow<CsvSpecials, appendCsvField, frame.columns>(out, fields, csvLineEnd); break;
        case Format::json: appendJson<frame>(out, fields); break;
        case Format::text: break;
    }
}

// The column names hold no special: they are written as they are.
template <const auto& columns>
void appendHeaderOf(std::string& out, Format format) {
    if (format == Format::tsv) appendRowByFields<appendTsvField>(out, columns, '\t', "\n");
    if (format == Format::csv) appendRowByFields<appendCsvField>(out, columns, ',', csvLineEnd);
}

}  // namespace

std::optional<Format> formatNamed(std::string_view name) {
    if (name == "text") return Format::text;
    if (name == "tsv") return Format::tsv;
    if (name == "csv") return Format::csv;
    if (name == "json") return Format::json;
    return std::nullopt;
}

void appendTsvField(std::string& out, std::string_view field) {
    if (!holdsTsvSpecial(field)) {
        out += field;
        return;
    }
    for (char c : field) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
}

void appendCsvField(std::string& out, std::string_view field) {
    if (!holdsCsvSpecial(field)) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendJsonEscaped(std::string& out, std::string_view text) {
    if (!holdsJsonSpecial(text)) {
        out += text;
        return;
    }
    constexpr char hex[] = "0123456789abcdef";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    const auto u = static_cast<unsigned char>(c);
                    out += "\\u00";
                    out += hex[u >> 4];
                    out += hex[u & 0xF];
                } else {
                    out += c;
                }
        }
    }
}

void appendHeader(std::string& out, Format format) { appendHeaderOf<model::recordColumns>(out, format); }

void appendRecord(std::string& out, Format format, const model::DateRecord& record) { appendFields<jsonFrame>(out, format, record.fields()); }

void appendScanHeader(std::string& out, Format format) { appendHeaderOf<scanColumns>(out, format); }

void appendScanRecord(std::string& out, Format format, std::uint64_t line, std::uint64_t column, const model::DateRecord& record) {
    char digits[2][20];
    const auto number = [](char (&buffer)[20], std::uint64_t n) {
        const char* first = model::writeDigits(buffer + sizeof buffer, n);
        return std::string_view(first, static_cast<std::size_t>(buffer + sizeof buffer - first));
    };
    std::array<std::string_view, scanColumns.size()> fields;
    fields[0] = number(digits[0], line);
    fields[1] = number(digits[1], column);
    const auto recordFields = record.fields();
    std::copy(recordFields.begin(), recordFields.end(), fields.begin() + placeColumns.size());
    appendFields<scanJsonFrame>(out, format, fields);
}

}  // namespace nurukata::rows
