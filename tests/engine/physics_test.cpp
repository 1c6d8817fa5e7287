// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine's figures held against figures published elsewhere: path loss, the moon's
// distance, size and echo delay, dish and Yagi gains, noise temperatures and a worked link
// budget. Every case names its source (the list at the end of docs/model.md, with the full
// reference) and its tolerance. Where the program and the source differ by more than the
// source's rounding, the case holds the difference that docs/model.md documents, never a
// figure copied from the program's own output.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "engine/antenna.h"
#include "engine/budget.h"
#include "engine/echo.h"
#include "engine/moon_path.h"

namespace corvatel {
namespace {

constexpr double kMeanDistanceKm = 384400;      // NSSDC Moon Fact Sheet; JPL Horizons
constexpr double kMeanPerigeeKm = 363300;       // NSSDC, mean perigee
constexpr double kMeanApogeeKm = 405500;        // NSSDC, mean apogee
constexpr double kClosestKm = 357000;           // NSSDC, "roughly ranges from 357,000 km ..."
constexpr double kFarthestKm = 407000;          // ... "to 407,000 km"
constexpr double kIauMoonRadiusKm = 1737.4;     // JPL Horizons, IAU radius
constexpr double kBoltzmannSi = 1.380649e-23;   // J/K, exact since 2019 (SI Brochure, 9th ed.)
constexpr double kCosmicBackgroundK = 2.72548;  // Fixsen 2009
constexpr double kArcMinutesPerRadian = 180 * 60 / std::numbers::pi;

constexpr int kBand144 = 1;
constexpr int kBand432 = 2;
constexpr int kBand10368 = 6;

double Db(double x) {
    return 10 * std::log10(x);
}

double FromDb(double db) {
    return std::pow(10.0, db / 10);
}

BudgetState PathAt(double distanceKm) {
    BudgetState state;
    InitBandPlan(state);
    state.MoonDistance = distanceKm;
    ComputeMoonPath(state);
    return state;
}

double LossDb(const BudgetState& state, int band) {
    return -Db(state.PathAttenuation[band]);
}

// The program's moon (1736.60 km) is 0.8 km smaller than the IAU moon (1737.4 km) behind the
// derived figures, so its cross-section is smaller and its loss higher by this much, in dB.
double MoonRadiusAllowanceDb() {
    return 20 * std::log10(kIauMoonRadiusKm / kMoonRadiusKm);
}

// ---- Path loss between isotropic antennas ----------------------------------------------

// Published per-band path losses. The two integers come from a mailing-list post (weak) that
// states no distance: the program's mean-distance loss must lie within ±0.5 dB of them, the
// rounding of an integer. The 261.4 dB is derived: the loss that makes K1JT's Arecibo
// self-echo line come out at its printed +68 dB, held to ±0.1 dB for its one decimal, with the
// mean distance standing in for that night's, which the article does not give.
TEST(PathLoss, PublishedFiguresAtTheMeanDistance) {
    struct Case {
        const char* Source;
        int Band;
        double PublishedDb;
        double ToleranceDb;
    } cases[] = {
        {"Leijenaar (PE1RAH), AMSAT-BB 2003, 70 cm", kBand432, 261, 0.5},
        {"Leijenaar (PE1RAH), AMSAT-BB 2003, 3 cm", kBand10368, 289, 0.5},
        {"Taylor (K1JT) 2010, KP4AO line 4 solved for L", kBand432, 261.4, 0.1},
    };
    const BudgetState state = PathAt(kMeanDistanceKm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        EXPECT_NEAR(LossDb(state, c.Band), c.PublishedDb, c.ToleranceDb);
    }
}

// The radar equation worked out by hand with rho = 0.07 (Pettengill), the IAU radius
// (Horizons) and the exact c (SI), printed to 0.01 dB (derived). Tolerance: half the last printed
// digit plus the allowance for the program's smaller moon radius (0.004 dB), one-sided.
TEST(PathLoss, RadarEquationTableByBandAndDistance) {
    struct Case {
        int Band;
        double DistanceKm;
        double TableDb;
    } cases[] = {
        {1, kMeanPerigeeKm, 250.80}, {1, kMeanDistanceKm, 251.78}, {1, kMeanApogeeKm, 252.71},
        {2, kMeanPerigeeKm, 260.34}, {2, kMeanDistanceKm, 261.32}, {2, kMeanApogeeKm, 262.25},
        {3, kMeanPerigeeKm, 269.88}, {3, kMeanDistanceKm, 270.86}, {3, kMeanApogeeKm, 271.79},
        {4, kMeanPerigeeKm, 274.94}, {4, kMeanDistanceKm, 275.92}, {4, kMeanApogeeKm, 276.85},
        {5, kMeanPerigeeKm, 282.84}, {5, kMeanDistanceKm, 283.82}, {5, kMeanApogeeKm, 284.75},
        {6, kMeanPerigeeKm, 287.94}, {6, kMeanDistanceKm, 288.92}, {6, kMeanApogeeKm, 289.85},
        {7, kMeanPerigeeKm, 295.23}, {7, kMeanDistanceKm, 296.21}, {7, kMeanApogeeKm, 297.14},
    };
    const double rounding = 0.005;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.Band << " at " << c.DistanceKm << " km");
        const double offset = LossDb(PathAt(c.DistanceKm), c.Band) - c.TableDb;
        EXPECT_GE(offset, -rounding);
        EXPECT_LE(offset, rounding + MoonRadiusAllowanceDb());
    }
}

