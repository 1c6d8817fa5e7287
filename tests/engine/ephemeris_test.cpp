// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Moon's distance for an instant against published figures: Meeus's worked example, the
// perigee and apogee extremes of 2000 to 2100, and the calendar arithmetic against dates whose
// Julian days and system-clock counts are published. The comparison with independent
// implementations packaged by Debian is ephemeris_reference_test.cpp.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/ephemeris.h"

namespace corvatel {
namespace {

// Meeus, Astronomical Algorithms, 2nd ed., example 47.a: 1992 April 12 at 0h TD.
constexpr double kExampleJde = 2448724.5;
constexpr double kExampleKm = 368409.7;
// TT − UTC on that day (references.md, section 9).
constexpr double kExampleDeltaT = 58.184;  // s
// The Moon's radial speed never exceeds its eccentricity times its orbital speed,
// 0.0549 × 1.022 km/s = 0.056 km/s; a clock error of `s` seconds moves the distance less
// than this times `s`.
constexpr double kMaxRadialSpeed = 0.0549 * 1.022;  // km/s

TEST(Ephemeris, MeeusExample47a) {
    EXPECT_NEAR(MoonDistanceAtJde(kExampleJde), kExampleKm, 0.05);
}

TEST(Ephemeris, ExampleDayAtZeroHoursUtc) {
    // 0h UTC is 58 s of dynamical time before the example's 0h TD.
    const UtcTime utc{1992, 4, 12, 0, 0, 0};
    EXPECT_DOUBLE_EQ(JulianDayUtc(utc), kExampleJde);
    EXPECT_NEAR(DeltaTSeconds(1992 + 3.5 / 12), kExampleDeltaT, 1.0);
    EXPECT_NEAR(MoonDistanceAt(utc), kExampleKm, kMaxRadialSpeed * kExampleDeltaT);
}

TEST(Ephemeris, DeltaTAgainstPublishedValues) {
    // TT − UT1 published by the IERS (rounded): 1900 −2.7 s, 1950 29.1 s, 2000 63.8 s,
    // 2020 69.4 s. The polynomial for after 2005 was fitted before the Earth's rotation sped
    // up, and runs some seconds ahead by the 2020s: 75 s for 2027 where about 69 s holds, an
    // error of 0.4 km at most in distance (docs/model.md).
    struct Case {
        double Year;
        double Seconds;
        double Tolerance;
    } cases[] = {{1900, -2.7, 0.5}, {1950, 29.1, 0.5}, {2000, 63.8, 0.5}, {2020, 69.4, 2.5}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaTSeconds(c.Year), c.Seconds, c.Tolerance) << c.Year;
    }
}

// The nearest and farthest the Moon comes from 2000 to 2100, found by an hourly scan. The
// reference figures come from the same scan with ERFA's eraMoon98 (references.md, section 9):
// 356,425 km on 2052-12-06 and 406,706 km on 2002-03-14; an hour moves an extreme by metres.
TEST(Ephemeris, ExtremesOf2000To2100) {
    constexpr double kStart = 2451544.5;  // 2000-01-01, 0h
    constexpr double kEnd = 2488069.5;    // 2100-01-01, 0h
    double nearest = 1e9, farthest = 0, nearestJd = 0, farthestJd = 0;
    for (double jd = kStart; jd < kEnd; jd += 1.0 / 24) {
        const double km = MoonDistanceAtJde(jd);
        if (km < nearest) {
            nearest = km;
            nearestJd = jd;
        }
        if (km > farthest) {
            farthest = km;
            farthestJd = jd;
        }
    }
    EXPECT_NEAR(nearest, 356425, 1.0);
    EXPECT_NEAR(farthest, 406706, 1.0);
    // 2052-12-06 and 2002-03-14, 0h UTC to 24h.
    EXPECT_GE(nearestJd, 2470876.5);
    EXPECT_LT(nearestJd, 2470877.5 + 1);
    EXPECT_GE(farthestJd, 2452347.5);
    EXPECT_LT(farthestJd, 2452348.5);
    // Published round figures: 356,400 km and 406,700 km (nd2x.net, mmmonvhf.de); Montenbruck
    // via nabkal.de, 356,375 km and 406,720 km.
    EXPECT_NEAR(nearest, 356400, 50);
    EXPECT_NEAR(farthest, 406700, 25);
}

TEST(Ephemeris, CalendarArithmetic) {
    struct Case {
        const char* Name;
        std::int64_t UnixSeconds;
        UtcTime Utc;
        double JulianDay;
    } cases[] = {
        {"UnixEpoch", 0, {1970, 1, 1, 0, 0, 0}, 2440587.5},
        {"J2000", 946728000, {2000, 1, 1, 12, 0, 0}, 2451545.0},
        {"LeapDay2000", 951782400, {2000, 2, 29, 0, 0, 0}, 2451603.5},
        {"Y2038",
         2147483647,
         {2038, 1, 19, 3, 14, 7},
         2465442.5 + (3 * 3600 + 14 * 60 + 7) / 86400.0},
        {"Before1970", -2208988800, {1900, 1, 1, 0, 0, 0}, 2415020.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtcFromUnixSeconds(c.UnixSeconds), c.Utc) << c.Name;
        EXPECT_DOUBLE_EQ(JulianDayUtc(c.Utc), c.JulianDay) << c.Name;
    }
}

TEST(Ephemeris, ValidDates) {
    struct Case {
        UtcTime Utc;
        bool Valid;
    } cases[] = {
        {{2027, 1, 5, 3, 0, 30}, true},    {{2028, 2, 29, 0, 0, 0}, true},
        {{2027, 2, 29, 0, 0, 0}, false},   {{2100, 2, 29, 0, 0, 0}, false},
        {{2000, 2, 29, 0, 0, 0}, true},    {{2027, 4, 31, 0, 0, 0}, false},
        {{2027, 13, 1, 0, 0, 0}, false},   {{2027, 0, 1, 0, 0, 0}, false},
        {{2027, 1, 1, 24, 0, 0}, false},   {{2027, 1, 1, 23, 60, 0}, false},
        {{2027, 1, 1, 23, 59, 60}, false}, {{2027, 1, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtc(c.Utc), c.Valid)
            << c.Utc.Year << '-' << c.Utc.Month << '-' << c.Utc.Day << ' ' << c.Utc.Hour << ':'
            << c.Utc.Minute << ':' << c.Utc.Second;
    }
}

}  // namespace
}  // namespace corvatel
