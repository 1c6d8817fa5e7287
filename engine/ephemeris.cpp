// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/ephemeris.h"

#include <array>
#include <cmath>

namespace corvatel {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kJ2000 = 2451545.0;        // JDE of 2000 January 1, 12h TT
constexpr double kUnixEpochJd = 2440587.5;  // 1970 January 1, 0h UTC
constexpr double kSecondsPerDay = 86400;

// One row of Meeus's table 47.A: the multiples of D, M, M' and F in the argument, and the
// coefficient of its cosine in the distance, in units of 0.001 km. The table's longitude
// column is left out; its rows whose distance coefficient is zero are too.
struct DistanceTerm {
    signed char D, M, Mp, F;
    int Cosine;  // 0.001 km
};

constexpr std::array<DistanceTerm, 46> kDistanceTerms{{
    {0, 0, 1, 0, -20905355}, {2, 0, -1, 0, -3699111}, {2, 0, 0, 0, -2955968},
    {0, 0, 2, 0, -569925},   {0, 1, 0, 0, 48888},     {0, 0, 0, 2, -3149},
    {2, 0, -2, 0, 246158},   {2, -1, -1, 0, -152138}, {2, 0, 1, 0, -170733},
    {2, -1, 0, 0, -204586},  {0, 1, -1, 0, -129620},  {1, 0, 0, 0, 108743},
    {0, 1, 1, 0, 104755},    {2, 0, 0, -2, 10321},    {0, 0, 1, -2, 79661},
    {4, 0, -1, 0, -34782},   {0, 0, 3, 0, -23210},    {4, 0, -2, 0, -21636},
    {2, 1, -1, 0, 24208},    {2, 1, 0, 0, 30824},     {1, 0, -1, 0, -8379},
    {1, 1, 0, 0, -16675},    {2, -1, 1, 0, -12831},   {2, 0, 2, 0, -10445},
    {4, 0, 0, 0, -11650},    {2, 0, -3, 0, 14403},    {0, 1, -2, 0, -7003},
    {2, -1, -2, 0, 10056},   {1, 0, 1, 0, 6322},      {2, -2, 0, 0, -9884},
    {0, 1, 2, 0, 5751},      {2, -2, -1, 0, -4950},   {2, 0, 1, -2, 4130},
    {4, -1, -1, 0, -3958},   {3, 0, -1, 0, 3258},     {2, 1, 1, 0, 2616},
    {4, -1, -2, 0, -1897},   {0, 2, -1, 0, -2117},    {2, 2, -1, 0, 2354},
    {4, 0, 1, 0, -1423},     {0, 0, 4, 0, -1117},     {4, -1, 0, 0, -1571},
    {1, 0, -2, 0, -1739},    {0, 0, 2, -2, -4421},    {0, 2, 1, 0, 1165},
    {2, 0, -1, -2, 8752},
}};

// Days from 1970-01-01 to a Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

}  // namespace

bool IsValidUtc(const UtcTime& utc) {
    return utc.Month >= 1 && utc.Month <= 12 && utc.Day >= 1 &&
           utc.Day <= DaysInMonth(utc.Year, utc.Month) && utc.Hour >= 0 && utc.Hour < 24 &&
           utc.Minute >= 0 && utc.Minute < 60 && utc.Second >= 0 && utc.Second < 60;
}

UtcTime UtcFromUnixSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // H. Hinnant's civil_from_days.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    UtcTime utc;
    utc.Day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    utc.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    utc.Year = static_cast<int>(yearOfEra + era * 400 + (utc.Month <= 2 ? 1 : 0));
    utc.Hour = static_cast<int>(rest / 3600);
    utc.Minute = static_cast<int>(rest / 60 % 60);
    utc.Second = static_cast<int>(rest % 60);
    return utc;
}

double JulianDayUtc(const UtcTime& utc) {
    const double seconds = utc.Hour * 3600.0 + utc.Minute * 60.0 + utc.Second;
    return kUnixEpochJd + static_cast<double>(DaysFromCivil(utc.Year, utc.Month, utc.Day)) +
           seconds / kSecondsPerDay;
}

double DeltaTSeconds(double y) {
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * t * t * t * t;
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double MoonDistanceAtJde(double jde) {
    // Julian centuries of dynamical time from J2000.0, and the mean elements of Meeus's
    // (47.2) to (47.5) in degrees: the Moon's mean elongation D, the Sun's mean anomaly M, the
    // Moon's mean anomaly M' and its argument of latitude F.
    const double t = (jde - kJ2000) / 36525;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double d =
        297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868 - t4 / 113065000;
    const double m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000;
    const double mp =
        134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699 - t4 / 14712000;
    const double f =
        93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000 + t4 / 863310000;
    // The eccentricity of the Earth's orbit shrinks; the terms in M carry its factor (47.6),
    // once per multiple of M.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;

    double sum = 0;  // Σr, 0.001 km
    for (const DistanceTerm& term : kDistanceTerms) {
        const double argument = term.D * d + term.M * m + term.Mp * mp + term.F * f;
        double coefficient = term.Cosine;
        for (int k = 0; k < std::abs(term.M); ++k) {
            coefficient *= e;
        }
        sum += coefficient * std::cos(std::fmod(argument, 360.0) * kDegree);
    }
    return 385000.56 + sum / 1000;
}

double MoonDistanceAt(const UtcTime& utc) {
    const double decimalYear = utc.Year + (utc.Month - 0.5) / 12;
    return MoonDistanceAtJde(JulianDayUtc(utc) + DeltaTSeconds(decimalYear) / kSecondsPerDay);
}

}  // namespace corvatel