// The textbook radar equation P_r/P_t = G_t G_r lambda^2 sigma / ((4 pi)^3 r^4) (Chance,
// Freking and Helus, MIT Lincoln Laboratory 2021) with isotropic antennas and the moon as a
// target of cross-section 0.07 pi R^2 (Pettengill 1965): the program's 64 pi^2 form must be
// the same number, to 1e-12 relative (the program's fourteen-decimal pi is 1e-15 off).
TEST(PathLoss, SameAsTheTextbookRadarEquation) {
    for (const double d : {kClosestKm, kMeanDistanceKm, kFarthestKm}) {
        const BudgetState state = PathAt(d);
        for (int b = 1; b <= kBandCount; ++b) {
            SCOPED_TRACE(testing::Message() << "band " << b << " at " << d << " km");
            const double lambda = state.Wavelength[b];
            const double radiusM = kMoonRadiusKm * 1000;
            const double sigma = 0.07 * std::numbers::pi * radiusM * radiusM;
            const double textbook =
                lambda * lambda * sigma / std::pow(4 * std::numbers::pi, 3) / std::pow(d * 1000, 4);
            EXPECT_NEAR(state.PathAttenuation[b] / textbook, 1, 1e-12);
        }
    }
}

// How much the loss changes over the orbit: 40 log10 of the distance ratio, derived from the
// NSSDC mean and extreme perigee and apogee, printed to 0.01 dB.
TEST(PathLoss, ChangeFromPerigeeToApogee) {
    struct Case {
        const char* Source;
        double NearKm;
        double FarKm;
        double ChangeDb;
    } cases[] = {
        {"NSSDC mean perigee and apogee, derived", kMeanPerigeeKm, kMeanApogeeKm, 1.91},
        {"NSSDC extremes, derived", kClosestKm, kFarthestKm, 2.28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        const BudgetState nearMoon = PathAt(c.NearKm);
        const BudgetState farMoon = PathAt(c.FarKm);
        for (int b = 1; b <= kBandCount; ++b) {
            EXPECT_NEAR(LossDb(farMoon, b) - LossDb(nearMoon, b), c.ChangeDb, 0.005);
        }
    }
}

// ---- The moon's size and the echo delay -------------------------------------------------

// Round-trip delay 2d/c (c exact, SI) at the NSSDC distances, derived and printed to the
// millisecond (±0.5 ms), and the "approximately 2.5 s" of two amateur articles, read as
// 2.5 s to its one decimal with the orbit's spread (±0.1 s).
TEST(MoonGeometry, EchoDelayAtPublishedDistances) {
    struct Case {
        const char* Source;
        double DistanceKm;
        double DelayS;
        double ToleranceS;
    } cases[] = {
        {"2d/c at the mean distance, derived", kMeanDistanceKm, 2.564, 0.0005},
        {"2d/c at the NSSDC mean perigee, derived", kMeanPerigeeKm, 2.424, 0.0005},
        {"2d/c at the NSSDC mean apogee, derived", kMeanApogeeKm, 2.705, 0.0005},
        {"2d/c at the NSSDC closest, derived", kClosestKm, 2.382, 0.0005},
        {"2d/c at the NSSDC farthest, derived", kFarthestKm, 2.715, 0.0005},
        {"K3PGP, QST May 1978; VE3KH: about 2.5 s", kMeanDistanceKm, 2.5, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        BudgetState state;
        InitBandPlan(state);
        state.MoonDistance = c.DistanceKm;
        EXPECT_NEAR(ComputeMoonPath(state), c.DelayS, c.ToleranceS);
    }
}

// The moon's apparent size. JPL Horizons gives a mean angular diameter of 31'05.2", a
// semidiameter of 15.543' (±0.05', three times the program's 0.013' from its smaller moon); the
// NSSDC gives 1896" for the diameter at 378 000 km (±0.5" for its last digit, plus 0.9" because the
// program's moon is 0.8 km smaller than the IAU moon).
TEST(MoonGeometry, ApparentSizeAtPublishedDistances) {
    const BudgetState mean = PathAt(kMeanDistanceKm);
    EXPECT_NEAR(mean.MoonRadius, (31 + 5.2 / 60) / 2, 0.05) << "JPL Horizons, 31'05.2\"";

    const BudgetState opposition = PathAt(378000);
    const double radiusGap = 1896 * (1 - kMoonRadiusKm / kIauMoonRadiusKm);
    EXPECT_NEAR(2 * opposition.MoonRadius * 60, 1896, 0.5 + radiusGap)
        << "NSSDC Moon Fact Sheet, 1896\" at 378 000 km";
}

// The moon-beam warning starts where the half-power half-aperture gets narrower than the
// moon's apparent radius: its 0.26 degrees must be Horizons' mean semidiameter (15.543',
// 0.25906 degrees) to the two decimals the constant is written with.
TEST(MoonGeometry, MoonBeamLimitIsTheMeanSemidiameter) {
    EXPECT_NEAR(kMoonBeamLimit, (31 + 5.2 / 60) / 2 / 60, 0.005) << "JPL Horizons";
    // And it is crossed inside the orbit: the moon is larger than the limit at perigee and
    // smaller at apogee (NSSDC), so the warning is a mean-distance judgement.
    EXPECT_GT(PathAt(kMeanPerigeeKm).MoonRadius / 60, kMoonBeamLimit);
    EXPECT_LT(PathAt(kMeanApogeeKm).MoonRadius / 60, kMoonBeamLimit);
    // The beam is compared with the radius in radians too: asin(R/d), not R/d.
    EXPECT_NEAR(PathAt(kMeanDistanceKm).MoonRadius,
                std::asin(kMoonRadiusKm / kMeanDistanceKm) * kArcMinutesPerRadian, 1e-9);
}

// ---- Dish gain and beam width -----------------------------------------------------------

// For each band and a small, the default and the largest dish of the slider, against:
// - Kolawole 2002, eq. 2.45: G = eta (pi D / lambda)^2 with eta "typically within the range
//   55% to 75%" (the program's 2.53 gives eta = (2.53/pi)^2 = 0.6485);
// - Chance, Freking and Helus 2021: G <= 4 pi A / lambda^2 = (pi D / lambda)^2, and a full
//   half-power beam width of 70 degrees lambda / D, held to ±2 degrees;
// - The Lunar Base Handbook, p. 427: 21 / (f D) degrees (f in GHz, D in m), the same ±2/70.
TEST(Dish, GainAndBeamWidthAgainstTextbookFormulas) {
    for (const double metres : {1.0, 4.11, 15.0}) {
        BudgetState state;
        InitBandPlan(state);
        const BandTable halfAperture = SetDishDiameter(state, metres);
        for (int b = 1; b <= kBandCount; ++b) {
            SCOPED_TRACE(testing::Message() << metres << " m on band " << b);
            const double lambda = state.Wavelength[b];
            const double ideal = std::pow(std::numbers::pi * metres / lambda, 2);
            const double efficiency = state.Gain[b] / ideal;
            EXPECT_GE(efficiency, 0.55) << "Kolawole eq. 2.45";
            EXPECT_LE(efficiency, 0.75) << "Kolawole eq. 2.45";
            EXPECT_LT(state.Gain[b], ideal) << "MIT aperture bound";

            const double beamDeg = 2 * halfAperture[b];
            EXPECT_NEAR(beamDeg / (lambda / metres), 70, 2) << "MIT, 70 lambda/D";
            const double handbookDeg = 21 / (state.Frequency[b] / 1000 * metres);
            EXPECT_NEAR(beamDeg / handbookDeg, 1, 2.0 / 70) << "Lunar Base Handbook, 21/(fD)";
        }
    }
}

// Gain mode sizes the dish for a gain and takes its beam from the gain alone: the same two
// formulas must hold for the dish the program proposes.
TEST(Dish, DishForAGainHasTheTextbookEfficiencyAndBeam) {
    for (const double dbi : {20.0, 30.0, 45.0, 65.0}) {
        BudgetState state;
        InitBandPlan(state);
        const double beamDeg = 2 * SetCommonGain(state, dbi);
        for (int b = 1; b <= kBandCount; ++b) {
            SCOPED_TRACE(testing::Message() << dbi << " dBi on band " << b);
            const double metres = DishDiameter(state, dbi, b);
            const double lambda = state.Wavelength[b];
            const double efficiency = FromDb(dbi) / std::pow(std::numbers::pi * metres / lambda, 2);
            EXPECT_GE(efficiency, 0.55) << "Kolawole eq. 2.45";
            EXPECT_LE(efficiency, 0.75) << "Kolawole eq. 2.45";
            EXPECT_NEAR(beamDeg / (lambda / metres), 70, 2) << "MIT, 70 lambda/D";
        }
    }
}

// Gain against beam width. The Lunar Base Handbook (p. 427) gives G = 44.3 - 10 log(theta_x
// theta_y) dB; the program's pair (gain from 2.53 D/lambda, beam from 88.42/sqrt(G)) gives
// G theta^2 = (2 x 88.42)^2, 44.95 dB. docs/model.md documents the 0.65 dB: the program pairs
// a 65 % efficient gain with the beam of the handbook's feed taper, which goes with about
// 56 %. Held to the handbook's one decimal (±0.05 dB).
TEST(Dish, GainBeamProductSitsAboveTheHandbookRule) {
    constexpr double kDocumentedExcessDb = 0.65;
    for (const double dbi : {20.0, 40.0, 65.0}) {
        BudgetState state;
        const double beamDeg = 2 * SetCommonGain(state, dbi);
        EXPECT_NEAR(dbi + Db(beamDeg * beamDeg) - 44.3, kDocumentedExcessDb, 0.05) << dbi << " dBi";
    }
}

// ---- Yagi gain against boom length --------------------------------------------------------

// The gain in dBi that the program's rule gives a single Yagi of `boomWavelengths`. The
// engine turns a gain into a boom, so search for the gain whose boom this is (the boom grows
// with the gain); with no stacking allowed, YagiArray returns the single Yagi.
double SingleYagiGainDbi(double boomWavelengths) {
    const double noLimit = std::numeric_limits<double>::infinity();
    double low = -20;
    double high = 60;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (YagiArray(mid, noLimit, 0).BoomLength < boomWavelengths ? low : high) = mid;
    }
    return (low + high) / 2;
}

// Gain of a half-wave dipole over isotropic, from its radiation pattern: directivity
// 2 / integral_0^pi cos^2(pi/2 cos t) / sin t dt (about 1.64, 2.15 dB). Derived, to turn the
// dBd of NBS TN 688 into dBi.
double DipoleGainDb() {
    constexpr int kSteps = 200000;
    const double step = std::numbers::pi / kSteps;
    double integral = 0;
    for (int i = 0; i < kSteps; ++i) {
        const double t = (i + 0.5) * step;
        const double c = std::cos(std::numbers::pi / 2 * std::cos(t));
        integral += c * c / std::sin(t) * step;
    }
    return Db(2 / integral);
}

struct YagiRow {
    double BoomWavelengths;
    double PublishedDbi;
};

// Cebik (W4RNL), "70-CM Yagi Stacks, Part 1", Table 2: DL6WU Yagis at 432 MHz, NEC-4, free
// space, and "Appreciating DL6WU Wide-Band Long-Boom Yagi Design" for three more booms. The
// rule is held to ±1 dB of these, and to where docs/model.md documents it sits: 0.37 to
// 0.51 dB above every one, a steady 0.4 dB.
TEST(Yagi, SingleYagiAgainstTheDl6wuModels) {
    const YagiRow rows[] = {
        {2.145, 13.88},  {3.225, 15.28}, {4.415, 16.27},  {5.615, 17.21},  {6.815, 17.82},
        {8.015, 18.45},  {9.215, 18.92}, {10.415, 19.35}, {11.615, 19.75}, {12.815, 20.07},
        {14.015, 20.40}, {2.850, 14.73}, {8.415, 18.59},  {10.815, 19.47},
    };
    for (const YagiRow& r : rows) {
        SCOPED_TRACE(testing::Message() << r.BoomWavelengths << " wavelengths, Cebik");
        const double excess = SingleYagiGainDbi(r.BoomWavelengths) - r.PublishedDbi;
        EXPECT_NEAR(excess, 0, 1.0);
        EXPECT_GE(excess, 0.35);
        EXPECT_LE(excess, 0.55);
    }
}

// Two families the rule was not made for, each with its own documented band:
// - Cebik, "2-Meter Yagi Stacks, Part 1", Table 1: wide-band (OWA) Yagis at 146 MHz, traded
//   towards bandwidth and up to 1.8 dB below DL6WU; the rule sits 0 to 2 dB above them, held
//   as -1 to +2.8 dB (the ±1 dB band widened by that 1.8 dB);
// - Viezbicke, NBS TN 688, Table 1 (read only in transcriptions), short Yagis measured in dBd,
//   turned into dBi with the dipole's 2.15 dB: ±1 dB.
TEST(Yagi, SingleYagiAgainstOtherDesignFamilies) {
    struct Case {
        const char* Source;
        YagiRow Row;
        double OverDipoleDb;  // added to the published figure to make it dBi
        double Low;
        double High;
    } cases[] = {
        {"Cebik 2 m OWA", {0.67, 10.23}, 0, -1, 2.8},
        {"Cebik 2 m OWA", {1.78, 13.01}, 0, -1, 2.8},
        {"Cebik 2 m OWA", {2.94, 14.35}, 0, -1, 2.8},
        {"Cebik 2 m OWA", {4.17, 15.04}, 0, -1, 2.8},
        {"Cebik 2 m OWA", {5.39, 15.42}, 0, -1, 2.8},
        {"NBS TN 688", {0.4, 7.1}, DipoleGainDb(), -1, 1},
        {"NBS TN 688", {0.8, 9.2}, DipoleGainDb(), -1, 1},
        {"NBS TN 688", {1.2, 10.2}, DipoleGainDb(), -1, 1},
        {"NBS TN 688", {2.2, 12.25}, DipoleGainDb(), -1, 1},
        {"NBS TN 688", {3.2, 13.4}, DipoleGainDb(), -1, 1},
        {"NBS TN 688", {4.2, 14.2}, DipoleGainDb(), -1, 1},
    };
    EXPECT_NEAR(DipoleGainDb(), 2.15, 0.005);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Source << ", " << c.Row.BoomWavelengths << " wl");
        const double excess =
            SingleYagiGainDbi(c.Row.BoomWavelengths) - (c.Row.PublishedDbi + c.OverDipoleDb);
        EXPECT_GE(excess, c.Low);
        EXPECT_LE(excess, c.High);
    }
}

