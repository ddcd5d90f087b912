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
#if defined(__GLIBC__)
#include <malloc.h>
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
// A block's buffers are kept for the next block up to this size; larger ones, made for a long
// line, are given back once their block is written.
constexpr std::size_t keptBufferBytes = std::size_t{1} << 20;
// The blocks read ahead for each thread: enough that the threads find blocks read while the one
// reading is stopped by the system for a while.
constexpr std::size_t blocksReadAheadPerThread = 4;
// A block larger than this holds a long line, whose handling leaves buffers of its size with the
// handler and the thread: they are given back after it.
constexpr std::size_t longBlockBytes = std::size_t{1} << 18;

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

// What a long line's handling allocated in many small pieces stays with the thread's arena when
// it is freed, unused but resident, in each thread that handled one: given back to the system
// here, so that the memory budget holds for the process, not for each thread.
void handBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The in-order part of a block's handling, just before it is written.
bool passInOrder(InOrder* inOrder, const InputBlock& block, BlockOutput& output) {
    return inOrder == nullptr || inOrder->pass(block, output);
}

// One run over the input, on one thread or several. Every thread, the calling one among them,
// does the same: it takes the next block read (reading more ahead when few are left, one thread at
// a time, so that the blocks are in input order), handles it with a handler of its own, and then
// writes every block that is handled and next in input order, unless another thread is writing
// them already. So no thread waits for another to hand it work, and a thread that the system
// stops holds up no other for long: while it reads, the others take the blocks read ahead; while
// it writes or handles the oldest block, they go on handling, within the budget. The blocks in
// flight, from their reading to their writing, are charged against a budget of bytes, whatever
// the number of threads; no block is read while the budget is spent, and one block may always be
// in flight, however large.
class Run {
public:
    Run(BlockReader& reader, LineWriter& writer, const HandlerMaker& makeHandler, const EngineOptions& options, unsigned threads)
        : reader_(reader),
          writer_(writer),
          makeHandler_(makeHandler),
          inOrder_(options.inOrder),
          budget_(options.memoryBudget),
          threads_(threads),
          readAhead_(blocksReadAheadPerThread * threads) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Runs on the threads it was made for, the calling one among them. No thread outlives the call.
    EngineResult run() {
        {
            std::vector<std::jthread> others;
            for (unsigned i = 1; i < threads_; ++i) {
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
                if (block->input.bytes.size() > longBlockBytes) {
                    handler = makeHandler_();
                    handBackFreedMemory();
                }
                handled(*block);
            }
        } catch (const std::bad_alloc&) {
            stop(EngineResult::Stop::memory);
        }
    }

    // The next block of the input, read ahead, once the budget has room for it; null when there is
    // none, or the run has stopped.
    Block* take() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stopped_ != EngineResult::Stop::no) return nullptr;
            if (!ready_.empty()) {
                Block* block = ready_.front();
                ready_.pop_front();
                if (!reading_ && !ended_ && ready_.size() < readAhead_) readAhead(lock);
                return block;
            }
            if (ended_) return nullptr;
            if (!reading_ && hasRoom()) {
                readAhead(lock);
            } else {
                room_.wait(lock);
            }
        }
    }

    bool hasRoom() const { return charged_ < budget_ || inFlight_.empty(); }

    // Reads blocks ahead, while the budget has room, up to a few for each thread: a thread that
    // comes for a block takes one read already, and one stopped while it reads holds up no other
    // until they are taken. One thread reads at a time, so that the blocks are in input order.
    // Preconditions: `lock` holds mutex_, and no thread is reading.
    void readAhead(std::unique_lock<std::mutex>& lock) {
        reading_ = true;
        while (stopped_ == EngineResult::Stop::no && !ended_ && ready_.size() < readAhead_ && hasRoom()) {
            std::unique_ptr<Block> block;
            if (spare_.empty()) {
                block = std::make_unique<Block>();
            } else {
                block = std::move(spare_.back());
                spare_.pop_back();
                spareHeld_ -= heldBy(*block);
            }
            lock.unlock();
            bool read = false;
            try {
                read = reader_.next(block->input);
            } catch (...) {
                lock.lock();
                reading_ = false;
                throw;
            }
            lock.lock();
            if (!read) {
                ended_ = true;
                keepSpare(std::move(block));
                break;
            }
            block->handled = false;
            block->charged = heldBy(*block) + block->input.bytes.size() * handlingBytesPerInputByte;
            charged_ += block->charged;
            ready_.push_back(block.get());
            inFlight_.push_back(std::move(block));
            room_.notify_one();
        }
        reading_ = false;
        room_.notify_all();
    }

    // `block` is handled: its charge becomes what it holds, and what is next in input order is
    // written, by this thread unless another is writing.
    void handled(Block& block) {
        std::unique_lock lock(mutex_);
        block.handled = true;
        const std::size_t held = heldBy(block);
        charged_ = charged_ - block.charged + held;
        block.charged = held;
        room_.notify_one();
        if (writing_) return;
        writing_ = true;
        while (stopped_ == EngineResult::Stop::no && !inFlight_.empty() && inFlight_.front()->handled) {
            std::unique_ptr<Block> next = std::move(inFlight_.front());
            inFlight_.pop_front();
            lock.unlock();
            const bool written = write(*next);
            lock.lock();
            charged_ -= next->charged;
            keepSpare(std::move(next));
            room_.notify_one();
            if (!written) stopLocked(EngineResult::Stop::output);
        }
        writing_ = false;
    }

    // A block written, kept for the next one to be read into; its buffers too, while the spare
    // blocks hold a small part of the budget. Preconditions: mutex_ is held.
    void keepSpare(std::unique_ptr<Block> block) {
        if (spareHeld_ + heldBy(*block) > budget_ / 4) {
            std::string().swap(block->input.bytes);
            std::string().swap(block->output.text);
        }
        spareHeld_ += heldBy(*block);
        spare_.push_back(std::move(block));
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
    const unsigned threads_;
    const std::size_t readAhead_;  // the blocks read and not yet taken, at most
    std::mutex mutex_;             // guards what follows
    std::condition_variable room_;  // the budget has room, or reading is to end
    std::deque<std::unique_ptr<Block>> inFlight_;  // read and not yet written, in input order
    std::deque<Block*> ready_;                     // of those, the ones no thread has taken yet
    std::vector<std::unique_ptr<Block>> spare_;    // written, their buffers kept for the next
    std::size_t charged_ = 0;    // the charges of the blocks in flight
    std::size_t spareHeld_ = 0;  // what the spare blocks' buffers hold
    bool ended_ = false;       // the input gave its last block
    bool reading_ = false;     // a thread is reading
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
        return Run(reader, writer, makeHandler, options, std::clamp(options.jobs, 1u, maxJobs)).run();
    } catch (const std::bad_alloc&) {
        return {false, EngineResult::Stop::memory, ENOMEM, reader.nextLine()};
    }
}

}  // namespace nurukata::cli
