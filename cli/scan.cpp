#include "cli/scan.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "cli/converter.h"
#include "cli/lines.h"
#include "model/texts.h"

namespace nurukata::cli {

namespace {

// Calls `handle(text, end, number)` for each of the first `most` lines of a block of whole lines,
// blank ones too: its text without its line end, the line end as written (LF, CRLF, or none at the
// end of the stream), and its number.
template <typename Handle>
void forEachLineWithEnd(const InputBlock& block, std::uint64_t most, Handle&& handle) {
    std::string_view rest = block.bytes;
    for (std::uint64_t number = block.firstLine; !rest.empty() && number - block.firstLine < most; ++number) {
        const std::size_t end = rest.find('\n');
        std::string_view text = rest.substr(0, end);
        std::string_view lineEnd = end == std::string_view::npos ? std::string_view() : rest.substr(end, 1);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
            lineEnd = std::string_view(text.data() + text.size(), lineEnd.size() + 1);
        }
        handle(text, lineEnd, number);
    }
}

// The lines of a block, to number the next block's from.
std::uint64_t linesIn(const InputBlock& block) {
    if (block.continued) return 0;
    if (block.tooLong) return 1;
    const auto ends = static_cast<std::uint64_t>(std::count(block.bytes.begin(), block.bytes.end(), '\n'));
    return ends + (block.bytes.empty() || block.bytes.back() == '\n' ? 0 : 1);
}

// What one line becomes: the records of its dates, or the line with its dates annotated.
class DatesOfLine {
public:
    explicit DatesOfLine(const ScanOptions& options) : options_(options) {}

    // Writes the output of the line `text` (without its line end, `end`); returns false when a
    // record was an error.
    bool write(std::string_view text, std::string_view end, std::uint64_t number, model::ScanState& state, std::string& out) {
        found_.clear();
        scanner_.scan(text, number, state, found_);
        if (options_.mode == ScanMode::annotate) {
            model::appendAnnotated(out, text, found_, options_.reckoning);
            out += end;
            return true;
        }
        bool all = true;
        for (const model::FoundDate& date : found_) {
            all &= !date.isError();
            writeRecord(text, number, date, out);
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
        const std::string_view beginning = wholeCharacters(block.bytes, tooLongShownBytes);
        tooLongRecord(beginning, record_);
        if (options_.format == Format::text) {
            appendPlace(out, block.firstLine, 1);
            out += record_.input + ": " + record_.note + "\n";
        } else {
            appendScanRecord(out, options_.format, block.firstLine, 1, record_);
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
            appendScanRecord(out, options_.format, number, date.column, record_);
            return;
        }
        // The conversion sentence of the status line, as the text format writes it for a date given.
        appendPlace(out, number, date.column);
        out += text.substr(date.offset, date.length);
        out += ": ";
        out += conversionOfFound(date);
        out += '\n';
    }

    ScanOptions options_;
    model::LineScanner scanner_;
    std::vector<model::FoundDate> found_;
    model::DateRecord record_;
};

}  // namespace

namespace {

// What a block's handler leaves to the in-order pass, at the front of the block's output.
struct BlockHead {
    // The block's first lines, up to and with the first that holds a date and no relative one,
    // when they hold a relative date, which the dates before the block decide: their output is
    // the pass's to write.
    std::uint64_t linesLeft = 0;
    bool dateFound = false;  // the block has such a line: then `end` is the state after the block
    model::ScanState end;
};
static_assert(std::is_trivially_copyable_v<BlockHead>);

// Each block scanned as if no date were known before it.
class BlockScanner final : public LineHandler {
public:
    explicit BlockScanner(const ScanOptions& options) : lines_(options) {}

    bool handle(const InputLine&, std::string&) override { return true; }  // handleBlock reads every line itself

    bool handleBlock(const InputBlock& block, std::string& out) override {
        out.resize(sizeof(BlockHead));
        BlockHead head;
        if (block.tooLong || block.continued) {
            const bool all = lines_.writeTooLong(block, out);
            std::memcpy(out.data(), &head, sizeof head);
            return all;
        }
        model::ScanState state = model::ScanState::unknownBefore();
        std::size_t firstLinesEnd = out.size();  // the end of the first lines' output
        bool firstLinesAll = true, restAll = true;
        forEachLineWithEnd(block, maxBlockLines, [&](std::string_view text, std::string_view end, std::uint64_t number) {
            const bool first = !state.knowsBefore();
            const bool all = lines_.write(text, end, number, state, out);
            (first ? firstLinesAll : restAll) &= all;
            if (first) {
                ++head.linesLeft;
                firstLinesEnd = out.size();
            }
        });
        head.dateFound = state.knowsBefore();
        head.end = state;
        bool all = firstLinesAll && restAll;
        if (state.skippedRelative()) {
            out.erase(sizeof head, firstLinesEnd - sizeof head);
            all = restAll;
        } else {
            head.linesLeft = 0;
        }
        std::memcpy(out.data(), &head, sizeof head);
        return all;
    }

private:
    DatesOfLine lines_;
};

}  // namespace

// The lines that a block's handler left, scanned in input order from the last date before them;
// and the lines counted, so that the next stream's are numbered on.
class TextScan::Pass final : public InOrder {
public:
    explicit Pass(const ScanOptions& options) : lines_(options) {}

    bool pass(const InputBlock& block, std::string& output) override {
        BlockHead head;
        std::memcpy(&head, output.data(), sizeof head);
        std::string left;
        bool all = true;
        forEachLineWithEnd(block, head.linesLeft, [&](std::string_view text, std::string_view end, std::uint64_t number) {
            all &= lines_.write(text, end, number, state_, left);
        });
        output.replace(0, sizeof head, left);
        if (head.dateFound) state_ = head.end;
        nextLine_ = block.firstLine + linesIn(block);
        return all;
    }

    std::uint64_t nextLine() const { return nextLine_; }

private:
    DatesOfLine lines_;
    model::ScanState state_;
    std::uint64_t nextLine_ = 1;
};

TextScan::TextScan(ScanOptions options) : options_(options), pass_(std::make_unique<Pass>(options)) {}

TextScan::~TextScan() = default;

std::string TextScan::head() const {
    std::string head;
    if (options_.mode == ScanMode::scan) appendScanHeader(head, options_.format);
    return head;
}

EngineResult TextScan::run(std::FILE* in, std::FILE* out, std::string_view head, unsigned jobs, std::size_t readBytes) {
    const bool annotate = options_.mode == ScanMode::annotate;
    EngineOptions engine{.jobs = jobs, .readBytes = readBytes, .read = {annotate, annotate, pass_->nextLine()}, .inOrder = pass_.get()};
    return runLines(in, out, head, [this] { return std::make_unique<BlockScanner>(options_); }, engine);
}

}  // namespace nurukata::cli
