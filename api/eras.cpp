/*
 * Copies the model's era table into values that the caller owns. eras() builds an Era from each
 * row, mapping its line with courtOf() and its first and last days with eraDay(), while
 * eraColumns() hands out a view of the model's own array of names.
 */
#include "nurukata/eras.h"

#include "model/eratable.h"

namespace nurukata {

namespace {

CivilDate civil(data::CivilDate d) { return {d.year, d.month, d.day}; }

EraDay eraDay(const model::EraDay& d) {
    EraDay day{d.eraYear, d.lunarYear, d.month, d.leap, d.day, civil(d.gregorian), std::nullopt};
    if (d.julian) day.julian = civil(*d.julian);
    return day;
}

Court courtOf(data::EraLine line) {
    switch (line) {
        case data::EraLine::north: return Court::north;
        case data::EraLine::south: return Court::south;
        // Leaves the switch for the return below, which gives every path out of the function a
        // value.
        case data::EraLine::main: break;
    }
    return Court::main;
}

}  // namespace

std::vector<Era> eras() {
    std::vector<Era> all;
    all.reserve(model::eraTable().size());
    for (const model::EraRow& row : model::eraTable()) {
        Era era{std::string(row.start->name), std::string(row.start->reading), row.latin, courtOf(row.start->line),
                eraDay(row.first), std::nullopt, row.years(), std::string(row.calendarSystem), row.note};
        if (row.last) era.last = eraDay(*row.last);
        all.push_back(std::move(era));
    }
    return all;
}

std::span<const std::string_view> eraColumns() noexcept { return model::eraColumns; }

}  // namespace nurukata
