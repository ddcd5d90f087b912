#include "cli/lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/utf8.h"

namespace nurukata::cli {

namespace utf8 = model::utf8;

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view ideographicSpace = "\xE3\x80\x80";  // U+3000
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";  // U+FFFD, as written

// The line ends in `bytes`, sixteen at a time, by GCC's and Clang's vector extension: counted a
// byte at a time, they cost as much as the rest of the reading.
std::uint64_t lineEndsIn(std::string_view bytes) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    std::uint64_t count = 0;
    std::size_t i = 0;
    while (i + sizeof(Bytes) <= bytes.size()) {
        Bytes sums{};  // a lane counts at most 255 blocks before it is added up
        for (int blocks = 0; blocks < 255 && i + sizeof(Bytes) <= bytes.size(); ++blocks, i += sizeof(Bytes)) {
            Bytes block;
            std::memcpy(&block, bytes.data() + i, sizeof block);
            sums -= reinterpret_cast<Bytes>(block == '\n');  // all ones, -1, where a line ends
        }
        unsigned char lanes[sizeof(Bytes)];
        std::memcpy(lanes, &sums, sizeof lanes);
        for (unsigned char lane : lanes) count += lane;
    }
    return count + static_cast<std::uint64_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end(), '\n'));
}

// The length of a line that ends at `end`, without the carriage return of a CRLF.
std::size_t textLength(std::string_view buffer, std::size_t begin, std::size_t end) {
    return end - begin - (end > begin && buffer[end - 1] == '\r' ? 1 : 0);
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Decoded d = utf8::decodeFirst(text.substr(i));
        // The decoder gives U+FFFD for a sequence it cannot read, and for U+FFFD written as such.
        if (d.c == utf8::replacement && text.compare(i, replacementCharacter.size(), replacementCharacter) != 0) return false;
        i += d.length;
    }
    return true;
}

std::string replaceMalformed(std::string_view text) { return utf8::encode(utf8::decode(text)); }

std::string_view wholeCharacters(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + utf8::decodeFirst(text.substr(end)).length;
        if (next > limit) break;
        end = next;
    }
    return text.substr(0, end);
}

bool isBlank(std::string_view line) {
    while (!line.empty()) {
        if (line.front() == ' ' || line.front() == '\t') {
            line.remove_prefix(1);
        } else if (line.starts_with(ideographicSpace)) {
            line.remove_prefix(ideographicSpace.size());
        } else {
            return false;
        }
    }
    return true;
}

bool BlockReader::next(InputBlock& block) {
    while (atStart_ && buffer_.size() - begin_ < byteOrderMark.size() && fill()) {
    }
    dropByteOrderMark();
    for (;;) {
        if (skipping_ && !skipToLineEnd()) return false;
        if (const std::size_t end = buffer_.find('\n', begin_ + searched_); end != std::string::npos) return takeLines(block, end);
        // No line end yet: a line that has grown past the limit and what is kept of it is too
        // long whatever follows, a carriage return included.
        if (buffer_.size() - begin_ > maxLineBytes + tooLongLookahead) {
            takeTooLong(block, buffer_.size());
            skipping_ = true;
            begin_ = buffer_.size();
            return true;
        }
        searched_ = buffer_.size() - begin_;
        if (!fill()) return takeLast(block);
    }
}

bool BlockReader::fill() {
    if (ended_) return false;
    // Keep the unread part at the front; the buffer grows only for a line longer than a read.
    buffer_.erase(0, begin_);
    begin_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + readBytes_);
    const std::size_t got = std::fread(buffer_.data() + kept, 1, readBytes_, in_);
    buffer_.resize(kept + got);
    if (got == 0) {
        ended_ = true;
        failed_ = std::ferror(in_) != 0;
        if (failed_) error_ = errno;
    }
    return got > 0;
}

void BlockReader::dropByteOrderMark() {
    if (!atStart_) return;
    atStart_ = false;
    if (std::string_view(buffer_).substr(begin_).starts_with(byteOrderMark)) begin_ += byteOrderMark.size();
}

bool BlockReader::skipToLineEnd() {
    for (;;) {
        if (const std::size_t end = buffer_.find('\n', begin_); end != std::string::npos) {
            begin_ = end + 1;
            skipping_ = false;
            return true;
        }
        begin_ = buffer_.size();
        if (!fill()) return false;
    }
}

// Only the first line can be longer than a read: every line end in the buffer came with the
// last read, which the reader makes only when the unread part holds none.
bool BlockReader::takeLines(InputBlock& block, std::size_t firstEnd) {
    searched_ = 0;
    if (textLength(buffer_, begin_, firstEnd) > maxLineBytes) {
        takeTooLong(block, begin_ + textLength(buffer_, begin_, firstEnd));
        begin_ = firstEnd + 1;
        return true;
    }
    const std::size_t last = buffer_.rfind('\n');
    block.bytes.assign(buffer_, begin_, last + 1 - begin_);
    block.firstLine = nextLine_;
    block.tooLong = false;
    nextLine_ += lineEndsIn(block.bytes);
    begin_ = last + 1;
    return true;
}

void BlockReader::takeTooLong(InputBlock& block, std::size_t end) {
    block.bytes.assign(buffer_, begin_, std::min(end - begin_, maxLineBytes + tooLongLookahead));
    block.firstLine = nextLine_++;
    block.tooLong = true;
}

bool BlockReader::takeLast(InputBlock& block) {
    if (begin_ == buffer_.size()) return false;
    if (textLength(buffer_, begin_, buffer_.size()) > maxLineBytes) {
        takeTooLong(block, begin_ + textLength(buffer_, begin_, buffer_.size()));
    } else {
        block.bytes.assign(buffer_, begin_);
        block.firstLine = nextLine_++;
        block.tooLong = false;
    }
    begin_ = buffer_.size();
    return true;
}

bool LineWriter::write(std::string_view text) {
    if (flush()) put(text);
    return ok_;
}

bool LineWriter::flush() {
    if (ok_) put(buffer_);
    buffer_.clear();
    return ok_;
}

// glibc's fwrite can report every byte written when the write under it failed (an unbuffered
// stream, a write larger than the stream's buffer); the stream's error flag tells.
void LineWriter::put(std::string_view text) {
    if (!text.empty() && (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::ferror(out_) != 0)) fail();
}

bool LineWriter::finish() {
    if (flush() && (std::fflush(out_) != 0 || std::ferror(out_) != 0)) fail();
    return ok_;
}

void LineWriter::fail() {
    ok_ = false;
    error_ = errno;
}

}  // namespace nurukata::cli
