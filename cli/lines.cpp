#include "cli/lines.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace nurukata::cli {

namespace {

constexpr std::string_view ideographicSpace = "\xE3\x80\x80";  // U+3000

// The length of the well-formed sequence that starts text[i], or 0 when none does.
// The ranges of the second byte are those of RFC 3629's table, which shut out overlong forms
// (E0 80..9F, F0 80..8F), surrogates (ED A0..BF) and code points above U+10FFFF (F4 90..).
std::size_t sequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char b = byte(0);
    if (b < 0x80) return 1;
    // Kana and kanji, most of a Japanese date, at once: after a lead byte E1..EC, EE or EF any
    // two continuation bytes are well-formed (E0 may start an overlong form, ED a surrogate).
    if (b >= 0xE1 && b != 0xED && b <= 0xEF && i + 3 <= text.size() && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80)
        return 3;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

// Where a line longer than maxLineBytes is cut: before the character that would cross the limit.
std::size_t cutOf(std::string_view line) {
    std::size_t cut = LineReader::maxLineBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // ASCII runs are most of a Western date: step over them eight bytes at a time. A kana or
        // kanji goes straight to the check of its sequence.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
                std::memcpy(&word, text.data() + i, 8);
                if (word & 0x8080808080808080u) break;
            }
            if (i >= text.size()) break;
        }
        const std::size_t length = sequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string replaceMalformed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceAt(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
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

bool LineReader::fill() {
    if (ended_) return false;
    // Keep the unread part at the front; the buffer grows only for a line longer than a block.
    buffer_.erase(0, begin_);
    begin_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + blockSize);
    const std::size_t got = std::fread(buffer_.data() + kept, 1, blockSize, in_);
    buffer_.resize(kept + got);
    if (got == 0) {
        ended_ = true;
        failed_ = std::ferror(in_) != 0;
        if (failed_) error_ = errno;
    }
    return got > 0;
}

bool LineReader::skipToLineEnd() {
    inCutLine_ = false;
    for (;;) {
        if (const std::size_t end = buffer_.find('\n', begin_); end != std::string::npos) {
            begin_ = end + 1;
            return true;
        }
        begin_ = buffer_.size();
        if (!fill()) return false;
    }
}

std::optional<std::string_view> LineReader::next() {
    for (;;) {
        if (inCutLine_ && !skipToLineEnd()) return std::nullopt;
        std::size_t from = begin_;
        std::size_t end;
        while ((end = buffer_.find('\n', from)) == std::string::npos && buffer_.size() - begin_ <= maxLineBytes) {
            const std::size_t searched = buffer_.size() - begin_;  // fill() moves the unread part to the front
            if (!fill()) break;
            from = searched;
        }
        if (end == std::string::npos && begin_ >= buffer_.size()) return std::nullopt;
        std::size_t stop = end == std::string::npos ? buffer_.size() : end;
        if (stop - begin_ > maxLineBytes) {
            stop = begin_ + cutOf(std::string_view(buffer_).substr(begin_));
            end = std::string::npos;
            inCutLine_ = true;
        }
        std::string_view line(buffer_.data() + begin_, stop - begin_);
        begin_ = stop + (end == std::string::npos ? 0 : 1);
        if (atStart_) {
            atStart_ = false;
            if (line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
        }
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!isBlank(line)) return line;
    }
}

bool LineWriter::flush() {
    if (ok_ && !buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) fail();
    buffer_.clear();
    return ok_;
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
