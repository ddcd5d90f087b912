#include "output.h"

#include <cerrno>

namespace nurukata::cli {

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
