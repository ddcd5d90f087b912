#pragma once
// nurukata-convert --scan and --annotate: the dates of running text (model/scan.h), each written as
// one record after its line and column, or the text written back with each date's other date
// after it (model/annotate.h).
//
// On the converter's engine, the lines of each block are scanned on one of its threads as if no
// date were known before the block. The dates that a text gives relative to an earlier one need
// the last date of the blocks before: a block whose first lines hold one before its own first
// date leaves those lines to the in-order pass, which scans them again, on the calling thread and
// in input order, from the last date of the text so far. So the output is the same, byte for
// byte, for any number of threads, and nearly all of the work is still spread over them.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "model/annotate.h"
#include "model/scan.h"

#include "engine.h"
#include "format.h"
#include "linerecord.h"

namespace nurukata::cli {

enum class ScanMode {
    scan,      // one record for each date found
    annotate,  // the text written back, each date's other date inserted after it
};

struct ScanOptions {
    ScanMode mode = ScanMode::scan;
    rows::Format format = rows::Format::text;                  // --scan's records
    model::Reckoning reckoning = model::Reckoning::gregorian;  // --annotate's Western dates
    // --annotate: each insertion between files::insertionBegins and insertionEnds, for a text that
    // is written back in its own encoding (encodedtext.h).
    bool markInsertions = false;
};

// One text, read from one stream after another (the files given, in order) as if they were one:
// its lines numbered on from stream to stream, its relative dates taken across them.
class TextScan {
public:
    explicit TextScan(ScanOptions options);
    ~TextScan();
    TextScan(const TextScan&) = delete;
    TextScan& operator=(const TextScan&) = delete;

    // What the output begins with: --scan's header line, in the formats that have one.
    std::string head() const;
    // Whether --annotate marks its insertions in the streams scanned from now on (ScanOptions).
    void markInsertions(bool mark) { options_.markInsertions = mark; }
    // Scans the next stream of the text to `out`, after `head`, on `jobs` threads; `readBytes` as
    // EngineOptions has it. EngineResult::allHandled is false when some record was an error.
    EngineResult run(std::FILE* in, std::FILE* out, std::string_view head, unsigned jobs, std::size_t readBytes = inputBlockBytes);

private:
    class Pass;
    ScanOptions options_;
    std::unique_ptr<Pass> pass_;  // the in-order pass, which carries the last date from stream to stream
    std::uint64_t nextLine_ = 1;  // the number of the next stream's first line
};

}  // namespace nurukata::cli
