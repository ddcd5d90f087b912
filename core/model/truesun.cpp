#include "model/truesun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "data/solarterms.h"
#include "model/notescalendar.h"

namespace nurukata::model::truesun {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degreesPerRadian = 180.0 / pi;
constexpr double secondsPerDay = 86400.0;
// The moment is found to well under the second it is rounded to.
constexpr double precisionDays = 1e-7;
constexpr int maxSteps = 20;

// Returns: TT - UT in seconds for a year of 500..1900, after the polynomials of Espenak and
// Meeus (NASA, Five Millennium Canon of Solar Eclipses, 2006): about an hour in 700, two minutes
// in 1600, a few seconds in 1800..1900. The years before 1844 need it only to compare a mean
// sun's winter solstice with the true one, to the day.
double deltaTSeconds(double year) {
    if (year < 1600) {
        const double u = (year - 1000) / 100;
        return 1574.2 - 556.01 * u + 71.23472 * u * u + 0.319781 * u * u * u - 0.8503463 * std::pow(u, 4) -
               0.005050998 * std::pow(u, 5) + 0.0083572073 * std::pow(u, 6);
    }
    if (year < 1700) {
        const double t = year - 1600;
        return 120 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129;
    }
    if (year < 1800) {
        const double t = year - 1700;
        return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t - std::pow(t, 4) / 1174000;
    }
    if (year < 1860) {
        const double t = year - 1800;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t - 0.00037436 * std::pow(t, 4) +
               0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
    }
    const double t = year - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
}

double wrapRadians(double a) {  // [0, 2π)
    a = std::fmod(a, 2 * pi);
    return a < 0 ? a + 2 * pi : a;
}

// The sun as seen from the Earth's centre at a moment: its apparent longitude, the days it takes
// to move a radian (for Newton's steps), and its apparent local hour angle at Kyoto (0 at noon).
struct ApparentSun {
    double longitude;  // radians, [0, 2π)
    double daysPerRadian;
    double hourAngle;  // radians, [0, 2π)
};

// The mean obliquity near 1850, for the rate of Newton's steps only.
constexpr double obliquityForRate = 23.44 / degreesPerRadian;

// The sun's apparent direction from the Earth's centre (GCRS), and its rate along the ecliptic.
struct SunDirection {
    double direction[3];
    double daysPerRadian;
};

SunDirection sunDirection(double tt1, double tt2) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);  // outside 1900-2100 it warns; its notes give the errors there
    // The sun from the Earth: the reverse of the Earth's heliocentric position. Over the light
    // time the sun moves a few kilometres about the barycentre, far below the precision needed.
    double toSun[3], sunVelocity[3];
    eraSxp(-1.0, pvh[0], toSun);
    eraSxp(-1.0, pvh[1], sunVelocity);
    double distance, direction[3];
    eraPn(toSun, &distance, direction);
    double velocity[3];
    eraSxp(1.0 / ERFA_DC, pvb[1], velocity);  // the Earth's barycentric velocity, in units of c
    SunDirection out{};
    eraAb(direction, velocity, distance, std::sqrt(1.0 - eraPdp(velocity, velocity)), out.direction);
    // The sun's angular motion about the pole of the ecliptic.
    double motion[3], pole[3] = {0.0, -std::sin(obliquityForRate), std::cos(obliquityForRate)};
    eraPxp(toSun, sunVelocity, motion);
    out.daysPerRadian = (distance * distance - std::pow(eraPdp(toSun, pole), 2)) / eraPdp(motion, pole);
    return out;
}

