#pragma once
// A text to scan in the encoding it is in, at the converter's edges (encoding.h): each file read
// into the UTF-8 that the engine and the scanner read, and --annotate's output written back in
// the file's own encoding, its own bytes with the insertions. Between the two edges the engine
// runs as on any UTF-8 text.

#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "encoding.h"

namespace nurukata::cli {

class WrittenBack;

// One file of a text (or standard input), its encoding told before anything of it is scanned.
class EncodedText {
public:
    explicit EncodedText(std::FILE* in);
    ~EncodedText();
    EncodedText(const EncodedText&) = delete;
    EncodedText& operator=(const EncodedText&) = delete;

    enum class Told {
        yes,
        cannotRead,  // error() says why
        cannotTell,  // no encoding named, and none told from its first bytes
    };
    // Takes `named`, or (nothing) tells the encoding from the first bytes, which are read again
    // from the stream where it can go back to them, and else kept.
    Told tell(std::optional<files::Encoding> named);
    files::Encoding encoding() const { return encoding_; }
    int error() const { return error_; }

    // The text as UTF-8, to be read once: the stream itself for a UTF-8 file read from where it
    // began; otherwise a stream that reads it and decodes what it reads, each byte read given to
    // `back` first when it is not null. Nothing when no stream could be made (error()).
    std::FILE* utf8(WrittenBack* back);

private:
    struct Reading;
    static ssize_t read(void* cookie, char* buffer, std::size_t size);
    static int close(void* cookie);

    std::FILE* in_;
    files::Encoding encoding_ = files::Encoding::utf8;
    std::string head_;      // what was read to tell the encoding, when the stream cannot go back
    bool headKept_ = false;
    int error_ = 0;
    std::FILE* stream_ = nullptr;  // made by utf8()
    std::unique_ptr<Reading> reading_;
};

// --annotate's output in the encoding of a file of the text: the stream the engine writes into,
// with each insertion marked (files::insertionBegins), which writes to `out` the file's bytes as
// read with the insertions encoded between them. Its reading and its writing run on different
// threads of the engine.
class WrittenBack {
public:
    WrittenBack(std::FILE* out, files::Encoding encoding);
    ~WrittenBack();
    WrittenBack(const WrittenBack&) = delete;
    WrittenBack& operator=(const WrittenBack&) = delete;

    // The next bytes of the file, as read.
    void addSource(std::string_view bytes);
    // The stream to give the engine as its output; nothing when it could not be made (errno).
    std::FILE* stream();
    // Writes out what is left and closes the stream. Returns: 0, or errno of the first write to
    // `out` that failed.
    int finish();

private:
    static ssize_t write(void* cookie, const char* bytes, std::size_t size);

    std::FILE* out_;
    std::mutex mutex_;
    files::InsertionWriter writer_;
    std::string written_;  // what the writer gave, to go to `out`
    std::FILE* stream_ = nullptr;
    int error_ = 0;
};

}  // namespace nurukata::cli
