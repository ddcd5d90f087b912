#include "model/reigns.h"

#include <algorithm>
#include <array>

#include "data/calendar.h"
#include "data/nengo.h"
#include "model/calendar.h"
#include "model/era.h"
#include "model/texts.h"

namespace nurukata::model {

namespace {

const data::Tables& tables = data::builtinTables;

template <std::size_t N>
TableEntry lookup(int year, const std::array<std::string_view, N>& names, const std::array<int, N>& lengths, int base) {
    // The slot found in the lengths also indexes the names, so both arrays must keep the same
    // order.
    const data::EraYear found = data::nenlookup(year, lengths, base);
    return {names[static_cast<std::size_t>(found.slot)], found.slot, found.year};
}

// Without a bracket, find gives npos and substr returns the whole name. The result is a view into
// the table's own text.
std::string_view bare(std::string_view name) { return name.substr(0, name.find('(')); }

template <std::size_t N>
void addEras(std::vector<Era>& eras, Court court, const std::array<std::string_view, N>& names,
             const std::array<int, N>& lengths, int firstYear, int lastYear) {
    const int last = data::lastEntrySlot(lengths);
    int year = firstYear;
    for (int slot = 1; slot <= last; ++slot) {
        const int length = lengths[static_cast<std::size_t>(slot)];
        const auto name = names[static_cast<std::size_t>(slot)];
        // An era of 3 years from 1100 ends in 1102, since its first year counts. The last slot
        // ignores its length and runs to lastYear.
        const int end = slot == last ? lastYear : std::min(lastYear, year + length - 1);
        // A name stored without a reading in brackets is left out, but its length is still added
        // below, or all later eras would start too early.
        if (name.find('(') != std::string_view::npos) eras.push_back({court, slot, name, bare(name), year, end});
        year += length;
    }
}

}  // namespace

TableEntry tableEraOf(int year, const data::Tables& t) {
    if (!data::inRange(year)) return {};
    return lookup(year, t.nengo, t.nengonen, data::kijun);
}

TableEntry emperorOf(int year, const data::Tables& t) {
    if (!data::inRange(year)) return {};
    return lookup(year, t.tennou, t.tennounen, data::kijun);
}

std::optional<TableEntry> southernTableEraOf(int year, const data::Tables& t) {
    // Outside the split there is no southern entry, which japaneseYearText takes to mean one name
    // is enough.
    if (!data::inSplitPeriod(year)) return std::nullopt;
    return lookup(year, t.nannengo, t.nannengonen, data::southernBase);
}

std::optional<TableEntry> southernEmperorOf(int year, const data::Tables& t) {
    if (!data::inSplitPeriod(year)) return std::nullopt;
    return lookup(year, t.nantennou, t.nantennounen, data::southernBase);
}

const std::vector<Era>& allEras() {
    static const std::vector<Era> eras = [] {
        std::vector<Era> all;
        addEras(all, Court::main, tables.nengo, tables.nengonen, data::firstYear, data::lastYear);
        addEras(all, Court::southern, tables.nannengo, tables.nannengonen, data::splitFirstYear, data::splitLastYear);
        return all;
    }();
    return eras;
}

std::vector<Era> erasNamed(std::string_view bareName) {
    std::vector<Era> found;
    for (const Era& era : allEras())
        if (era.bareName == bareName) found.push_back(era);
    return found;
}

const std::string& japaneseYearText(int year) {
    // Made once for every year: the converter names a year on every line. The counting walk names
    // them all in one pass (tableEraOf gives the same for each year), where a lookup for each year
    // would count again from the first era.
    static const auto texts = [] {
        std::array<std::string, data::yearCount + 1> all;
        data::countingWalk(tables.nengonen, data::yearCount, [&](int row, int slot, int eraYear) {
            const int y = data::kijun + 1 + row;
            std::string& text = all[static_cast<std::size_t>(y - data::kijun)];
            // No era names these years: they are counted by the reign, as documents of them are
            // (文武天皇3年), and as the conversion of each of their days names it.
            if (y < data::firstNamedYear) {
                text = documentYearText(newYearOf(y));
                return;
            }
            const std::string northText = eraYearText(bare(tables.nengo[static_cast<std::size_t>(slot)]), eraYear);
            const auto south = southernTableEraOf(y);
            const std::string southText = south ? eraYearText(bare(south->name), south->year) : northText;
            // 建武 (1334–35) was both courts' era: one name, as the documents of either give it.
            if (southText == northText) {
                text = northText;
                return;
            }
            appendBothCourts(text, [&](std::string& t) { t += northText; }, [&](std::string& t) { t += southText; });
        });
        return all;
    }();
    static const std::string outside;
    if (!data::inRange(year)) return outside;
    return texts[static_cast<std::size_t>(year - data::kijun)];
}

}  // namespace nurukata::model
