#pragma once
// The rules that read the built-in tables: decoding a year record, the Gregorian calendar, and
// the sexagenary cycle of years and days. Every Gregorian date is proleptic Gregorian: the rule
// of 4, 100 and 400 applies to every year of the range, before 1582 as after.

#include <array>
#include <cstddef>
#include <string_view>

namespace nurukata::data {

// --- Year records ---------------------------------------------------------------------------

// Returns: the value of one hexadecimal digit (either case), or -1 for any other character.
constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns: true when the text is six hexadecimal digits, the shape of every year record.
constexpr bool isRecord(std::string_view text) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (hexDigit(c) < 0) return false;
    return true;
}

// A decoded record: the two numbers its digits stand for.
struct Record {
    unsigned daishou;   // first four digits: month bits 15..4 (months 1..12), leap month in bits 3..0
    unsigned ganjitsu;  // last two digits: bit 7 February, bit 6 leap month of 30 days, bits 5..0 the day
};

inline constexpr unsigned firstMonthMask = 0x8000;  // bit 15, month 1; halved per regular month
inline constexpr unsigned februaryBit = 0x80;
inline constexpr unsigned longLeapBit = 0x40;
inline constexpr unsigned dayBits = 0x3F;

// Preconditions: isRecord(text).
constexpr Record decode(std::string_view text) {
    unsigned value = 0;
    for (char c : text) value = value * 16 + static_cast<unsigned>(hexDigit(c));
    return {value >> 8, value & 0xFF};
}

// uruu: the regular month that the leap month follows, or 0 for a year without one.
constexpr int uruuOf(Record r) { return static_cast<int>(r.daishou & 0xF); }
constexpr int newYearMonth(Record r) { return (r.ganjitsu & februaryBit) != 0 ? 2 : 1; }
constexpr int newYearDay(Record r) { return static_cast<int>(r.ganjitsu & dayBits); }
// Preconditions: mask is the bit of a regular month, firstMonthMask >> (month - 1).
constexpr int regularLength(Record r, unsigned mask) { return (r.daishou & mask) != 0 ? 30 : 29; }
constexpr int monthLength(Record r, int month) { return regularLength(r, firstMonthMask >> (month - 1)); }
constexpr int leapLength(Record r) { return (r.ganjitsu & longLeapBit) != 0 ? 30 : 29; }

// Returns: the days of the lunisolar year, the leap month included.
constexpr int yearLength(Record r) {
    int days = 0;
    for (int m = 1; m <= 12; ++m) days += monthLength(r, m);
    return days + (uruuOf(r) != 0 ? leapLength(r) : 0);
}

// --- The Gregorian calendar -----------------------------------------------------------------

// floor(a / b) for b > 0, also for negative a.
constexpr long floorDiv(long a, long b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }


constexpr bool isGregorianLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The Gregorian month lengths with a 28-day February; the year model sets February per year.
inline constexpr std::array<int, 13> gregorianMonthLengths = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int gregorianMonthLength(int y, int m) {
    return m == 2 && isGregorianLeap(y) ? 29 : gregorianMonthLengths[static_cast<std::size_t>(m)];
}

// Returns: the number of days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar
// (after H. Hinnant's days_from_civil). Preconditions: m in [1, 12], d valid for the month.
constexpr long daysFromCivil(int y, int m, int d) {
    const long yy = m <= 2 ? y - 1 : y;
    const long era = floorDiv(yy, 400);
    const long yoe = yy - era * 400;                                              // [0, 399]
    const long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;             // [0, 365]
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                       // [0, 146096]
    return era * 146097 + doe - 719468;
}

// A proleptic Gregorian date.
struct CivilDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
    friend constexpr bool operator==(CivilDate, CivilDate) = default;
};
// The days of a date held whole.
constexpr long daysFromCivil(int y, int m, int d);
constexpr long daysFromCivil(CivilDate d) { return daysFromCivil(d.year, d.month, d.day); }

// Returns: the date that lies `days` days after 1970-01-01 (the inverse of daysFromCivil).
constexpr CivilDate civilFromDays(long days) {
    const long z = days + 719468;
    const long era = floorDiv(z, 146097);
    const long doe = z - era * 146097;                                            // [0, 146096]
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;       // [0, 399]
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                     // [0, 365]
    const long mp = (5 * doy + 2) / 153;                                          // [0, 11]
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);                 // [1, 31]
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);                    // [1, 12]
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

static_assert(daysFromCivil(1970, 1, 1) == 0 && civilFromDays(0) == CivilDate{1970, 1, 1});
static_assert(floorDiv(7, 4) == 1 && floorDiv(-7, 4) == -2 && floorDiv(-8, 4) == -2 && floorDiv(0, 4) == 0);

