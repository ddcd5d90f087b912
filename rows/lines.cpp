#include "lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "format.h"
#include "model/utf8.h"

namespace nurukata::rows {

namespace {

constexpr std::string_view ideographicSpace = "\xE3\x80\x80";  // U+3000

// The first line ends of `bytes`, at most `most` of them: how many, and where the last of them
// ends (bytes.size() when there are fewer). Counted sixteen bytes at a time, by GCC's and Clang's
// vector extension, a run of them at once: every byte of the input passes here, and a byte at a
// time would make this the largest part of the reading. Only the run in which the count is
// reached is searched byte by byte.
struct LineEnds {
    std::uint64_t count;
    std::size_t end;
};
LineEnds firstLineEnds(std::string_view bytes, std::uint64_t most) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    constexpr std::size_t run = 64 * sizeof(Bytes);  // a lane counts at most 64 line ends in one
    std::uint64_t count = 0;
    std::size_t i = 0;
    for (; i + run <= bytes.size(); i += run) {
        Bytes sums{};
        for (std::size_t at = i; at < i + run; at += sizeof(Bytes)) {
            Bytes block;
            std::memcpy(&block, bytes.data() + at, sizeof block);
            sums -= reinterpret_cast<Bytes>(block == '\n');  // all ones, -1, where a line ends
        }
        unsigned char lanes[sizeof(Bytes)];
        std::memcpy(lanes, &sums, sizeof lanes);
        std::uint64_t inRun = 0;
        for (unsigned char lane : lanes) inRun += lane;
        if (count + inRun >= most) break;
        count += inRun;
    }
    for (; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && ++count == most) return {count, i + 1};
    return {count, bytes.size()};
}

}  // namespace

std::string_view wholeCharacters(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + model::utf8::decodeFirst(text.substr(end)).length;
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
    if (skipping_ && options_.wholeLongLines) return takeMoreOfLong(block);
    for (;;) {
        if (skipping_ && !skipToLineEnd()) return false;
        if (const std::size_t end = buffer_.find('\n', begin_ + searched_); end != std::string::npos) return takeLines(block, end);
        // No line end yet: a line whose text is too long already is too long whatever follows.
        if (isTooLong(textUpTo(buffer_.size()))) {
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
    if (options_.keepByteOrderMark) return;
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

bool BlockReader::takeMoreOfLong(InputBlock& block) {
    while (begin_ == buffer_.size()) {
        if (!fill()) {
            skipping_ = false;
            return false;
        }
    }
    const std::size_t end = buffer_.find('\n', begin_);
    const std::size_t stop = end == std::string::npos ? buffer_.size() : end + 1;
    block.bytes.assign(buffer_, begin_, stop - begin_);
    block.firstLine = nextLine_ - 1;
    block.tooLong = false;
    block.continued = true;
    begin_ = stop;
    skipping_ = end == std::string::npos;
    return true;
}

// Only the first line can be longer than a read: every line end in the buffer came with the
// last read, which the reader makes only when the unread part holds none. A read of short lines
// can give several blocks.
std::string_view BlockReader::textUpTo(std::size_t end) const {
    return splitLineEnd(std::string_view(buffer_).substr(begin_, end - begin_)).text;
}

bool BlockReader::takeLines(InputBlock& block, std::size_t firstEnd) {
    searched_ = 0;
    if (const std::string_view text = textUpTo(firstEnd); isTooLong(text)) {
        takeTooLong(block, options_.wholeLongLines ? firstEnd + 1 : begin_ + text.size());
        begin_ = firstEnd + 1;
        return true;
    }
    const std::size_t last = buffer_.rfind('\n');
    const LineEnds lines = firstLineEnds(std::string_view(buffer_).substr(begin_, last + 1 - begin_), maxBlockLines);
    block.bytes.assign(buffer_, begin_, lines.end);
    block.firstLine = nextLine_;
    block.tooLong = false;
    block.continued = false;
    nextLine_ += lines.count;
    begin_ += lines.end;
    return true;
}

void BlockReader::takeTooLong(InputBlock& block, std::size_t end) {
    const std::size_t kept = options_.wholeLongLines ? end - begin_ : std::min(end - begin_, tooLongShownBytes + tooLongLookahead);
    block.bytes.assign(buffer_, begin_, kept);
    block.firstLine = nextLine_++;
    block.tooLong = true;
    block.continued = false;
}

bool BlockReader::takeLast(InputBlock& block) {
    if (begin_ == buffer_.size()) return false;
    if (const std::string_view text = textUpTo(buffer_.size()); isTooLong(text)) {
        takeTooLong(block, options_.wholeLongLines ? buffer_.size() : begin_ + text.size());
    } else {
        block.bytes.assign(buffer_, begin_);
        block.firstLine = nextLine_++;
        block.tooLong = false;
        block.continued = false;
    }
    begin_ = buffer_.size();
    return true;
}

}  // namespace nurukata::rows