// Stacking. Cebik found +3.12 to +3.16 dB for two 432 MHz DL6WU Yagis in free space and
// +2.75 to +3.04 dB for 144 MHz stacks over ground; "a hypothetical 3 dB" is the lossless
// ideal. The program halves the gain each antenna must give at every doubling, so each
// doubling adds 10 log 2 = 3.01 dB: within the published range for two, and (no published
// figure found for 4 and more) the same ideal for every further doubling.
TEST(Yagi, EveryDoublingOfTheStackAddsThreeDb) {
    constexpr double kTotalDbi = 30;
    const double single =
        YagiArray(kTotalDbi, std::numeric_limits<double>::infinity(), 0).BoomLength;
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE(testing::Message() << (1 << k) << " Yagis");
        // A limit just above the boom of 2^k antennas makes that the fewest within it.
        const double limit = single / std::pow(2.0, 1.25 * k) * 1.01;
        const YagiStack stack = YagiArray(kTotalDbi, limit, 13);
        ASSERT_EQ(stack.Count, 1 << k);
        const double perDoublingDb = (kTotalDbi - SingleYagiGainDbi(stack.BoomLength)) / k;
        EXPECT_NEAR(perDoublingDb, Db(2), 1e-9);
        EXPECT_GE(perDoublingDb, 2.75) << "Cebik, 2 m stacks over ground";
        EXPECT_LE(perDoublingDb, 3.16) << "Cebik, 70 cm stacks in free space";
    }
}

