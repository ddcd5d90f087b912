#pragma once
// Who reigned and which era it was in a given year, for either court, from the reign tables.

#include <optional>
#include <span>
#include <string_view>

#include "data/reign.h"
#include "data/tables.h"

namespace nurukata::model {

// An entry of a reign or era table as it covers one year.
struct Reign {
    std::string_view name;
    int slot;
    int year;  // the year within the entry, 1 = its first (元年)
};

// The main-line era of a year (in 1331..1392 the northern court's); outside 698..1872 a Reign
// with an empty name and slot 0.
Reign eraOf(int year, const data::Tables& t = data::builtinTables);
// The main-line emperor of a year; outside 698..1872 as eraOf.
Reign emperorOf(int year, const data::Tables& t = data::builtinTables);
// The southern court's era and emperor: only for the years 1331..1392, else nothing.
std::optional<Reign> southernEraOf(int year, const data::Tables& t = data::builtinTables);
std::optional<Reign> southernEmperorOf(int year, const data::Tables& t = data::builtinTables);

}  // namespace nurukata::model