ApparentSun apparentSun(double jdUt) {
    const double year = 2000.0 + (jdUt - ERFA_DJ00) / 365.25;
    const double ut1 = jdUt, ut2 = 0.0;
    const double tt1 = jdUt, tt2 = deltaTSeconds(year) / secondsPerDay;
    SunDirection sun = sunDirection(tt1, tt2);
    // To the true equator and equinox of date, then to the ecliptic of date. IAU 2000B nutation,
    // the short series, lies within a milliarcsecond of 2000A; a second of time is 40
    // milliarcseconds of the sun's motion.
    double dpsi, deps;
    eraNut00b(tt1, tt2, &dpsi, &deps);
    double epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
    eraPn06(tt1, tt2, dpsi, deps, &epsa, rb, rp, rbp, rn, rbpn);
    double ofDate[3];
    eraRxp(rbpn, sun.direction, ofDate);
    const double obliquity = epsa + deps;
    const double longitude = std::atan2(ofDate[1] * std::cos(obliquity) + ofDate[2] * std::sin(obliquity), ofDate[0]);
    const double rightAscension = std::atan2(ofDate[1], ofDate[0]);
    const double siderealTime = eraGst06(ut1, ut2, tt1, tt2, rbpn);
    const double kyoto = data::kyotoLongitudeDegrees / degreesPerRadian;
    return {wrapRadians(longitude), sun.daysPerRadian, wrapRadians(siderealTime + kyoto - rightAscension)};
}

// Kyoto's local mean time, in days from the midnight that begins JDN 0: the whole part is the JDN.
double kyotoMeanTime(double jdUt) { return jdUt + 0.5 + data::kyotoLongitudeDegrees / 360.0; }

// Returns: Kyoto's local apparent time at a moment, in days from the midnight that begins JDN 0.
double kyotoApparentTime(double jdUt, const ApparentSun& sun) {
    const double mean = kyotoMeanTime(jdUt);
    const double apparentOfDay = std::fmod(sun.hourAngle / (2 * pi) + 0.5, 1.0);  // apparent midnight = 0
    double equation = apparentOfDay - (mean - std::floor(mean));  // the equation of time, within ±20 minutes
    equation -= std::round(equation);
    return mean + equation;
}
double kyotoApparentTime(double jdUt) { return kyotoApparentTime(jdUt, apparentSun(jdUt)); }

}  // namespace

KyotoMoment momentOfLongitude(double degrees, double guessJdUt) {
    const double target = degrees / degreesPerRadian;
    double jd = guessJdUt;
    ApparentSun sun = apparentSun(jd);
    for (int step = 0; step < maxSteps; ++step) {
        const double days = std::remainder(target - sun.longitude, 2 * pi) * sun.daysPerRadian;
        if (std::fabs(days) < precisionDays) break;
        jd += days;
        sun = apparentSun(jd);
    }
    const double local = kyotoApparentTime(jd, sun);
    double day = std::floor(local);
    long seconds = std::lround((local - day) * secondsPerDay);
    if (seconds == static_cast<long>(secondsPerDay)) {
        day += 1;
        seconds = 0;
    }
    return {notescalendar::daysOfJdn(static_cast<long>(day)), static_cast<int>(seconds)};
}

KyotoMoment momentInList(int listYear, int degrees) {
    // The mean sun's day of the longitude, a guess within two days of the true one.
    constexpr double daysPerDegree = 365.2422 / 360;
    const int sinceSolstice = ((degrees - data::termLongitude(0)) % 360 + 360) % 360;
    const double solsticeGuess = static_cast<double>(notescalendar::jdnOf(data::daysFromCivil(listYear - 1, 12, 22)));
    return momentOfLongitude(degrees, solsticeGuess + sinceSolstice * daysPerDegree);
}

KyotoMoment termMomentOfList(int listYear, int index) { return momentInList(listYear, data::termLongitude(index)); }

double apparentLongitudeAt(const KyotoMoment& moment) {
    // The UT whose apparent time is the moment's: the equation of time changes by well under a
    // second in the minutes it spans, so two corrections reach it.
    const double local = static_cast<double>(notescalendar::jdnOf(moment.days)) + moment.seconds / secondsPerDay;
    double jd = local - 0.5 - data::kyotoLongitudeDegrees / 360.0;
    for (int step = 0; step < 3; ++step) jd += local - kyotoApparentTime(jd);
    return apparentSun(jd).longitude * degreesPerRadian;
}

}  // namespace nurukata::model::truesun