// ---- Noise temperatures -----------------------------------------------------------------

// Sky temperatures of the band plan against the galactic law T = 60 lambda^2.55 K (nenupy,
// after Haslam et al. 1982; off the galactic plane), held as ±50 % bands, and no microwave band
// below the cosmic background (Fixsen 2009).
TEST(Noise, SkyTemperaturesAgainstPublishedFigures) {
    BudgetState state;
    InitBandPlan(state);
    for (const int b : {kBand144, kBand432}) {
        SCOPED_TRACE(testing::Message() << "band " << b << ", nenupy sky_temperature");
        const double law = 60 * std::pow(state.Wavelength[b], 2.55);
        EXPECT_GE(state.SkyTemp[b], 0.5 * law);
        EXPECT_LE(state.SkyTemp[b], 1.5 * law);
    }
    for (int b = 3; b <= kBandCount; ++b) {
        EXPECT_GE(state.SkyTemp[b], kCosmicBackgroundK) << "band " << b << ", Fixsen 2009";
    }
}

// The program's Boltzmann constant, 1.3802e-23 J/K, is neither the exact SI value nor the
// CODATA 2014 one: it is 3.25e-4 low, which raises every echo by 0.0014 dB, far below the
// 0.05 dB of the readout's rounding. docs/model.md documents it; this holds that size.
TEST(Noise, BoltzmannConstantDiffersFromTheSiValueByADocumentedAmount) {
    EXPECT_NEAR(kBoltzmann / kBoltzmannSi - 1, -3.25e-4, 0.01e-4) << "SI Brochure, 9th ed.";
    EXPECT_LT(Db(kBoltzmannSi / kBoltzmann), 0.005);
}

