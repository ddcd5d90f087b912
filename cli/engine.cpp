#include "engine.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

#include "output.h"

namespace nurukata::cli {

using rows::BlockReader;

namespace {

// What a block is charged against the budget, at most, while it is read and handled: the memory of
// a handler working on it (the scanner's decoded copy of a line takes some thirteen bytes a byte)
// and of its output (a record of a short line is ten to twenty times the line). Once handled, a
// block is charged what its buffers hold.
constexpr std::size_t handlingBytesPerInputByte = 16;
// A block's buffers, and a handler's, are kept for the next block up to this size; larger ones,
// made for a long line, are given back once their block is written.
constexpr std::size_t keptBufferBytes = std::size_t{1} << 20;

// One block of the input, from its reading to its writing.
struct Block {
    InputBlock input;
    BlockOutput output;
    std::size_t charged = 0;  // against the budget
    bool allHandled = true;
    bool handled = false;  // guarded by Run::mutex_
};

std::size_t heldBy(const Block& block) { return block.input.bytes.capacity() + block.output.text.capacity(); }

void giveBackLargeBuffers(Block& block) {
    if (block.input.bytes.capacity() > keptBufferBytes) std::string().swap(block.input.bytes);
    if (block.output.text.capacity() > keptBufferBytes) std::string().swap(block.output.text);
    block.output.carried.reset();
}

// The in-order part of a block's handling, just before it is written.
bool passInOrder(InOrder* inOrder, const InputBlock& block, BlockOutput& output) {
    return inOrder == nullptr || inOrder->pass(block, output);
}

// One run over the input, on one thread or several. Every thread, the calling one among them,
// does the same: it reads the next block (one thread at a time, so that the blocks are numbered
// in input order), handles it with a handler of its own, and then writes every block that is
// handled and next in input order, unless another thread is writing them already. So no thread
// waits for another to hand it work, and a thread that the system stops holds up the writing
// only: the others go on reading and handling, within the budget. The blocks in flight, from
// their reading to their writing, are charged against a budget of bytes, whatever the number of
// threads; a thread waits to read while the budget is spent, and one block may always be in
// flight, however large.
class Run {
public:
    Run(BlockReader& reader, LineWriter& writer, const HandlerMaker& makeHandler, const EngineOptions& options)
        : reader_(reader), writer_(writer), makeHandler_(makeHandler), inOrder_(options.inOrder), budget_(options.memoryBudget) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Preconditions: threads >= 1. No thread outlives the call.
    EngineResult run(unsigned threads) {
        {
            std::vector<std::jthread> others;
            for (unsigned i = 1; i < threads; ++i) {
                try {
                    others.emplace_back([this] { work(); });
                } catch (const std::system_error&) {
                    break;  // as many threads as the system gives
                }
            }
            work();
        }
        if (stopped_ == EngineResult::Stop::memory) return {false, EngineResult::Stop::memory, ENOMEM, reader_.nextLine()};
        if (stopped_ == EngineResult::Stop::output) return {false, EngineResult::Stop::output, writer_.error(), reader_.nextLine()};
        const bool written = writer_.finish();
        if (reader_.failed()) return {all_, EngineResult::Stop::input, reader_.error(), reader_.nextLine()};
        if (!written) return {all_, EngineResult::Stop::output, writer_.error(), reader_.nextLine()};
        return {all_, EngineResult::Stop::no, 0, reader_.nextLine()};
    }

private:
    void work() {
        try {
            std::unique_ptr<LineHandler> handler = makeHandler_();
            while (Block* block = take()) {
                block->output.text.clear();
                block->allHandled = handler->handleBlock(block->input, block->output);
                // A handler that worked on a long line keeps buffers of its size: a new one has none.
                if (block->input.bytes.size() > keptBufferBytes) handler = makeHandler_();
                handled(*block);
            }
        } catch (const std::bad_alloc&) {
            stop(EngineResult::Stop::memory);
        }
    }

