#pragma once
// The true sun (定気) of 天保暦: the moment at which the sun's apparent longitude reaches a
// multiple of 15°, in the local apparent time of Kyoto, by a modern solar theory; and, for the
// years before 1844, the sun that the mean sun of the older systems is measured against.
//
// The theory is ERFA's (Debian's liberfa), the IAU's SOFA routines: the Earth by eraEpv00 (a
// simplified VSOP2000 solution fitted to JPL DE405, whose errors its notes state for these
// years), precession IAU 2006 with nutation IAU 2000B, aberration, and Greenwich apparent sidereal time
// for the equation of time. It was chosen over libnova because its routines are the IAU's
// standard, kept up beside Astropy, and reentrant: the converter asks for terms from several
// threads, and no routine keeps state between calls.

namespace nurukata::model::truesun {

// A moment of Kyoto's local apparent time: a day (from 1970-01-01) and the seconds since its
// apparent midnight, rounded to the second.
struct KyotoMoment {
    long days;
    int seconds;  // [0, 86399]
};

// Returns: the moment near `guessJdUt` (a Julian Date of UT within a few days of it) at which
// the sun's apparent geocentric longitude, on the ecliptic and equinox of date, is `degrees`.
KyotoMoment momentOfLongitude(double degrees, double guessJdUt);

// Returns: the moment of term `index` (0 = 冬至 .. 23 = 大雪) of the list of a lunar year
// (1844..1873) by the true sun: the moment of its longitude near the mean sun's day of it.
KyotoMoment termMomentOfList(int listYear, int index);
// Returns: the moment within the list of a lunar year (1844..1873: from its 冬至 in the year before)
// at which the sun reaches `degrees`, a whole number of degrees.
KyotoMoment momentInList(int listYear, int degrees);

// Returns: the sun's apparent longitude in degrees, [0, 360), at a moment of Kyoto's local
// apparent time: the check of momentOfLongitude by the theory itself.
double apparentLongitudeAt(const KyotoMoment& moment);

}  // namespace nurukata::model::truesun
