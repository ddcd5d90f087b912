#include "scan.h"

#include <any>
#include <vector>

#include "model/texts.h"

#include "encoding.h"
#include "lines.h"

namespace nurukata::cli {

using rows::Format;
using rows::InputBlock;
using rows::Line;
using rows::LineSplitter;

namespace {

// As model::appendAnnotated, each annotation between the marks of an insertion.
void appendMarked(std::string& out, std::string_view line, std::span<const model::FoundDate> found, model::Reckoning reckoning) {
    std::size_t copied = 0;
    for (const model::FoundDate& date : found) {
        const std::string annotation = model::annotationOf(date, reckoning);
        if (annotation.empty()) continue;
        const std::size_t end = date.offset + date.length;
        out.append(line.substr(copied, end - copied));
        out += files::insertionBegins;
        out += annotation;
        out += files::insertionEnds;
        copied = end;
    }
    out.append(line.substr(copied));
}

// What one line becomes: the records of its dates, or the line with its dates annotated. The
// options are the text's, which may change between its streams (TextScan::markInsertions).
class DatesOfLine {
public:
    explicit DatesOfLine(const ScanOptions& options) : options_(options) {}

    // Writes the output of `line`; returns false when a record was an error.
    bool write(const Line& line, model::ScanState& state, std::string& out) {
        found_.clear();
        scanner_.scan(line.text, line.number, state, found_);
        if (options_.mode == ScanMode::annotate) {
            if (options_.markInsertions) appendMarked(out, line.text, found_, options_.reckoning);
            else model::appendAnnotated(out, line.text, found_, options_.reckoning);
            out += line.end;
            return true;
        }
        bool all = true;
        for (const model::FoundDate& date : found_) {
            all &= !date.isError();
            writeRecord(line.text, line.number, date, out);
        }
        return all;
    }

    // A line too long, as the converter treats it: no date is looked for in it; --scan writes one
    // error record of its beginning, --annotate writes it back as it is.
    bool writeTooLong(const InputBlock& block, std::string& out) {
        if (options_.mode == ScanMode::annotate) {
            out += block.bytes;
            return true;
        }
        if (block.continued) return true;
        rows::tooLongRecord(block.bytes, record_);
        if (options_.format == Format::text) {
            appendPlace(out, block.firstLine, 1);
            out += record_.input + ": " + record_.note + "\n";
        } else {
            rows::appendScanRecord(out, options_.format, block.firstLine, 1, record_);
        }
        return false;
    }

private:
    static void appendPlace(std::string& out, std::uint64_t line, std::uint64_t column) {
        model::appendNumber(out, static_cast<long>(line));
        out += ':';
        model::appendNumber(out, static_cast<long>(column));
        out += ": ";
    }

    void writeRecord(std::string_view text, std::uint64_t number, const model::FoundDate& date, std::string& out) {
        if (options_.format != Format::text) {
            model::recordOfFound(text, date, record_);
            rows::appendScanRecord(out, options_.format, number, date.column, record_);
            return;
        }
        // The conversion sentence of the status line, as the text format writes it for a date given.
        appendPlace(out, number, date.column);
        out += text.substr(date.offset, date.length);
        out += ": ";
        out += rows::conversionOfFound(date);
        out += '\n';
    }

    const ScanOptions& options_;
    model::LineScanner scanner_;
    std::vector<model::FoundDate> found_;
    model::DateRecord record_;
};

// What a block's handler leaves to the in-order pass.
struct BlockHead {
    // The block's first lines, up to and with the first that holds a date and no relative one,
    // when they hold a relative date, which the dates before the block decide: their bytes, the
    // pass's to scan and write.
    std::size_t bytesLeft = 0;
    bool dateFound = false;  // the block has such a line: then `end` is the state after the block
    model::ScanState end;
};

// Each block scanned as if no date were known before it.
class BlockScanner final : public LineHandler {
public:
    explicit BlockScanner(const ScanOptions& options) : lines_(options) {}

    bool handle(const rows::InputLine&, std::string&) override { return true; }  // handleBlock reads every line itself

    bool handleBlock(const InputBlock& block, BlockOutput& out) override {
        BlockHead head;
        if (block.tooLong || block.continued) {
            out.carried = head;
            return lines_.writeTooLong(block, out.text);
        }
        model::ScanState state = model::ScanState::unknownBefore();
        std::size_t firstLinesEnd = 0;  // the end of the first lines' output
        bool firstLinesAll = true, restAll = true;
        LineSplitter lines(block.bytes, block.firstLine);
        for (Line line; lines.next(line);) {
            const bool first = !state.knowsBefore();
            const bool all = lines_.write(line, state, out.text);
            (first ? firstLinesAll : restAll) &= all;
            if (first) {
                head.bytesLeft = block.bytes.size() - lines.rest().size();
                firstLinesEnd = out.text.size();
            }
        }
        head.dateFound = state.knowsBefore();
        head.end = state;
        bool all = firstLinesAll && restAll;
        if (state.skippedRelative()) {
            out.text.erase(0, firstLinesEnd);
            all = restAll;
        } else {
            head.bytesLeft = 0;
        }
        out.carried = head;
        return all;
    }

private:
    DatesOfLine lines_;
};

}  // namespace

// The lines that a block's handler left, scanned in input order from the last date before them.
class TextScan::Pass final : public InOrder {
public:
    explicit Pass(const ScanOptions& options) : lines_(options) {}

    bool pass(const InputBlock& block, BlockOutput& output) override {
        const auto& head = std::any_cast<const BlockHead&>(output.carried);
        std::string left;
        bool all = true;
        LineSplitter lines(std::string_view(block.bytes).substr(0, head.bytesLeft), block.firstLine);
        for (Line line; lines.next(line);) all &= lines_.write(line, state_, left);
        output.text.insert(0, left);
        if (head.dateFound) state_ = head.end;
        return all;
    }

private:
    DatesOfLine lines_;
    model::ScanState state_;
};

TextScan::TextScan(ScanOptions options) : options_(options), pass_(std::make_unique<Pass>(options_)) {}

TextScan::~TextScan() = default;

std::string TextScan::head() const {
    std::string head;
    if (options_.mode == ScanMode::scan) rows::appendScanHeader(head, options_.format);
    return head;
}

EngineResult TextScan::run(std::FILE* in, std::FILE* out, std::string_view head, unsigned jobs, std::size_t readBytes) {
    const bool annotate = options_.mode == ScanMode::annotate;
    EngineOptions engine{.jobs = jobs, .readBytes = readBytes, .read = {annotate, annotate, nextLine_}, .inOrder = pass_.get()};
    const EngineResult result = runLines(in, out, head, [this] { return std::make_unique<BlockScanner>(options_); }, engine);
    nextLine_ = result.nextLine;
    return result;
}

}  // namespace nurukata::cli
