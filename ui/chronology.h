#pragma once
// The chronology's rows and years: row r of Grid1 holds the year r + kijun, as every per-year
// table does; row 0 is the header row.

#include "data/kijun.h"

namespace nurukata::ui {

constexpr int yearOfRow(int row) { return row + data::kijun; }
constexpr int rowOfYear(int year) { return year - data::kijun; }

}  // namespace nurukata::ui
