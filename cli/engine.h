#pragma once
// The converter's engine: the input cut into blocks of whole lines, the lines of each block handled
// on a pool of threads, and each block's output written in input order. What a line becomes is
// its handler's business (a record of the date it holds, or the dates found in running text); the
// engine makes the output the same, byte for byte, for any number of threads, and keeps a bounded
// number of blocks in flight, whatever the input's size.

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

using HandlerMaker = std::function<std::unique_ptr<LineHandler>()>;

// More threads than this gain nothing: the calling thread, which reads and writes every byte,
// is then the slowest part.
inline constexpr unsigned maxJobs = 64;

// The cores this process may run on (taskset and cgroups' cpusets included), at least 1.
unsigned availableCores();

// The input read at a time, which gives one block. Small, so that the blocks in flight, a few
// per thread, each with its output (several times the size of its input), hold little memory;
// large enough that handing a block to a thread costs nothing beside converting its lines.
inline constexpr std::size_t inputBlockBytes = 1 << 14;

struct EngineOptions {
    unsigned jobs = 1;                        // threads that handle lines; 1: the calling thread alone
    std::size_t readBytes = inputBlockBytes;  // tests make it small to move the blocks' boundaries
    ReadOptions read = {};                    // how the stream is cut into blocks
    InOrder* inOrder = nullptr;               // what sees the blocks in order, if anything
};

struct EngineResult {
    bool allHandled = true;  // every line's handler returned true
    enum class Stop {
        no,      // the whole input was read and everything written
        input,   // reading failed: what was read before it was handled and written
        output,  // writing failed: the run ended there
    };
    Stop stopped = Stop::no;
    int error = 0;               // errno of the failure
    std::uint64_t nextLine = 1;  // the number of the line after the last one read
};

// Writes `head`, then the output of every line of `in` that is not blank, in input order. No
// thread outlives the call.
EngineResult runLines(std::FILE* in, std::FILE* out, std::string_view head, const HandlerMaker& makeHandler, EngineOptions options = {});

}  // namespace nurukata::cli
