/*
 * Finds which entry of a reign or era table covers a year, using the table of lengths that runs
 * parallel to the names. The public functions check the year's range first, because the shared
 * lookup indexes the names unchecked.
 */
#include "model/reigns.h"

#include "data/calendar.h"

namespace nurukata::model {

namespace {

// Both arrays share N, so name and length tables of different sizes do not compile.
template <std::size_t N>
Reign lookup(int year, const std::array<std::string_view, N>& names, const std::array<int, N>& lengths, int base) {
    const data::EraYear found = data::nenlookup(year, lengths, base);
    return {names[static_cast<std::size_t>(found.slot)], found.slot, found.year};
}

}  // namespace

Reign eraOf(int year, const data::Tables& t) {
    if (!data::inRange(year)) return {};
    return lookup(year, t.nengo, t.nengonen, data::kijun);
}

Reign emperorOf(int year, const data::Tables& t) {
    if (!data::inRange(year)) return {};
    return lookup(year, t.tennou, t.tennounen, data::kijun);
}

std::optional<Reign> southernEraOf(int year, const data::Tables& t) {
    if (!data::inSplitPeriod(year)) return std::nullopt;
    return lookup(year, t.nannengo, t.nannengonen, data::southernBase);
}

std::optional<Reign> southernEmperorOf(int year, const data::Tables& t) {
    if (!data::inSplitPeriod(year)) return std::nullopt;
    return lookup(year, t.nantennou, t.nantennounen, data::southernBase);
}

}  // namespace nurukata::model
