#pragma once
// The span of years the program knows, and the base that indexes every per-year table.

namespace nurukata::data {

// kijun: the base year. Year Y has index Y - kijun in every per-year table and is row
// Y - kijun of the chronology; index 0 is never used.
inline constexpr int kijun = 697;
inline constexpr int firstYear = 698;
inline constexpr int lastYear = 1872;
inline constexpr int yearCount = lastYear - kijun;  // 1175

// The split period: the years in which a northern and a southern court reigned side by side.
// The main-line tables hold the northern court; the southern court has tables of its own.
inline constexpr int splitFirstYear = 1331;
inline constexpr int splitLastYear = 1392;
inline constexpr int southernBase = splitFirstYear - 1;  // 1330: entry 1 of a southern table begins in 1331

constexpr bool inSplitPeriod(int year) { return year > southernBase && year <= splitLastYear; }

}  // namespace nurukata::data
