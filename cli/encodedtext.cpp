#include "encodedtext.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace nurukata::cli {

namespace {

// What is read to tell the encoding: all that detectEncoding looks at.
constexpr std::size_t headBytes = std::size_t{64} << 10;
// What the decoding stream reads at a time.
constexpr std::size_t readBytes = std::size_t{64} << 10;

}  // namespace

// What the stream of a text as UTF-8 reads from.
struct EncodedText::Reading {
    std::FILE* in = nullptr;
    std::string head;                       // read before, to be given first
    std::optional<files::Decoder> decoder;  // none for UTF-8, given as it is
    WrittenBack* back = nullptr;
    std::string raw;
    std::string decoded;
    std::size_t given = 0;  // of `decoded`
    bool ended = false;
};

EncodedText::EncodedText(std::FILE* in) : in_(in) {}

EncodedText::~EncodedText() {
    if (stream_ != nullptr) std::fclose(stream_);
}

EncodedText::Told EncodedText::tell(std::optional<files::Encoding> named) {
    if (named) {
        encoding_ = *named;
        return Told::yes;
    }
    const long at = std::ftell(in_);
    head_.resize(headBytes);
    std::size_t got = 0;
    for (std::size_t n = 1; n > 0 && got < headBytes; got += n) n = std::fread(head_.data() + got, 1, headBytes - got, in_);
    head_.resize(got);
    if (std::ferror(in_) != 0) {
        error_ = errno;
        return Told::cannotRead;
    }
    const auto detected = files::detectEncoding(head_, std::feof(in_) != 0);
    // A file goes back to where it was; a pipe cannot, and what was read is given first.
    if (at >= 0 && std::fseek(in_, at, SEEK_SET) == 0) std::string().swap(head_);
    else headKept_ = true;
    if (!detected) return Told::cannotTell;
    encoding_ = detected->encoding;
    return Told::yes;
}

std::FILE* EncodedText::utf8(WrittenBack* back) {
    const bool isUtf8 = encoding_ == files::Encoding::utf8;
    if (isUtf8 && !headKept_ && back == nullptr) return in_;
    reading_ = std::make_unique<Reading>();
    reading_->in = in_;
    reading_->head = std::move(head_);
    reading_->back = back;
    if (!isUtf8) reading_->decoder.emplace(encoding_);
    stream_ = fopencookie(reading_.get(), "r", {read, nullptr, nullptr, close});
    if (stream_ == nullptr) error_ = errno;
    return stream_;
}

ssize_t EncodedText::read(void* cookie, char* buffer, std::size_t size) {
    Reading& r = *static_cast<Reading*>(cookie);
    while (r.given == r.decoded.size()) {
        if (r.ended) return 0;
        r.decoded.clear();
        r.given = 0;
        std::string_view bytes;
        if (!r.head.empty()) {
            r.raw = std::move(r.head);
            r.head.clear();
            bytes = r.raw;
        } else {
            r.raw.resize(readBytes);
            const std::size_t n = std::fread(r.raw.data(), 1, readBytes, r.in);
            if (n == 0 && std::ferror(r.in) != 0) return -1;  // errno is the read's
            bytes = std::string_view(r.raw).substr(0, n);
            r.ended = n == 0;
        }
        // Before the decoded bytes go on: the text written back never runs ahead of its source.
        if (r.back != nullptr) r.back->addSource(bytes);
        if (r.decoder) r.decoder->decode(bytes, r.ended, r.decoded);
        else r.decoded.assign(bytes);
    }
    const std::size_t n = std::min(size, r.decoded.size() - r.given);
    std::memcpy(buffer, r.decoded.data() + r.given, n);
    r.given += n;
    return static_cast<ssize_t>(n);
}

int EncodedText::close(void*) { return 0; }  // the file is its owner's to close

WrittenBack::WrittenBack(std::FILE* out, files::Encoding encoding) : out_(out), writer_(encoding) {}

WrittenBack::~WrittenBack() {
    if (stream_ != nullptr) std::fclose(stream_);
}

void WrittenBack::addSource(std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    writer_.addSource(bytes);
}

std::FILE* WrittenBack::stream() {
    stream_ = fopencookie(this, "w", {nullptr, write, nullptr, nullptr});
    return stream_;
}

ssize_t WrittenBack::write(void* cookie, const char* bytes, std::size_t size) {
    WrittenBack& b = *static_cast<WrittenBack*>(cookie);
    {
        const std::lock_guard lock(b.mutex_);
        if (!b.writer_.write(std::string_view(bytes, size), b.written_)) {
            errno = EIO;  // more text than was read: nothing to write it back as
            return 0;
        }
    }
    // As LineWriter: glibc's fwrite may count bytes whose write failed, which the error flag tells.
    if (!b.written_.empty() && (std::fwrite(b.written_.data(), 1, b.written_.size(), b.out_) != b.written_.size() || std::ferror(b.out_) != 0)) {
        b.error_ = errno;
        return 0;
    }
    b.written_.clear();
    return static_cast<ssize_t>(size);
}

int WrittenBack::finish() {
    if (stream_ == nullptr) return error_;
    if (std::fflush(stream_) != 0 && error_ == 0) error_ = errno;
    std::fclose(std::exchange(stream_, nullptr));
    if (error_ != 0) return error_;
    {
        const std::lock_guard lock(mutex_);
        writer_.finish(written_);
    }
    if (std::fwrite(written_.data(), 1, written_.size(), out_) != written_.size() || std::fflush(out_) != 0 || std::ferror(out_) != 0) error_ = errno;
    written_.clear();
    return error_;
}

}  // namespace nurukata::cli
