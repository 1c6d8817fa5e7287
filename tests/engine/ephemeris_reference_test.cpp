// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Moon's distance against two independent implementations that Debian packages, over
// instants spread through 1900 to 2100 (test-only; the program never links them):
//  - ERFA's eraMoon98 (liberfa-dev), which evaluates the same series of Meeus's chapter 47
//    from its own transcription: the two agree to rounding, so a mistyped coefficient of
//    even the smallest kept term (1,117 m) shows;
//  - libnova's ELP 2000-82B (libnova-dev), the full theory the series is truncated from.
//    Meeus states the truncated series good to about 10" in longitude; the distance terms
//    are of the same relative size as the longitude terms (the largest, 20,905 km against
//    6.29° at 384,400 km, is half of it), so the distance is held to 10" of the mean
//    distance, 384,400 km × 10 / 206,265 = 18.6 km.

#include <erfa.h>
#include <gtest/gtest.h>
#include <libnova/lunar.h>

#include <cmath>

#include "engine/ephemeris.h"

namespace corvatel {
namespace {

constexpr double kAstronomicalUnitKm = 149597870.7;
constexpr double kFirstJde = 2415020.5;  // 1900-01-01
constexpr double kLastJde = 2488069.5;   // 2100-01-01
// A step that is no multiple of a day or of a lunar period, so the instants fall at every
// hour and every phase: about 20,000 instants.
constexpr double kStepDays = 3.6531;

double ErfaDistanceKm(double jde) {
    double pv[2][3];
    eraMoon98(jde, 0, pv);
    return std::hypot(pv[0][0], pv[0][1], pv[0][2]) * kAstronomicalUnitKm;
}

TEST(EphemerisReference, SameSeriesAsErfaMoon98) {
    for (double jde = kFirstJde; jde < kLastJde; jde += kStepDays) {
        ASSERT_NEAR(MoonDistanceAtJde(jde), ErfaDistanceKm(jde), 0.01) << "JDE " << jde;
    }
}

TEST(EphemerisReference, WithinTheSeriesAccuracyOfLibnova) {
    constexpr double kTenArcSecondsAtMeanDistance = 384400 * 10 / 206265.0;  // km
    for (double jde = kFirstJde; jde < kLastJde; jde += kStepDays) {
        ASSERT_NEAR(MoonDistanceAtJde(jde), ln_get_lunar_earth_dist(jde),
                    kTenArcSecondsAtMeanDistance)
            << "JDE " << jde;
    }
}

}  // namespace
}  // namespace corvatel
