#pragma once
// The converter's output, written in large blocks.

#include <cstdio>
#include <string>
#include <string_view>

namespace nurukata::cli {

// The bytes written at a time.
inline constexpr std::size_t blockSize = 1 << 16;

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
