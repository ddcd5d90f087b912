#pragma once
// The lines of the converter's input: read in large blocks, so that a million lines cost little
// more than the bytes themselves, and cleaned of what editors and spreadsheets add.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace nurukata::cli {

// True when `text` is well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool isUtf8(std::string_view text);
// `text` with each byte that does not begin a well-formed sequence replaced by U+FFFD.
std::string replaceMalformed(std::string_view text);

// Reads the lines of a stream. A byte-order mark at the start of the stream and the carriage
// return of a CRLF line end are dropped; blank lines (nothing, or only spaces and tabs of either
// width) are skipped. A last line without a line end still counts.
class LineReader {
public:
    explicit LineReader(std::FILE* in) : in_(in) {}

    // The next line that is not blank; it stays valid until the next call. Nothing at the end of
    // the stream.
    std::optional<std::string_view> next();
    // True when reading stopped because the stream failed, not because it ended.
    bool failed() const { return failed_; }

private:
    bool fill();  // reads more; false when nothing more came

    std::FILE* in_;
    std::string buffer_;
    std::size_t begin_ = 0;  // start of the unread part of buffer_
    bool atStart_ = true;
    bool ended_ = false;
    bool failed_ = false;
};

bool isBlank(std::string_view line);

}  // namespace nurukata::cli
