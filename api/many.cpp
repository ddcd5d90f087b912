#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine.h"
#include "linerecord.h"
#include "lines.h"
#include "nurukata/record.h"
#include "records.h"

namespace nurukata {

namespace {

// A record as one piece of Records' buffer: its status, the end of each field's bytes (from the
// first field's start, four bytes each), then the fields.
constexpr std::size_t endBytes = 4;
// The fields of a record of a day come to about this, in the forms of the README's table.
constexpr std::size_t typicalRecordBytes = 160;

char statusByte(std::string_view status) { return status == "day" ? 'd' : status == "year" ? 'y' : 'e'; }

// Written with one resize of `out` and a copy of each field, as the engine's handler writes one
// record for every line.
void appendEncoded(std::string& out, const model::DateRecord& record) {
    const auto fields = record.fields();
    std::size_t dataBytes = 0;
    for (const std::string_view field : fields) dataBytes += field.size();
    const std::size_t start = out.size();
    out.resize(start + 1 + fields.size() * endBytes + dataBytes);
    char* at = out.data() + start;
    *at++ = statusByte(record.status);
    char* data = at + fields.size() * endBytes;
    std::uint32_t end = 0;
    for (const std::string_view field : fields) {
        if (!field.empty()) std::memcpy(data + end, field.data(), field.size());  // an empty view may have no data
        end += static_cast<std::uint32_t>(field.size());
        std::memcpy(at, &end, endBytes);
        at += endBytes;
    }
}

// Each line, the date of one item, as its encoded record.
class Encoder final : public cli::LineHandler {
public:
    bool handle(const rows::InputLine& line, std::string& out) override {
        // The engine gives of a line too long only its beginning, which the record shows.
        if (line.tooLong) rows::tooLongRecord(line.text, record_);
        else rows::recordOf(line.text, record_);
        appendEncoded(out, record_);
        return record_.status != "error";
    }

private:
    model::DateRecord record_;  // one for all lines, so that its strings keep their capacity
};

// An item that is not one line as the engine cuts its input: it holds a line end, or it is blank
// (a line the engine skips), or it ends with a CR (which the engine takes for part of a CRLF).
bool isOneLine(std::string_view item) { return item.find('\n') == std::string_view::npos && !item.ends_with('\r') && !rows::isBlank(item); }

// What the engine writes, collected.
std::FILE* openCollector(std::string& bytes) {
    cookie_io_functions_t functions{};
    functions.write = [](void* cookie, const char* data, std::size_t size) -> ssize_t {
        try {
            static_cast<std::string*>(cookie)->append(data, size);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        return static_cast<ssize_t>(size);
    };
    return fopencookie(&bytes, "w", functions);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::size_t Records::size() const noexcept { return starts_.size(); }

Status Records::status(std::size_t record) const noexcept {
    switch (bytes_[starts_[record]]) {
        case 'd': return Status::day;
        case 'y': return Status::year;
        default: return Status::error;
    }
}

std::string_view Records::field(std::size_t record, std::size_t column) const noexcept {
    if (record >= starts_.size() || column >= columns_) return {};
    const char* ends = bytes_.data() + starts_[record] + 1;
    std::uint32_t begin = 0, end = 0;
    if (column > 0) std::memcpy(&begin, ends + (column - 1) * endBytes, endBytes);
    std::memcpy(&end, ends + column * endBytes, endBytes);
    return {ends + columns_ * endBytes + begin, end - begin};
}

Record Records::operator[](std::size_t record) const {
    Record r;
    r.status = status(record);
    r.fields.reserve(columns_);
    for (std::size_t c = 0; c < columns_; ++c) r.fields.emplace_back(field(record, c));
    return r;
}

Records convertMany(std::span<const std::string_view> dates, unsigned jobs) {
    // The items go to the converter's engine as the lines of one input, each read on one of its
    // threads as nurukata-convert reads a line, and come back in their order.
    std::string input;
    std::vector<std::size_t> apart;  // the items that are not one line: converted here
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (isOneLine(dates[i])) {
            input += dates[i];
        } else {
            input += '-';
            apart.push_back(i);
        }
        input += '\n';
    }
    Records records;
    records.columns_ = columns().size();
    // Room for records of a usual size, which the engine's output then fills without being copied
    // as it grows; pages not written to take no memory.
    records.bytes_.reserve(input.size() + dates.size() * (1 + records.columns_ * endBytes + typicalRecordBytes));
    if (!input.empty()) {
        const File in(fmemopen(input.data(), input.size(), "r"));
        const File out(openCollector(records.bytes_));
        if (!in || !out) throw std::bad_alloc();
        const unsigned threads = jobs > 0 ? jobs : cli::availableCores();
        // Every line as it was given: a byte-order mark at the start is the first item's.
        cli::EngineOptions options{.jobs = std::min(threads, cli::maxJobs), .read = {.keepByteOrderMark = true}};
        const cli::EngineResult result = cli::runLines(in.get(), out.get(), "", [] { return std::make_unique<Encoder>(); }, options);
        if (result.stopped != cli::EngineResult::Stop::no) throw std::bad_alloc();
    }
    records.starts_.reserve(dates.size());
    for (std::size_t at = 0; at < records.bytes_.size();) {
        records.starts_.push_back(at);
        std::uint32_t dataBytes = 0;
        std::memcpy(&dataBytes, records.bytes_.data() + at + 1 + (records.columns_ - 1) * endBytes, endBytes);
        at += 1 + records.columns_ * endBytes + dataBytes;
    }
    model::DateRecord record;
    for (const std::size_t i : apart) {
        api::convertInto(dates[i], record);
        records.starts_[i] = records.bytes_.size();
        appendEncoded(records.bytes_, record);
    }
    return records;
}

}  // namespace nurukata
