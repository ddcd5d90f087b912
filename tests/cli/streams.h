#pragma once
// The converter's tests run it on streams in memory: the input from a string, the output and the
// messages collected into strings.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nurukata::cli::testing {

struct Output {
    int status;
    std::string out;
    std::string err;
};

// Calls `run(in, out, err)` with `input` as `in` (/dev/null when empty); returns its status and
// what it wrote.
template <typename Run>
Output withStreams(std::string input, Run&& run) {
    std::FILE* in = input.empty() ? std::fopen("/dev/null", "r") : fmemopen(input.data(), input.size(), "r");
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    const int status = run(in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    Output result{status, std::string(outText, outSize), std::string(errText, errSize)};
    std::free(outText);
    std::free(errText);
    return result;
}

}  // namespace nurukata::cli::testing
