#pragma once
// The lines of the converter's input and output, read and written in large blocks, so that a
// million lines cost little more than their bytes; input is cleaned of what editors and
// spreadsheets add.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace nurukata::cli {

// The bytes read, and written, at a time.
inline constexpr std::size_t blockSize = 1 << 16;

// U+FEFF in UTF-8, the byte-order mark: dropped from the start of the input, and written at the
// start of the output when asked for, since a spreadsheet (Excel) reads a CSV file without it in
// the system's own encoding.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// True when `text` is well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool isUtf8(std::string_view text);
// `text` with each byte that does not begin a well-formed sequence replaced by U+FFFD.
std::string replaceMalformed(std::string_view text);

// Reads the lines of a stream. A byte-order mark at the start of the stream and the carriage
// return of a CRLF line end are dropped; blank lines (nothing, or only spaces and tabs of either
// width) are skipped. A last line without a line end still counts. A line longer than
// maxLineBytes is read as its first maxLineBytes or less, cut where a character ends, and the
// rest of it is skipped unread: one endless line cannot fill the memory.
class LineReader {
public:
    static constexpr std::size_t maxLineBytes = 1 << 20;

    explicit LineReader(std::FILE* in) : in_(in) {}

    // The next line that is not blank; it stays valid until the next call. Nothing at the end of
    // the stream.
    std::optional<std::string_view> next();
    // True when reading stopped because the stream failed, not because it ended.
    bool failed() const { return failed_; }
    int error() const { return error_; }  // errno of the failure

private:
    bool fill();  // reads more; false when nothing more came
    bool skipToLineEnd();  // drops the rest of a cut line; false when the stream ended first

    std::FILE* in_;
    std::string buffer_;
    std::size_t begin_ = 0;  // start of the unread part of buffer_
    bool atStart_ = true;
    bool inCutLine_ = false;  // the last line given was cut: the rest of it comes first
    bool ended_ = false;
    bool failed_ = false;
    int error_ = 0;
};

bool isBlank(std::string_view line);

// Collects what is written and hands it to the stream in large blocks.
class LineWriter {
public:
    explicit LineWriter(std::FILE* out) : out_(out) { buffer_.reserve(blockSize + 4096); }

    std::string& buffer() { return buffer_; }
    // Writes the collected text once there is a block of it; false once writing has failed.
    bool flushIfFull() { return buffer_.size() < blockSize || flush(); }
    bool flush();
    // Writes the rest; true when everything reached the stream.
    bool finish();
    int error() const { return error_; }  // errno of the first failure

private:
    void fail();

    std::FILE* out_;
    std::string buffer_;
    bool ok_ = true;
    int error_ = 0;
};

}  // namespace nurukata::cli
