#pragma once
// The lines of the converter's input, read in blocks of whole lines so that a million lines cost
// little more than their bytes and a block can be converted apart from the others; input is
// cleaned of what editors and spreadsheets add. And the output, written in large blocks.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/format.h"
#include "cli/linerecord.h"

namespace nurukata::cli {

// The bytes read, and written, at a time.
inline constexpr std::size_t blockSize = 1 << 16;

// Nothing, or only spaces and tabs of either width.
bool isBlank(std::string_view line);

// One line of the input, as a line's handler is given it.
struct InputLine {
    std::string_view text;  // without its line end (LF, or CRLF)
    std::uint64_t number;   // its place: 1 for the first line, blank lines counted
    bool tooLong;           // longer than maxLineBytes: `text` is its first tooLongShownBytes or less, whole characters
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

// Calls `handle(line)` for each line of `block` that is not blank, in order; the carriage return
// of a CRLF line end is dropped, and of a line too long only whole characters are given.
template <typename Handle>
void forEachLine(const InputBlock& block, Handle&& handle) {
    if (block.continued) return;
    if (block.tooLong) {
        handle(InputLine{wholeCharacters(block.bytes, tooLongShownBytes), block.firstLine, true});
        return;
    }
    std::string_view rest = block.bytes;
    for (std::uint64_t number = block.firstLine; !rest.empty(); ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!isBlank(line)) handle(InputLine{line, number, false});
    }
}

// Cuts a stream into blocks of whole lines. A byte-order mark at the start of the stream is
// dropped. A line longer than maxLineBytes becomes a block of its own, its beginning, and the
// rest of it is skipped unread; so is the part read while it was growing. A block holds what one read brought, less the line it cut, plus
// the part of that line read before, and at most maxBlockLines lines. ReadOptions may keep the
// mark and the whole of a line too long.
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

private:
    bool fill();  // reads more; false when nothing more came
    void dropByteOrderMark();
    bool skipToLineEnd();  // the rest of a line too long; false when the stream ended first
    bool takeMoreOfLong(InputBlock& block);  // the next part of a line too long; false at the stream's end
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

// Collects what is written and hands it to the stream in large blocks.
class LineWriter {
public:
    explicit LineWriter(std::FILE* out) : out_(out) { buffer_.reserve(blockSize + 4096); }

    std::string& buffer() { return buffer_; }
    // Writes what was collected and then `text`, at once; false once writing has failed.
    bool write(std::string_view text);
    // Writes the collected text once there is a block of it; false once writing has failed.
    bool flushIfFull() { return buffer_.size() < blockSize || flush(); }
    bool flush();
    // Writes the rest; true when everything reached the stream.
    bool finish();
    int error() const { return error_; }  // errno of the first failure

private:
    void put(std::string_view text);
    void fail();

    std::FILE* out_;
    std::string buffer_;
    bool ok_ = true;
    int error_ = 0;
};

}  // namespace nurukata::cli