// The receiving feed line. With loss factor a at 290 K the textbook noise at the receiver
// input is a T_sky + (1 - a) 290 + T_rx: the line attenuates the sky noise as it attenuates
// the echo (derived; the WSJT-X guide refers the system temperature to one point, the
// antenna terminals). The program adds the sky unattenuated, so its echo is lower by
// 10 log((T_rx + T_sky + Ti) / (T_rx + a T_sky + Ti)), docs/model.md's table:
// at 35 K, 1.49 dB on 144 MHz with 3 dB of line, 0.70 dB with 1 dB, 0.086 dB with the
// default 0.1 dB, and 0.32 dB on 432 MHz with 3 dB.
TEST(Noise, SkyNoiseIsNotAttenuatedByTheReceivingLine) {
    struct Case {
        int Band;
        double LossDb;
        double DocumentedDb;
    } cases[] = {
        {kBand144, 3, 1.49},
        {kBand144, 1, 0.70},
        {kBand144, 0.1, 0.086},
        {kBand432, 3, 0.32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.Band << ", " << c.LossDb << " dB");
        BudgetState state = PathAt(kMeanDistanceKm);
        state.TxPower = 1000;
        state.Gain[0] = FromDb(30);
        state.Bandwidth = 500;
        state.TxLineLoss = 1;
        state.RxLineLoss = LossFactor(c.LossDb);
        SetRxNoiseTemp(state, 35);
        const double echoOverNoise =
            std::expm1(EchoLevelDb(state, c.Band, AntennaMode::Gain) * std::log(10.0) / 10);
        const double a = state.RxLineLoss;
        const double textbookNoise = 35 + a * state.SkyTemp[c.Band] + 290 * (1 - a);
        const double textbook = state.PathAttenuation[c.Band] * state.TxPower * a * state.Gain[0] *
                                state.Gain[0] / (kBoltzmann * state.Bandwidth * textbookNoise);
        EXPECT_NEAR(Db(textbook / echoOverNoise), c.DocumentedDb, 0.005);
    }
}

