#pragma once
// The one line driver: the lines of an input, whether a stream read in blocks of whole lines or a
// text held whole, cut by one splitter, under one rule for line ends and one for lines too long.
// The converter, --scan, --annotate and the window's scan of a text all take their lines here.
// A stream is read in blocks so that a million lines cost little more than their bytes and each
// block can be handled apart from the others.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace nurukata::rows {

// The line-end rule: a line ends at LF; a CR just before the LF, or last in the input, belongs to
// the line end, as Windows writes it (CRLF). A CR anywhere else is part of the line's text.
struct Split {
    std::string_view text;  // without its line end
    std::string_view end;   // "\n", "\r\n", or at the input's end "\r" or nothing
};
// Preconditions: `line` holds no LF but as its last byte.
constexpr Split splitLineEnd(std::string_view line) {
    std::size_t textBytes = line.size();
    if (line.ends_with('\n')) --textBytes;
    if (textBytes > 0 && line[textBytes - 1] == '\r') --textBytes;
    return {line.substr(0, textBytes), line.substr(textBytes)};
}

// The too-long rule: a line whose text is longer than this is no date. It is one line all the
// same, of which only the beginning is kept, so that one endless line cannot fill the memory.
inline constexpr std::size_t maxLineBytes = 1 << 20;
constexpr bool isTooLong(std::string_view text) { return text.size() > maxLineBytes; }
// What is kept of a line too long, to show in its record: enough to find the line by, in a record
// of a size that the tools after the converter take (a spreadsheet's cell holds some 32,000
// characters, and JSON can make each byte six).
inline constexpr std::size_t tooLongShownBytes = 1 << 10;
// The longest beginning of `text` that is whole characters (ill-formed sequences count as one,
// as the core's decoder reads them) and no longer than `limit` bytes.
std::string_view wholeCharacters(std::string_view text, std::size_t limit);
// What is shown of a line too long: its first tooLongShownBytes or less, whole characters.
inline std::string_view shownOfTooLong(std::string_view text) { return wholeCharacters(text, tooLongShownBytes); }

// Nothing, or only spaces and tabs of either width.
bool isBlank(std::string_view text);

// One line as the splitter gives it.
struct Line {
    std::string_view text;  // without its line end
    std::string_view end;   // as written (splitLineEnd)
    std::uint64_t number;   // its place: 1 for the first line, blank lines counted
};

// The line splitter: the lines of `bytes` one after another, blank ones too, each with its end.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view bytes, std::uint64_t firstNumber = 1) : rest_(bytes), number_(firstNumber) {}

    // Writes the next line over `line`; false after the last.
    bool next(Line& line) {
        if (rest_.empty()) return false;
        const std::size_t lineFeed = rest_.find('\n');
        const std::size_t length = lineFeed == std::string_view::npos ? rest_.size() : lineFeed + 1;
        const Split split = splitLineEnd(rest_.substr(0, length));
        line = {split.text, split.end, number_++};
        rest_.remove_prefix(length);
        return true;
    }
    // What is left after the lines given so far.
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
    std::uint64_t number_;
};

// One line of the input, as a line's handler is given it.
struct InputLine {
    std::string_view text;  // without its line end
    std::uint64_t number;   // its place: 1 for the first line, blank lines counted
    bool tooLong;           // `text` is what is shown of it (shownOfTooLong)
};

// A piece of the input: whole lines, each with its line end (the input's last line may lack
// one), or the beginning of one line that is too long.
struct InputBlock {
    std::string bytes;
    std::uint64_t firstLine = 1;  // the number of its first line
    // bytes: the beginning of one line too long, its first tooLongShownBytes + tooLongLookahead
    // bytes (or, read with ReadOptions::wholeLongLines, all that was read of it)
    bool tooLong = false;
    bool continued = false;  // bytes: more of the line too long before (ReadOptions::wholeLongLines)
};

// How a BlockReader gives the stream. By default as the converter reads dates: without a
// byte-order mark at its start, and of a line too long only its beginning. Annotating a text, which
// writes it back byte for byte, keeps both.
struct ReadOptions {
    bool keepByteOrderMark = false;
    bool wholeLongLines = false;  // a line too long in parts: its beginning, then `continued` blocks, the last with its line end
    std::uint64_t firstLine = 1;  // the number of the stream's first line
};

// The bytes of a line too long kept beyond tooLongShownBytes, so that the character that crosses
// that limit is seen whole: the decoder reads at most six bytes for one.
inline constexpr std::size_t tooLongLookahead = 8;
// The lines of a block, at most: a record is many times the size of a short line, and a block's
// output is to stay small, however short its lines.
inline constexpr std::uint64_t maxBlockLines = 1024;

// Calls `handle(line)` for each line of `block` that is not blank, in order, as an InputLine; of
// a line too long only what is shown of it.
template <typename Handle>
void forEachLine(const InputBlock& block, Handle&& handle) {
    if (block.continued) return;
    if (block.tooLong) {
        handle(InputLine{shownOfTooLong(block.bytes), block.firstLine, true});
        return;
    }
    LineSplitter lines(block.bytes, block.firstLine);
    for (Line line; lines.next(line);)
        if (!isBlank(line.text)) handle(InputLine{line.text, line.number, false});
}

// Cuts a stream into blocks of whole lines. A byte-order mark at the start of the stream is
// dropped. A line too long becomes a block of its own, its beginning, and the rest of it is
// skipped unread; so is the part read while it was growing. A block holds what one read brought,
// less the line it cut, plus the part of that line read before, and at most maxBlockLines lines.
// ReadOptions may keep the mark and the whole of a line too long.
class BlockReader {
public:
    // Preconditions: readBytes is in [1, maxLineBytes], so that only a line that spans reads can
    // be too long.
    BlockReader(std::FILE* in, std::size_t readBytes, ReadOptions options = {})
        : in_(in), readBytes_(readBytes), options_(options), nextLine_(options.firstLine) {}

    // Writes the next block over `block`, whose buffer keeps its capacity; false at the end of
    // the stream, or when it failed.
    bool next(InputBlock& block);
    // True when reading stopped because the stream failed, not because it ended.
    bool failed() const { return failed_; }
    int error() const { return error_; }  // errno of the failure
    // The number of the line after the last one read.
    std::uint64_t nextLine() const { return nextLine_; }

private:
    bool fill();  // reads more; false when nothing more came
    void dropByteOrderMark();
    bool skipToLineEnd();  // the rest of a line too long; false when the stream ended first
    bool takeMoreOfLong(InputBlock& block);  // the next part of a line too long; false at the stream's end
    // The text of the line from begin_ to `end` (its LF, or the end of what was read), without its line end.
    std::string_view textUpTo(std::size_t end) const;
    // The lines from begin_ up to the last line end in the buffer; the first ends at `firstEnd`.
    bool takeLines(InputBlock& block, std::size_t firstEnd);
    // The line from begin_ that is too long, whose text ends at `end`.
    void takeTooLong(InputBlock& block, std::size_t end);
    bool takeLast(InputBlock& block);  // what is left when the stream has ended

    std::FILE* in_;
    std::size_t readBytes_;
    ReadOptions options_;
    std::string buffer_;
    std::size_t begin_ = 0;     // start of the unread part of buffer_
    std::size_t searched_ = 0;  // bytes from begin_ known to hold no line end
    std::uint64_t nextLine_;
    bool atStart_ = true;
    bool skipping_ = false;  // in a line too long, after what was kept of it
    bool ended_ = false;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace nurukata::rows