// Returns: New Year's day of the lunisolar year `year` whose record is `r`, in days from 1970-01-01.
constexpr long newYearDays(int year, Record r) { return daysFromCivil(year, newYearMonth(r), newYearDay(r)); }

// --- The Julian calendar and day numbers ----------------------------------------------------

// The Julian Day Number of 1970-01-01, the day that daysFromCivil counts from.
inline constexpr long unixEpochJdn = 2440588;

// Returns: the days from 1970-01-01 (Gregorian) to y-m-d of the Julian calendar, proleptic.
// Preconditions: y > -4800, m in [1, 12], d valid for the month.
constexpr long daysFromJulian(int y, int m, int d) {
    const long a = (14 - m) / 12;  // 1 for January and February, which count with the year before
    const long yy = y + 4800 - a;
    const long mm = m + 12 * a - 3;  // [0, 11], from March
    const long jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - 32083;
    return jdn - unixEpochJdn;
}

// Returns: the Julian calendar date that lies `days` days after 1970-01-01 (Gregorian).
// Preconditions: the date lies after 4800 BC.
constexpr CivilDate julianFromDays(long days) {
    const long c = days + unixEpochJdn + 32082;
    const long dd = (4 * c + 3) / 1461;
    const long e = c - 1461 * dd / 4;
    const long mm = (5 * e + 2) / 153;  // [0, 11], from March
    const int day = static_cast<int>(e - (153 * mm + 2) / 5 + 1);
    const int month = static_cast<int>(mm + 3 - 12 * (mm / 10));
    return {static_cast<int>(dd - 4800 + mm / 10), month, day};
}

constexpr bool isJulianLeap(int y) { return y % 4 == 0; }

// The first day of the Gregorian calendar in Europe, 15 October 1582; the day before it was
// 4 October 1582 of the Julian calendar.
inline constexpr long gregorianReformDay = daysFromCivil(1582, 10, 15);

// Returns: a day's date as it was reckoned in Europe at the time: Julian up to 4 October 1582,
// Gregorian from 15 October 1582.
constexpr CivilDate europeanFromDays(long days) {
    return days < gregorianReformDay ? julianFromDays(days) : civilFromDays(days);
}

// Returns: the day of the week, 0 = Sunday .. 6 = Saturday (1970-01-01 was a Thursday).
constexpr int weekday(long days) { return static_cast<int>(((days + 4) % 7 + 7) % 7); }

static_assert(daysFromJulian(1582, 10, 4) + 1 == gregorianReformDay);
static_assert(julianFromDays(gregorianReformDay - 1) == CivilDate{1582, 10, 4});
static_assert(weekday(0) == 4 && weekday(gregorianReformDay) == 5, "1582-10-15 was a Friday");

// --- The sexagenary cycle -------------------------------------------------------------------

// Returns: x modulo 60 as a cycle number 1..60, a remainder of 0 standing for 60.
constexpr int cycleNumber(long x) {
    long r = x % 60;  // [-59, 59]
    if (r <= 0) r += 60;  // [1, 60]: a remainder of 0 stands for 60
    return static_cast<int>(r);
}

// The year rule: the cycle number of the lunisolar year that begins in Gregorian year y
// (698 is 35 戊戌, 723 is 60 癸亥, 724 is 1 甲子).
constexpr int nenEto(int y) { return cycleNumber(y - 3); }

// eto, the day rule: the cycle number of a Gregorian date. January and February count as months
// 13 and 14 of the year before, so that the leap day ends the counted year. The sum is the day
// number from 1 January of year 1 (= day 1) plus 315, so the result is (day number + 15) mod 60.
// Preconditions: m in [1, 12], d in [1, 31].
constexpr int eto(int y, int m, int d) {
    // floor((M - 2) * 30.59) for M = 3 .. 14: the days before month M, counted from March.
    constexpr std::array<int, 15> monthTerm = {0, 0, 0, 30, 61, 91, 122, 152, 183, 214, 244, 275, 305, 336, 367};
    long Y = y;
    int M = m;
    if (M < 3) {
        M += 12;
        Y -= 1;
    }
    const long n = Y * 365 + floorDiv(Y, 4) - floorDiv(Y, 100) + floorDiv(Y, 400) +
                   monthTerm[static_cast<std::size_t>(M)] + d - 21;
    return cycleNumber(n);
}

static_assert(eto(698, 2, 19) == 59 && eto(701, 2, 17) == 12 && eto(701, 3, 18) == 41);
static_assert(eto(703, 1, 26) == 60 && eto(1872, 2, 9) == 23);
static_assert(cycleNumber(0) == 60 && cycleNumber(61) == 1 && cycleNumber(-1) == 59 && cycleNumber(-60) == 60);
static_assert(nenEto(698) == 35 && nenEto(723) == 60 && nenEto(724) == 1 && nenEto(1872) == 9);

}  // namespace nurukata::data