    // The next block of the input, once the budget has room for it; null when there is none, or
    // the run has stopped.
    Block* take() {
        std::lock_guard reading(readMutex_);
        std::unique_ptr<Block> block;
        {
            std::unique_lock lock(mutex_);
            // Only the thread that holds readMutex_ waits here.
            room_.wait(lock, [&] { return stopped_ != EngineResult::Stop::no || ended_ || charged_ < budget_ || inFlight_.empty(); });
            if (stopped_ != EngineResult::Stop::no || ended_) return nullptr;
            if (spare_.empty()) {
                block = std::make_unique<Block>();
            } else {
                block = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        const bool read = reader_.next(block->input);
        std::lock_guard lock(mutex_);
        if (!read) {
            ended_ = true;
            spare_.push_back(std::move(block));
            return nullptr;
        }
        block->handled = false;
        block->charged = heldBy(*block) + block->input.bytes.size() * handlingBytesPerInputByte;
        charged_ += block->charged;
        inFlight_.push_back(std::move(block));
        return inFlight_.back().get();
    }

    // `block` is handled: its charge becomes what it holds, and what is next in input order is
    // written, by this thread unless another is writing.
    void handled(Block& block) {
        std::unique_lock lock(mutex_);
        block.handled = true;
        const std::size_t held = heldBy(block);
        charged_ = charged_ - block.charged + held;
        block.charged = held;
        if (writing_) return;
        writing_ = true;
        while (stopped_ == EngineResult::Stop::no && !inFlight_.empty() && inFlight_.front()->handled) {
            std::unique_ptr<Block> next = std::move(inFlight_.front());
            inFlight_.pop_front();
            lock.unlock();
            const bool written = write(*next);
            lock.lock();
            charged_ -= next->charged;
            spare_.push_back(std::move(next));
            room_.notify_one();
            if (!written) stopLocked(EngineResult::Stop::output);
        }
        writing_ = false;
    }

    // Only the writing thread calls it, one at a time.
    bool write(Block& block) {
        all_ &= block.allHandled;
        all_ &= passInOrder(inOrder_, block.input, block.output);
        const bool written = writer_.write(block.output.text);
        giveBackLargeBuffers(block);
        return written;
    }

    void stop(EngineResult::Stop why) {
        std::lock_guard lock(mutex_);
        stopLocked(why);
    }
    void stopLocked(EngineResult::Stop why) {
        if (stopped_ == EngineResult::Stop::no) stopped_ = why;
        room_.notify_all();
    }

    BlockReader& reader_;
    LineWriter& writer_;
    const HandlerMaker& makeHandler_;
    InOrder* inOrder_;
    const std::size_t budget_;
    std::mutex readMutex_;  // held by the thread that reads
    std::mutex mutex_;      // guards what follows
    std::condition_variable room_;  // the budget has room, or reading is to end
    std::deque<std::unique_ptr<Block>> inFlight_;  // read and not yet written, in input order
    std::vector<std::unique_ptr<Block>> spare_;    // written, their buffers kept for the next
    std::size_t charged_ = 0;  // the charges of the blocks in flight
    bool ended_ = false;       // the input gave its last block
    bool writing_ = false;     // a thread is writing
    EngineResult::Stop stopped_ = EngineResult::Stop::no;
    bool all_ = true;  // every block written so far was handled without an error; the writer's
};

}  // namespace

bool LineHandler::handleBlock(const InputBlock& block, BlockOutput& out) {
    bool all = true;
    rows::forEachLine(block, [&](const InputLine& line) { all &= handle(line, out.text); });
    return all;
}

unsigned availableCores() {
#if defined(__linux__)
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

EngineResult runLines(std::FILE* in, std::FILE* out, std::string_view head, const HandlerMaker& makeHandler, EngineOptions options) {
    BlockReader reader(in, std::clamp<std::size_t>(options.readBytes, 1, rows::maxLineBytes), options.read);
    LineWriter writer(out);
    try {
        writer.buffer() += head;
        return Run(reader, writer, makeHandler, options).run(std::clamp(options.jobs, 1u, maxJobs));
    } catch (const std::bad_alloc&) {
        return {false, EngineResult::Stop::memory, ENOMEM, reader.nextLine()};
    }
}

}  // namespace nurukata::cli
