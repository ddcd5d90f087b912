#pragma once
// The converter's engine: the input cut into blocks of whole lines, the lines of each block handled
// on a number of threads, and each block's output written in input order. What a line becomes is
// its handler's business (a record of the date it holds, or the dates found in running text); the
// engine makes the output the same, byte for byte, for any number of threads, and holds the blocks
// in flight within a budget of memory, whatever the input's size and the number of threads.

#include <any>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "lines.h"

namespace nurukata::cli {

using rows::InputBlock;
using rows::InputLine;
using rows::ReadOptions;

// What a block's lines become.
struct BlockOutput {
    std::string text;  // written in input order
    std::any carried;  // what the block's handler leaves to the in-order pass (InOrder), if anything
};

// What becomes of each line that is not blank. Each thread has a handler of its own, so that it
// may keep what it reuses from line to line; it is given the lines of one block after another.
class LineHandler {
public:
    virtual ~LineHandler() = default;
    // Appends the output of `line` to `out`; returns false when the line was an error.
    virtual bool handle(const InputLine& line, std::string& out) = 0;
    // Appends the output of a whole block to `out.text`, which is empty: by default that of each
    // line that is not blank (rows::forEachLine). A handler that writes every line back, blank
    // ones and line ends included, reads the block itself. Returns false when a line was an error.
    virtual bool handleBlock(const InputBlock& block, BlockOutput& out);
};

// What must see the blocks in input order, for output that depends on lines before a block (the
// dates that a text gives relative to an earlier one): called on the calling thread for every
// block, in input order, after its handler and before its output is written. It may keep state
// from block to block.
class InOrder {
public:
    virtual ~InOrder() = default;
    // May rewrite `output`, the block's handler's; returns false when that made a line an error.
    virtual bool pass(const InputBlock& block, BlockOutput& output) = 0;
};

// Makes a handler: one for each thread, and a new one after a block of a long line, so that the
// buffers made for it are given back. It may be called from any thread of a run.
using HandlerMaker = std::function<std::unique_ptr<LineHandler>()>;

// More threads than this gain nothing: reading and writing, one thread at a time, are then the
// slowest part.
inline constexpr unsigned maxJobs = 64;

// The cores this process may run on (taskset and cgroups' cpusets included), at least 1.
unsigned availableCores();

// The input read at a time, which gives one block. Small, so that a block's output (several
// times the size of its input) is small beside the budget, and many blocks stand in flight behind
// one that a stopped thread holds; large enough that taking a block costs nothing beside
// converting its lines.
inline constexpr std::size_t inputBlockBytes = 1 << 14;

// The memory that the blocks in flight may take, from their reading to their writing, at any
// number of threads. A line longer than a block's share of it still goes through, alone.
inline constexpr std::size_t memoryBudget = std::size_t{64} << 20;

struct EngineOptions {
    unsigned jobs = 1;                        // threads, the calling one among them; 1: it alone
    std::size_t readBytes = inputBlockBytes;  // tests make it small to move the blocks' boundaries
    ReadOptions read = {};                    // how the stream is cut into blocks
    InOrder* inOrder = nullptr;               // what sees the blocks in order, if anything
    std::size_t memoryBudget = cli::memoryBudget;  // tests make it small
};

struct EngineResult {
    bool allHandled = true;  // every line's handler returned true
    enum class Stop {
        no,      // the whole input was read and everything written
        input,   // reading failed: what was read before it was handled and written
        output,  // writing failed: the run ended there
        memory,  // memory ran out: the run ended there
    };
    Stop stopped = Stop::no;
    int error = 0;               // errno of the failure
    std::uint64_t nextLine = 1;  // the number of the line after the last one read
};

// Writes `head`, then the output of every line of `in` that is not blank, in input order. No
// thread outlives the call.
EngineResult runLines(std::FILE* in, std::FILE* out, std::string_view head, const HandlerMaker& makeHandler, EngineOptions options = {});

}  // namespace nurukata::cli