// ---- A worked, published link budget ------------------------------------------------------

// J. Taylor (K1JT), parameter table for the KP4AO Arecibo 432 MHz operation, April 2010:
// self-echo S/N lines 4, the cross paths of lines 5 and 6 in 100 Hz, and lines 7 and 8, the
// same in 2500 Hz. How each station goes into BudgetState:
// - band 2 (432 MHz), gain mode, the moon at the mean distance (the night's is not given);
// - the article's Tsys is the whole system temperature, sky and (for Arecibo) the 210 K moon
//   included: RxNoiseTemp = Tsys - SkyTemp[2], so that SystemTemp[2] is Tsys, and both feed
//   lines lossless, since Tsys already holds the line;
// - one antenna at both ends of the echo: Gain[0] = G. For a one-way path between two
//   stations the program's G x G becomes G_tx x G_rx with Gain[0] = sqrt(G_tx G_rx);
// - TxPower the transmitter's, Bandwidth 100 Hz (lines 4-6) or 2500 Hz (lines 7-8);
// - our echo level E is (S+N)/N; the article's is S/N = 10 log(10^(E/10) - 1).
// The Arecibo self-echo matches within the article's integer rounding. Every path with a
// ground station comes out higher than printed, by the amounts docs/model.md documents
// (4.5 dB for a self-echo, 5.1 dB towards Arecibo, 5.5 dB from it): the article's stated
// conservatism (about 2 dB NF and 1 dB of feed line, not itemised). Held to ±0.5 dB.
struct Station {
    double GainDbi;
    double PowerW;
    double SystemK;
};
constexpr Station kArecibo{60, 400, 330};
constexpr Station kSatStation{16, 100, 300};
constexpr Station kQrpStation{10, 10, 300};

