#include "engine.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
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

// Handles the lines of `block` into `output`, written over; returns whether every line was handled
// without an error. The one function that turns input into output, whichever thread calls it.
bool handleBlock(const InputBlock& block, LineHandler& handler, BlockOutput& output) {
    output.text.clear();
    return handler.handleBlock(block, output);
}

// The in-order part of a block's handling, on the calling thread, just before it is written.
bool passInOrder(InOrder* inOrder, const InputBlock& block, BlockOutput& output) {
    return inOrder == nullptr || inOrder->pass(block, output);
}

EngineResult outputFailed(const BlockReader& reader, const LineWriter& writer) {
    return {false, EngineResult::Stop::output, writer.error(), reader.nextLine()};
}

// After the last block: the input's failure, or the output's at its end, or none.
EngineResult ended(bool allHandled, const BlockReader& reader, LineWriter& writer) {
    const bool written = writer.finish();
    if (reader.failed()) return {allHandled, EngineResult::Stop::input, reader.error(), reader.nextLine()};
    if (!written) return {allHandled, EngineResult::Stop::output, writer.error(), reader.nextLine()};
    return {allHandled, EngineResult::Stop::no, 0, reader.nextLine()};
}

EngineResult runHere(BlockReader& reader, LineWriter& writer, LineHandler& handler, InOrder* inOrder) {
    InputBlock block;
    BlockOutput output;
    bool all = true;
    while (reader.next(block)) {
        all &= handleBlock(block, handler, output);
        all &= passInOrder(inOrder, block, output);
        if (!writer.write(output.text)) return outputFailed(reader, writer);
    }
    return ended(all, reader, writer);
}

// Worker threads that handle blocks, fed and emptied by the calling thread, which reads the input
// and writes the output. The blocks in flight stand in a ring: block n in slot n % size. The
// calling thread reads a block into the slot after the newest, once the block that held it
// before is written, so at most `size` blocks are in flight and each buffer is used again.
class Pool {
public:
    Pool(unsigned jobs, const HandlerMaker& makeHandler, InOrder* inOrder) : inOrder_(inOrder), slots_(jobs * blocksPerJob) {
        for (unsigned i = 0; i < jobs; ++i) {
            try {
                workers_.emplace_back([this, handler = makeHandler()](std::stop_token stop) { work(stop, *handler); });
            } catch (const std::system_error&) {
                break;  // as many threads as the system gives
            }
        }
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    bool started() const { return !workers_.empty(); }

    // The calling thread's part. On a failed write it returns at once: the destructor then stops
    // the workers, each after the block it is handling.
    EngineResult run(BlockReader& reader, LineWriter& writer) {
        bool all = true;
        std::uint64_t read = 0, written = 0;  // blocks read so far, and written
        const auto oldest = [&]() -> Slot& { return slots_[written % slots_.size()]; };
        const auto writeOldest = [&] {
            Slot& slot = oldest();
            ++written;
            all &= slot.allHandled;
            all &= passInOrder(inOrder_, slot.input, slot.output);
            return writer.write(slot.output.text);
        };
        const auto awaitAndWriteOldest = [&] {
            handled(oldest(), true);
            return writeOldest();
        };
        for (;;) {
            // What is handled goes out at once; when every slot is in flight, the oldest is awaited.
            while (written < read && handled(oldest(), read - written == slots_.size()))
                if (!writeOldest()) return outputFailed(reader, writer);
            if (!reader.next(slots_[read % slots_.size()].input)) break;
            publish(read++);
        }
        while (written < read)
            if (!awaitAndWriteOldest()) return outputFailed(reader, writer);
        return ended(all, reader, writer);
    }

private:
    // Enough for each worker to find a block waiting when it finishes one, while the calling
    // thread waits for the oldest.
    static constexpr unsigned blocksPerJob = 4;

    struct Slot {
        InputBlock input;
        BlockOutput output;
        bool allHandled = true;
        bool handled = false;  // guarded by mutex_
    };

    // Whether the block in `slot` is handled; with `wait`, once it is.
    bool handled(Slot& slot, bool wait) {
        std::unique_lock lock(mutex_);
        if (wait) handledChanged_.wait(lock, [&] { return slot.handled; });
        return slot.handled;
    }

    // Hands block `n`, just read into its slot, to the workers.
    void publish(std::uint64_t n) {
        {
            std::lock_guard lock(mutex_);
            slots_[n % slots_.size()].handled = false;
            read_ = n + 1;
        }
        blockRead_.notify_one();
    }

    void work(std::stop_token stop, LineHandler& handler) {
        for (;;) {
            std::uint64_t n;
            {
                std::unique_lock lock(mutex_);
                blockRead_.wait(lock, stop, [&] { return taken_ < read_; });
                if (stop.stop_requested()) return;
                n = taken_++;
            }
            Slot& slot = slots_[n % slots_.size()];
            slot.allHandled = handleBlock(slot.input, handler, slot.output);
            {
                std::lock_guard lock(mutex_);
                slot.handled = true;
            }
            handledChanged_.notify_one();
        }
    }

    InOrder* inOrder_;
    std::mutex mutex_;
    std::condition_variable_any blockRead_;      // a block was read, or the workers are to stop
    std::condition_variable handledChanged_;     // a worker handled a block
    std::uint64_t read_ = 0;   // blocks handed to the workers; guarded by mutex_
    std::uint64_t taken_ = 0;  // blocks a worker has taken; guarded by mutex_
    std::vector<Slot> slots_;
    std::vector<std::jthread> workers_;  // last: stopped and joined before the rest is destroyed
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
    writer.buffer() += head;
    if (options.jobs > 1) {
        Pool pool(std::min(options.jobs, maxJobs), makeHandler, options.inOrder);
        if (pool.started()) return pool.run(reader, writer);
    }
    return runHere(reader, writer, *makeHandler(), options.inOrder);
}

}  // namespace nurukata::cli
