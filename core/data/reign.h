#pragma once
// Reign and era tables: a list of entries in chronological order, each a name and a length in
// years. No year is stored; an entry's first year follows from the lengths before it.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace nurukata::data {

struct ReignEntry {
    std::string_view name;
    int years;
};

// Slot i of `names` and of `lengths` is one entry. Slot 0 is never used; every slot after the
// last entry holds an empty name and a length of 0.
template <std::size_t Slots>
struct ReignTable {
    std::array<std::string_view, Slots> names{};
    std::array<int, Slots> lengths{};

    constexpr int entries() const {
        int n = 0;
        for (std::size_t i = 1; i < Slots; ++i) n += lengths[i] > 0 ? 1 : 0;
        return n;
    }
    constexpr int total() const {
        int sum = 0;
        for (std::size_t i = 1; i < Slots; ++i) sum += lengths[i];
        return sum;
    }
};

// Preconditions: the rows fit slots 1..Slots-1.
template <std::size_t Slots, std::size_t N>
constexpr ReignTable<Slots> makeReignTable(const ReignEntry (&rows)[N]) {
    static_assert(N < Slots, "slot 0 stays unused");
    ReignTable<Slots> table;
    for (std::size_t i = 0; i < N; ++i) {
        table.names[i + 1] = rows[i].name;
        table.lengths[i + 1] = rows[i].years;
    }
    return table;
}

// The last slot that holds an entry, or 0 for an empty table.
constexpr int lastEntrySlot(std::span<const int> lengths) {
    for (int slot = static_cast<int>(lengths.size()) - 1; slot > 0; --slot)
        if (lengths[static_cast<std::size_t>(slot)] > 0) return slot;
    return 0;
}

// An entry's slot, and a year's place within it: 1 is the entry's first year (元年).
struct EraYear {
    int slot;
    int year;
};

// nenlookup: the entry that covers `year` and the year within it, counting the table's entries
// from `base` + 1 (697 for the main line, 1330 for the southern court).
// The last entry of a table runs on past its stored length, so a year after the stored entries
// belongs to it: the southern court's last era, 元中, covers 1387..1392 (its years 4 to 9), and
// the main line's last entries run past 1872. No slot after the last entry is ever read.
// Preconditions: year > base; lengths has an entry in slot 1.
constexpr EraYear nenlookup(int year, std::span<const int> lengths, int base) {
    const int last = lastEntrySlot(lengths);
    int r = year - base;
    int slot = 1;
    while (slot < last && lengths[static_cast<std::size_t>(slot)] < r) {
        r -= lengths[static_cast<std::size_t>(slot)];
        ++slot;
    }
    return {slot, r};
}

// The chronology's counting walk over one table: visit(i, slot, counter) for i = 0 .. rows - 1,
// the i-th year counted from the table's first year, with its entry and its year within the entry.
// It moves on when the counter reaches the entry's length, and stays in the last entry (counting
// on) when there is none after it: the same answer as nenlookup for every year.
template <class Visit>
constexpr void countingWalk(std::span<const int> lengths, int rows, Visit&& visit) {
    const int last = lastEntrySlot(lengths);
    int slot = 1;
    int counter = 1;
    for (int i = 0; i < rows; ++i) {
        visit(i, slot, counter);
        if (counter == lengths[static_cast<std::size_t>(slot)] && slot < last) {
            ++slot;
            counter = 1;
        } else {
            ++counter;
        }
    }
}

}  // namespace nurukata::data