double ArticleSnDb(const Station& tx, const Station& rx, double bandwidthHz) {
    BudgetState state = PathAt(kMeanDistanceKm);
    state.Gain[0] = std::sqrt(FromDb(tx.GainDbi) * FromDb(rx.GainDbi));
    state.TxPower = tx.PowerW;
    state.TxLineLoss = 1;
    state.RxLineLoss = 1;
    SetRxNoiseTemp(state, rx.SystemK - state.SkyTemp[kBand432]);
    state.Bandwidth = bandwidthHz;
    const double echoDb = EchoLevelDb(state, kBand432, AntennaMode::Gain);
    return Db(std::expm1(echoDb * std::log(10.0) / 10));
}

TEST(WorkedBudget, ArecibosKp4aoTable) {
    struct Case {
        const char* Line;
        const Station& Tx;
        const Station& Rx;
        double BandwidthHz;
        double PublishedDb;
        double DocumentedExcessDb;
    } cases[] = {
        {"4, KP4AO self-echo", kArecibo, kArecibo, 100, 68, 0},
        {"4, Sat-Stn self-echo", kSatStation, kSatStation, 100, -30, 4.5},
        {"4, QRP self-echo", kQrpStation, kQrpStation, 100, -52, 4.5},
        {"5, Sat-Stn at KP4AO", kSatStation, kArecibo, 100, 13, 5.1},
        {"5, QRP at KP4AO", kQrpStation, kArecibo, 100, -3, 5.1},
        {"6, KP4AO at Sat-Stn", kArecibo, kSatStation, 100, 19, 5.5},
        {"6, KP4AO at QRP", kArecibo, kQrpStation, 100, 13, 5.5},
        {"7, Sat-Stn at KP4AO", kSatStation, kArecibo, 2500, -1, 5.1},
        {"7, QRP at KP4AO", kQrpStation, kArecibo, 2500, -17, 5.1},
        {"8, KP4AO at Sat-Stn", kArecibo, kSatStation, 2500, 5, 5.5},
        {"8, KP4AO at QRP", kArecibo, kQrpStation, 2500, -1, 5.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "K1JT 2010, line " << c.Line);
        EXPECT_NEAR(ArticleSnDb(c.Tx, c.Rx, c.BandwidthHz) - c.PublishedDb, c.DocumentedExcessDb,
                    0.5);
    }
}

