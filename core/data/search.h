#pragma once
// A binary search over the built-in tables that does not branch on what it compares. The keys a
// conversion looks up (the first characters of an era name, an older character form) are as good
// as random, so a search that branches at each step guesses about half of its steps wrong, and
// each wrong guess costs more than the step.

#include <cstddef>
#include <iterator>

namespace nurukata::data {

// Returns: the place of the first element of `sorted` for which `before` is false, as
// std::partition_point finds it. Preconditions: `before` is true of a first part of `sorted` and
// false of the rest.
template <typename Sorted, typename Before>
constexpr std::size_t partitionPoint(const Sorted& sorted, Before before) {
    std::size_t n = std::size(sorted);
    if (n == 0) return 0;
    std::size_t base = 0;  // the point lies in [base, base + n]
    while (n > 1) {
        const std::size_t half = n / 2;
        base += before(sorted[base + half]) ? half : 0;  // a conditional move, not a jump
        n -= half;
    }
    return base + (before(sorted[base]) ? 1 : 0);
}

}  // namespace nurukata::data
