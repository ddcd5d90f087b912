#pragma once
// What a fuzz target does when an invariant breaks: says which, with the input, and aborts, so
// that libFuzzer keeps the input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace nurukata::fuzz {

inline void require(bool holds, const char* what, std::string_view input) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\ninput: %.*s\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

}  // namespace nurukata::fuzz