// Lines 7 and 8 are lines 5 and 6 minus 10 log(2500/100) = 13.98 dB: the S/N scales with the
// inverse of the noise bandwidth, exactly, once the (S+N)/N of the echo level is undone.
TEST(WorkedBudget, From100To2500HzLowersEverySnBy13Point98Db) {
    const Station* stations[] = {&kArecibo, &kSatStation, &kQrpStation};
    for (const Station* tx : stations) {
        for (const Station* rx : stations) {
            EXPECT_NEAR(ArticleSnDb(*tx, *rx, 100) - ArticleSnDb(*tx, *rx, 2500), 13.98, 0.005);
        }
    }
}

// Digital modes state their thresholds in 2500 Hz (references: WSJT-X's table of modes); an
// echo level in B is referred there by subtracting 10·log10(2500 / B): 6.99 dB from 500 Hz.
TEST(WorkedBudget, EchoLevelReferredTo2500Hz) {
    struct Case {
        double Bandwidth;  // Hz
        double Less;       // dB
    } cases[] = {{250, 10.0}, {500, 6.9897}, {1500, 2.2185}, {2500, 0.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ReferredEchoDb(12.2, c.Bandwidth), 12.2 - c.Less, 1e-4) << c.Bandwidth;
    }
}

}  // namespace
}  // namespace corvatel
