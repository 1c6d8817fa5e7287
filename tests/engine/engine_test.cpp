// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <string_view>

#include "engine/antenna.h"
#include "engine/budget.h"
#include "engine/echo.h"
#include "engine/moon_path.h"
#include "panel/defaults.h"
#include "panel/scales.h"

namespace corvatel {
namespace {

// The default station and the ends of the distance slider are the panel's (panel/defaults.h,
// panel/scales.h).
constexpr double kNearestDistanceKm = kDistanceScale.Offset;
// Both ends come from the slider's scale, so a change to the slider moves the distances tested
// here. The readouts in ReadoutsAcrossTheDistanceSlider are literals and would then have to be
// worked out again.
constexpr double kFarthestDistanceKm = kDistanceScale.Offset + kDistanceScale.Span;
// RadiusIsTheArcsineOfMoonRadiusOverDistance compares to 1e-6 arc minutes, so the digits matter: a
// rounded 1737 would move the angle by about 0.004 arc minutes and fail.
constexpr double kMoonRadiusKmExact = 1736.6016903600002;
// About 3437.75, so an angle of 0.0045 rad reads as 15.5 arc minutes. The product 60 * 180 is an
// int, but it is exact and the division is done in double.
constexpr double kArcMinutesPerRadian = 60 * 180 / std::numbers::pi;

// Band b is BandPlan[b - 1].
const Band& PlanOf(int band) {
    // The band must lie in 1 to kBandCount; nothing checks it, and 0 would wrap to a huge unsigned
    // index. The per-band tables of BudgetState are indexed by the band number itself, without the
    // minus one.
    return BandPlan[static_cast<std::size_t>(band - 1)];
}

// A readout rounded to `decimals` shows `shown` when the value lies within half a step of it.
void ExpectShownAs(double value, double shown, int decimals) {
    // A readout of 2.56 with two decimals accepts 2.555 to 2.565, and one with no decimals accepts
    // half a unit either way.
    EXPECT_NEAR(value, shown, 0.5 * std::pow(10.0, -decimals));
}

// PathAttenuation holds a power ratio far below 1, whose decibel value is negative; the sign is
// turned to match the positive loss shown. A ratio of 10^-25.2 reads as 252 dB.
double ShownAttenuationDb(const BudgetState& state, int band) {
    return -ToDb(state.PathAttenuation[band]);
}

// Builds a station that differs from the default one only in distance. The band plan goes in
// before the values laid over it, and ComputeMoonPath runs last because it works from
// MoonDistance. Of the gains only slot 0, the common one, is set here; tests of dish mode fill the
// per-band slots themselves.
BudgetState StationAt(double distanceKm) {
    BudgetState state;
    InitBandPlan(state);
    state.MoonDistance = distanceKm;
    state.Bandwidth = kDefaultBandwidth;
    state.TxPower = kDefaultPower;
    state.Gain[0] = kDefaultGainRatio;
    SetRxNoiseTemp(state, kDefaultNoiseTemp);
    // The default loss is a positive number of decibels, stored as the fraction of power that gets
    // through: 0.1 dB becomes 0.977. The formula is written out so that the fixture does not lean
    // on LossFactor, which is itself under test.
    state.TxLineLoss = std::pow(10.0, -kDefaultLineLoss / 10);
    state.RxLineLoss = std::pow(10.0, -kDefaultLineLoss / 10);
    ComputeMoonPath(state);
    return state;
}

BudgetState DefaultStation() {
    return StationAt(kDefaultDistance);
}

// ---- Band plan and station noise -------------------------------------------------------

TEST(BandPlan, FrequenciesSkyAndSystemTemperatures) {
    // In each row the system temperature is the sky temperature plus the same 35 K of the default
    // receiver, as in 250 + 35 = 285. The feed line's own noise is not part of this figure.
    struct Case {
        int Band;
        double FrequencyMHz;
        double SkyK;
        double SystemK;
    } cases[] = {
        {1, 144, 250, 285}, {2, 432, 30, 65},  {3, 1296, 3, 38},  {4, 2320, 3, 38},
        {5, 5760, 5, 40},   {6, 10368, 5, 40}, {7, 24000, 6, 41},
    };
    const BudgetState state = DefaultStation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Band);
        // Exact comparison works for these three because the values and their sums are whole
        // numbers, which a double holds exactly.
        EXPECT_EQ(state.Frequency[c.Band], c.FrequencyMHz);
        EXPECT_EQ(state.SkyTemp[c.Band], c.SkyK);
        EXPECT_EQ(state.SystemTemp[c.Band], c.SystemK);
        // The constant is the speed of light in metres times megahertz, so 144 MHz gives 2.08 m. A
        // quotient may differ in its last bits with the order of operations, hence the comparison
        // within a few units in the last place.
        EXPECT_DOUBLE_EQ(state.Wavelength[c.Band], 299.792458 / c.FrequencyMHz);
    }
}

TEST(BandPlan, WavelengthsAtTheEndsOfThePlan) {
    const BudgetState state = DefaultStation();
    ExpectShownAs(state.Wavelength[1], 2.08, 2);
    ExpectShownAs(state.Wavelength[7], 0.0125, 4);
}

TEST(StationNoise, DecibelConversionsAndFeedLineNoise) {
    const BudgetState state = DefaultStation();
    EXPECT_NEAR(ToDb(1000), 30, 1e-12);
    EXPECT_NEAR(ToDb(1), 0, 1e-15);
    ExpectShownAs(LossFactor(0.1), 0.977, 3);
    // A loss is given as a positive number but must come back negative once the factor is turned
    // into decibels; a sign slip in LossFactor would show here as +3.
    EXPECT_NEAR(ToDb(LossFactor(3)), -3, 1e-12);
    ExpectShownAs(FeedLineNoiseTemp(state), 6.60, 2);
    ExpectShownAs(NoiseFigureDb(kDefaultNoiseTemp), 0.495, 3);
    // The noise figure is 10·log10(1 + T/T0), so a receiver at the reference temperature itself
    // doubles the noise and gives 3.01 dB.
    EXPECT_NEAR(NoiseFigureDb(kReferenceTemp), 10 * std::log10(2.0), 1e-12);
}

TEST(StationNoise, SystemTemperatureFollowsTheReceiver) {
    BudgetState state = DefaultStation();
    constexpr double kColdReceiverK = 20;
    // The station already has its default receiver temperature, so this also checks that a new
    // value replaces the old one and is not added on top: band 1 goes from 285 K to 270 K.
    SetRxNoiseTemp(state, kColdReceiverK);
    EXPECT_EQ(state.RxNoiseTemp, kColdReceiverK);
    for (int b = 1; b <= kBandCount; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(state.SystemTemp[b], kColdReceiverK + PlanOf(b).SkyTemp);
    }
}

// ---- Moon path ------------------------------------------------------------------------

TEST(MoonPath, ReadoutsAcrossTheDistanceSlider) {
    // The first and last bands are enough here, since the bands between them are tied to band 1 by
    // the frequency law tested further down.
    struct Case {
        const char* Name;
        double DistanceKm;
        double Band1Db;
        double Band7Db;
        double RadiusArcMin;
        double DelayS;
    } cases[] = {
        {"default", kDefaultDistance, 252, 296, 15.5, 2.56},
        {"nearest", kNearestDistanceKm, 250, 295, 17.1, 2.33},
        {"farthest", kFarthestDistanceKm, 253, 297, 14.5, 2.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BudgetState state = StationAt(c.DistanceKm);
        // StationAt has already run this but drops the returned delay. Running it again at the
        // same distance yields the delay and must leave the attenuation and radius as they were.
        const double delay = ComputeMoonPath(state);
        ExpectShownAs(ShownAttenuationDb(state, 1), c.Band1Db, 0);
        ExpectShownAs(ShownAttenuationDb(state, 7), c.Band7Db, 0);
        ExpectShownAs(state.MoonRadius, c.RadiusArcMin, 1);
        ExpectShownAs(delay, c.DelayS, 2);
    }
}

TEST(MoonPath, AttenuationOfEveryBandAtTheMeanDistance) {
    const double shownDb[kBandCount] = {252, 261, 271, 276, 284, 289, 296};
    const BudgetState state = DefaultStation();
    for (int b = 1; b <= kBandCount; ++b) {
        SCOPED_TRACE(b);
        // The list starts at index 0 while bands start at 1, hence b - 1. The span agrees with the
        // frequency law: 20·log10(24000/144) is 44.4 dB, and 296 - 252 is 44.
        ExpectShownAs(ShownAttenuationDb(state, b), shownDb[b - 1], 0);
    }
}

TEST(MoonPath, AttenuationGrowsWithTheFourthPowerOfDistance) {
    const double distancesKm[] = {kNearestDistanceKm, kDefaultDistance, kFarthestDistanceKm};
    // The reference is also the first distance in the list, so that pass expects a growth of 0 dB.
    const BudgetState reference = StationAt(kNearestDistanceKm);
    for (double d : distancesKm) {
        SCOPED_TRACE(d);
        const BudgetState state = StationAt(d);
        // The signal spreads with the square of distance on the way out and again on the way back,
        // which makes 40·log10 instead of 20. Going 10% farther costs 1.66 dB.
        const double expectedGrowthDb = 40 * std::log10(d / kNearestDistanceKm);
        for (int b = 1; b <= kBandCount; ++b) {
            SCOPED_TRACE(b);
            EXPECT_NEAR(ShownAttenuationDb(state, b) - ShownAttenuationDb(reference, b),
                        expectedGrowthDb, 1e-9);
        }
    }
}

TEST(MoonPath, AttenuationGrowsWithTheSquareOfFrequency) {
    const double distancesKm[] = {kNearestDistanceKm, kDefaultDistance, kFarthestDistanceKm};
    for (double d : distancesKm) {
        SCOPED_TRACE(d);
        const BudgetState state = StationAt(d);
        // Band 1 is the reference, so the loop starts at 2. Band 2 has three times its frequency,
        // which gives 9.54 dB and fits the 252 and 261 dB of the readouts.
        for (int b = 2; b <= kBandCount; ++b) {
            SCOPED_TRACE(b);
            const double expectedDb = 20 * std::log10(PlanOf(b).Frequency / PlanOf(1).Frequency);
            EXPECT_NEAR(ShownAttenuationDb(state, b) - ShownAttenuationDb(state, 1), expectedDb,
                        1e-9);
        }
    }
}

TEST(MoonPath, RadiusIsTheArcsineOfMoonRadiusOverDistance) {
    const double distancesKm[] = {kNearestDistanceKm, 360000, kDefaultDistance, 400000,
                                  kFarthestDistanceKm};
    for (double d : distancesKm) {
        SCOPED_TRACE(d);
        BudgetState state = StationAt(d);
        ComputeMoonPath(state);
        // The tolerance is tight enough to tell the arcsine from the plain ratio: at a ratio of
        // 0.0045 the two differ by about 5e-5 arc minutes, some fifty times the margin allowed.
        EXPECT_NEAR(state.MoonRadius, std::asin(kMoonRadiusKmExact / d) * kArcMinutesPerRadian,
                    1e-6);
    }
}

TEST(MoonPath, DelayIsTheRoundTripAtTheSpeedOfLight) {
    const double distancesKm[] = {kNearestDistanceKm, kDefaultDistance, kFarthestDistanceKm};
    constexpr double kLightKmS = 299792.458;
    for (double d : distancesKm) {
        SCOPED_TRACE(d);
        BudgetState state = StationAt(d);
        // The whole MoonDistance is counted both ways, with nothing taken off for the radius of
        // the Earth or Moon. 360000 km would give 2.40 s.
        EXPECT_NEAR(ComputeMoonPath(state), 2 * d / kLightKmS, 1e-12);
    }
}

// ---- Antennas -------------------------------------------------------------------------

TEST(Antenna, CommonGainAndItsBeamWidth) {
    struct Case {
        double Dbi;
        double Gain;
    } cases[] = {{0, 1}, {20, 100}, {30, 1000}, {50, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dbi);
        BudgetState state = DefaultStation();
        // SetCommonGain stores the gain as a ratio in slot 0 and returns the half aperture in
        // degrees. For 30 dBi the ratio is 1000 and the angle 88.42 / 31.62 = 2.80.
        const double halfAperture = SetCommonGain(state, c.Dbi);
        EXPECT_NEAR(state.Gain[0], c.Gain, c.Gain * 1e-12);
        EXPECT_NEAR(halfAperture, 88.42 / std::sqrt(c.Gain), 1e-9);
    }
    BudgetState state = DefaultStation();
    ExpectShownAs(SetCommonGain(state, 30), 2.80, 2);
}

TEST(Antenna, MoonBeamWarningIsStrictlyBelowTheMoonRadius) {
    EXPECT_FALSE(MoonBeamWarning(kMoonBeamLimit));
    // The nearest double below the limit is already enough to warn, while the limit itself is not.
    EXPECT_TRUE(MoonBeamWarning(std::nextafter(kMoonBeamLimit, 0.0)));
    EXPECT_FALSE(MoonBeamWarning(2.80));
    EXPECT_TRUE(MoonBeamWarning(0.11));
}

TEST(Antenna, GainModeWarnsAboveAboutFiftyPointSixDbi) {
    // 88.42 / sqrt(G) < 0.26 once G exceeds (88.42 / 0.26)^2.
    const double thresholdDbi = 20 * std::log10(88.42 / kMoonBeamLimit);
    ExpectShownAs(thresholdDbi, 50.6, 1);
    BudgetState state = DefaultStation();
    // A step of 1e-6 dB to either side brackets the threshold without depending on how the
    // rounding falls exactly on it.
    EXPECT_FALSE(MoonBeamWarning(SetCommonGain(state, thresholdDbi - 1e-6)));
    EXPECT_TRUE(MoonBeamWarning(SetCommonGain(state, thresholdDbi + 1e-6)));
}

// NaN in BoomFt marks a row whose length in feet is not compared. The last two rows ask for more
// gain than the largest permitted stack can reach within the boom limit, so the count stops at the
// cap and the boom grows instead.
TEST(Antenna, YagiStacksForTheTwoLowBands) {
    struct Case {
        const char* Name;
        double Dbi;
        int Band;
        int Count;
        double BoomM;
        int BoomDecimals;
        double BoomFt;
    } cases[] = {
        {"30 dBi on 144 MHz", 30, 1, 32, 5.5, 1, 17.9},
        {"30 dBi on 432 MHz", 30, 2, 16, 4.3, 1, 14.2},
        {"20 dBi on 144 MHz", 20, 1, 2, 9.8, 1, std::nan("")},
        {"20 dBi on 432 MHz, one Yagi", 20, 2, 1, 7.8, 1, std::nan("")},
        {"65 dBi on 144 MHz, capped", 65, 1, 1 << kYagiMaxExponent144, 126, 0, std::nan("")},
        {"65 dBi on 432 MHz, capped", 65, 2, 1 << kYagiMaxExponent432, 567, 0, std::nan("")},
    };
    const BudgetState state = DefaultStation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const YagiStack stack = c.Band == 1
                                    ? YagiArray(c.Dbi, kYagiBoomLimit144, kYagiMaxExponent144)
                                    : YagiArray(c.Dbi, kYagiBoomLimit432, kYagiMaxExponent432);
        EXPECT_EQ(stack.Count, c.Count);
        // YagiArray works in wavelengths, so the length in metres depends on the band. Feet are
        // taken from the unrounded metres: 17.9 ft is about 5.46 m, although the metre readout
        // shows 5.5.
        const double boomM = stack.BoomLength * state.Wavelength[c.Band];
        ExpectShownAs(boomM, c.BoomM, c.BoomDecimals);
        if (!std::isnan(c.BoomFt)) {
            ExpectShownAs(boomM / kFoot, c.BoomFt, 1);
        }
    }
}

TEST(Antenna, CappedStacksKeepBoomsLongerThanTheLimit) {
    // Once the doublings run out, the stack returned breaks the boom limit in order to keep the
    // gain asked for.
    EXPECT_GT(YagiArray(65, kYagiBoomLimit144, kYagiMaxExponent144).BoomLength, kYagiBoomLimit144);
    EXPECT_GT(YagiArray(65, kYagiBoomLimit432, kYagiMaxExponent432).BoomLength, kYagiBoomLimit432);
}

TEST(Antenna, SingleYagiOn432MHzUpToAboutTwentyPointTwoDbi) {
    const YagiStack at20 = YagiArray(20, kYagiBoomLimit432, kYagiMaxExponent432);
    EXPECT_EQ(at20.Count, 1);
    ExpectShownAs(at20.BoomLength, 11.2, 1);
    // These two calls bracket the gain at which one boom reaches the limit and a second Yagi is
    // added.
    EXPECT_EQ(YagiArray(20.2, kYagiBoomLimit432, kYagiMaxExponent432).Count, 1);
    EXPECT_EQ(YagiArray(20.3, kYagiBoomLimit432, kYagiMaxExponent432).Count, 2);
}

// Each of N Yagis gives 1/N of the stack's gain, so its boom is the boom of a single Yagi
// with 10·log10(N) dB less gain.
TEST(Antenna, StackIsTheFewestDoublingsWithinTheBoomLimit) {
    // With no limit on the boom there is never a reason to double, so YagiArray returns a single
    // Yagi. That gives the plain relation of gain to boom length, against which the stacks are
    // checked.
    constexpr double kUnlimited = std::numeric_limits<double>::infinity();
    struct Case {
        int Band;
        double Limit;
        int MaxExponent;
    } cases[] = {
        {1, kYagiBoomLimit144, kYagiMaxExponent144},
        {2, kYagiBoomLimit432, kYagiMaxExponent432},
    };
    for (const Case& c : cases) {
        // Steps of 0.25 are exact in binary, so the sum does not drift and 70 itself is tested.
        for (double dbi = 0; dbi <= 70; dbi += 0.25) {
            SCOPED_TRACE(::testing::Message() << "band " << c.Band << ", " << dbi << " dBi");
            const YagiStack stack = YagiArray(dbi, c.Limit, c.MaxExponent);
            const int cap = 1 << c.MaxExponent;
            // The count must be sound before the code below takes its logarithm and halves it, so
            // a failure here ends the test.
            ASSERT_GE(stack.Count, 1);
            ASSERT_LE(stack.Count, cap);
            // A power of two shares no bit with the number below it: 32 & 31 is 0, while 24 & 23
            // is 16.
            EXPECT_EQ(stack.Count & (stack.Count - 1), 0) << stack.Count;

            const auto boomOfEach = [&](int count) {
                return YagiArray(dbi - 10 * std::log10(count), kUnlimited, c.MaxExponent)
                    .BoomLength;
            };
            EXPECT_NEAR(stack.BoomLength, boomOfEach(stack.Count), stack.BoomLength * 1e-9);
            // Below the cap the boom has to fit. At the cap it may be longer, so no limit is
            // checked there.
            if (stack.Count < cap) {
                EXPECT_LE(stack.BoomLength, c.Limit);
            }
            if (stack.Count > 1) {
                // Half as many Yagis would each need a boom over the limit, which shows that no
                // smaller stack would have done. This holds at the cap as well.
                EXPECT_GT(boomOfEach(stack.Count / 2), c.Limit);
            }
        }
    }
}

TEST(Antenna, DishDiametersForThirtyDbi) {
    struct Case {
        int Band;
        double Metres;
        double Feet;  // NaN when not read out
    } cases[] = {
        {2, 8.7, 28.5},         {3, 2.9, 9.5},          {4, 1.6, std::nan("")},
        {5, 0.7, std::nan("")}, {6, 0.4, std::nan("")}, {7, 0.2, std::nan("")},
    };
    const BudgetState state = DefaultStation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Band);
        // The diameter is sqrt(G) · wavelength / 2.53. At 30 dBi that is 12.5 wavelengths, or 8.7
        // m on 432 MHz.
        const double metres = DishDiameter(state, 30, c.Band);
        ExpectShownAs(metres, c.Metres, 1);
        if (!std::isnan(c.Feet)) {
            ExpectShownAs(metres / kFoot, c.Feet, 1);
        }
    }
}

TEST(Antenna, DishOfFourMetresOnTheMicrowaveBands) {
    constexpr double kDishM = 4.11;
    struct Case {
        int Band;
        double Dbi;
        double HalfApertureDeg;
        bool Warned;
    } cases[] = {
        {5, 46.0, 0.44, false},
        {6, 51.1, 0.25, true},
        {7, 58.4, 0.11, true},
    };
    BudgetState state = DefaultStation();
    // One dish serves all the bands, so the call writes a gain into each band's slot and returns
    // the half apertures in a table with the same indexing. On 10368 MHz, 2.53 · 4.11 / 0.0289 is
    // about 360, which gives 51.1 dBi and 0.25 degrees, just under the warning limit.
    const BandTable halfAperture = SetDishDiameter(state, kDishM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Band);
        ExpectShownAs(ToDb(state.Gain[c.Band]), c.Dbi, 1);
        ExpectShownAs(halfAperture[c.Band], c.HalfApertureDeg, 2);
        EXPECT_EQ(MoonBeamWarning(halfAperture[c.Band]), c.Warned);
    }
}

TEST(Antenna, DishGainAndBeamFollowDiameterOverWavelength) {
    const double diametersM[] = {0.5, 2.9, 4.11, 8.7, 30};
    for (double metres : diametersM) {
        SCOPED_TRACE(metres);
        BudgetState state = DefaultStation();
        const BandTable halfAperture = SetDishDiameter(state, metres);
        EXPECT_EQ(state.Gain[0], kDefaultGainRatio) << "dish mode leaves the common gain alone";
        for (int b = 1; b <= kBandCount; ++b) {
            SCOPED_TRACE(b);
            // x is the square root of the gain, so the beam width below follows the same 88.42 /
            // sqrt(G) rule as in gain mode.
            const double x = 2.53 * metres / state.Wavelength[b];
            EXPECT_NEAR(state.Gain[b], x * x, x * x * 1e-12);
            EXPECT_NEAR(halfAperture[b], 88.42 / x, 1e-12);
            // The diameter readout of a gain gives back that gain.
            EXPECT_NEAR(DishDiameter(state, ToDb(state.Gain[b]), b), metres, metres * 1e-9);
        }
    }
}

// ---- Echo levels and verdicts ----------------------------------------------------------

TEST(Echo, DefaultStationOnEveryBand) {
    // Weak echoes are given with two decimals because one would hardly tell them apart. The
    // default power is over the limit of band 4 and so over the lower ones of bands 5 to 7 too,
    // but there an echo under 1 dB decides the verdict first.
    struct Case {
        int Band;
        double EchoDb;
        int Decimals;
        std::string_view Verdict;
    } cases[] = {
        {1, 12.2, 1, "OK"},          {2, 9.1, 1, "OK"},
        {3, 3.6, 1, "OK"},           {4, 1.5, 1, "Unrealistic (2)"},
        {5, 0.26, 2, "Unpractical"}, {6, 0.08, 2, "Unpractical"},
        {7, 0.02, 2, "Unpractical"},
    };
    const BudgetState state = DefaultStation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Band);
        const double echo = EchoLevelDb(state, c.Band, AntennaMode::Gain);
        ExpectShownAs(echo, c.EchoDb, c.Decimals);
        EXPECT_EQ(BandVerdict(state, c.Band, AntennaMode::Gain, echo), c.Verdict);
    }
}

// The number in the verdict adds up its causes: 1 for gain over the limit, 2 for power over it, 3
// for both.
TEST(Echo, VerdictsOfOversizedStations) {
    struct Case {
        const char* Name;
        int Band;
        double PowerW;
        double Dbi;
        std::string_view Verdict;
    } cases[] = {
        {"1296 MHz, power and gain over", 3, 800, 45, "Unrealistic (3)"},
        {"1296 MHz, power over", 3, 800, 42, "Unrealistic (2)"},
        {"1296 MHz, gain over", 3, 700, 45, "Unrealistic (1)"},
        {"2320 MHz, power over", 4, 450, 30, "Unrealistic (2)"},
        {"5760 MHz, gain over", 5, 120, 60, "Unrealistic (1)"},
        {"10368 MHz, power and gain over", 6, 200, 63, "Unrealistic (3)"},
        {"144 MHz, gain over", 1, 500, 40, "Unrealistic (1)"},
        {"144 MHz has no power limit", 1, 5000, 30, "OK"},
        {"432 MHz, gain over", 2, 500, 36, "Unrealistic (1)"},
        {"24 GHz has no gain limit", 7, 40, 70, "OK"},
        {"24 GHz, weak echo beats high power", 7, 100, 30, "Unpractical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BudgetState state = DefaultStation();
        state.TxPower = c.PowerW;
        SetCommonGain(state, c.Dbi);
        const double echo = EchoLevelDb(state, c.Band, AntennaMode::Gain);
        if (c.Verdict != "Unpractical") {
            // Makes sure the row really tests the size limits: with an echo under 1 dB the verdict
            // would be "Unpractical" whatever the power and gain.
            EXPECT_GE(echo, 1);
        }
        EXPECT_EQ(BandVerdict(state, c.Band, AntennaMode::Gain, echo), c.Verdict);
    }
}

// The verdict reads the unrounded echo: just under 1 dB is unpractical though it shows 1.0.
TEST(Echo, EchoJustUnderOneDbIsUnpractical) {
    BudgetState state = DefaultStation();
    state.TxPower = 100;
    const double echo = EchoLevelDb(state, 3, AntennaMode::Gain);
    EXPECT_LT(echo, 1);
    // The lower bound keeps the case meaningful, since from 0.95 up the value still shows as 1.0
    // with one decimal.
    EXPECT_GE(echo, 0.95);
    EXPECT_EQ(BandVerdict(state, 3, AntennaMode::Gain, echo), "Unpractical");
}

TEST(Echo, LimitsAreExceededOnlyStrictly) {
    // The echo is handed to BandVerdict directly instead of being computed, so the weak-echo rule
    // stays out of the way and only the limit under test can change the verdict.
    constexpr double kStrongEchoDb = 10;
    constexpr double kLowPowerW = 1;
    constexpr double kSmallGain = 1;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // The limits are powers of ten of the gain ratio: 3.2 for band 1 means 32 dBi. Band 7 is
    // absent because it has no gain limit.
    struct GainLimit {
        int Band;
        double Exponent;
    } gainLimits[] = {{1, 3.2}, {2, 3.5}, {3, 4.4}, {4, 4.94}, {5, 5.72}, {6, 6.23}};
    for (const GainLimit& c : gainLimits) {
        SCOPED_TRACE(::testing::Message() << "gain limit of band " << c.Band);
        BudgetState state = DefaultStation();
        // One watt is under the power limits listed below, so an excess of gain must give exactly
        // 1 and not 3.
        state.TxPower = kLowPowerW;
        state.Gain[0] = std::pow(10.0, c.Exponent);
        EXPECT_EQ(BandVerdict(state, c.Band, AntennaMode::Gain, kStrongEchoDb), "OK");
        state.Gain[0] = std::nextafter(state.Gain[0], kInfinity);
        EXPECT_EQ(BandVerdict(state, c.Band, AntennaMode::Gain, kStrongEchoDb), "Unrealistic (1)");
    }
    struct PowerLimit {
        int Band;
        double PowerW;
    } powerLimits[] = {{3, 750}, {4, 400}, {5, 150}, {6, 150}, {7, 50}};
    for (const PowerLimit& c : powerLimits) {
        SCOPED_TRACE(::testing::Message() << "power limit of band " << c.Band);
        BudgetState state = DefaultStation();
        state.Gain[0] = kSmallGain;
        state.TxPower = c.PowerW;
        EXPECT_EQ(BandVerdict(state, c.Band, AntennaMode::Gain, kStrongEchoDb), "OK");
        // The limit itself passes and the very next double does not. The gain is kept at 1 so that
        // the verdict can only be 2.
        state.TxPower = std::nextafter(c.PowerW, kInfinity);
        EXPECT_EQ(BandVerdict(state, c.Band, AntennaMode::Gain, kStrongEchoDb), "Unrealistic (2)");
    }
    SCOPED_TRACE("echo threshold");
    BudgetState state = DefaultStation();
    EXPECT_EQ(BandVerdict(state, 1, AntennaMode::Gain, 1.0), "OK");
    EXPECT_EQ(BandVerdict(state, 1, AntennaMode::Gain, std::nextafter(1.0, 0.0)), "Unpractical");
}

TEST(Echo, LevelIsNeverNegativeAndVanishesWithTheEcho) {
    const double powersW[] = {0, 1e-30, 1e-12};
    for (double power : powersW) {
        SCOPED_TRACE(power);
        BudgetState state = DefaultStation();
        state.TxPower = power;
        for (int b = 1; b <= kBandCount; ++b) {
            SCOPED_TRACE(b);
            const double echo = EchoLevelDb(state, b, AntennaMode::Gain);
            // The level is 10·log10(1 + echo/noise), so zero power gives 0 dB and not minus
            // infinity.
            EXPECT_GE(echo, 0);
            EXPECT_LT(echo, 1e-9);
        }
    }
}

// x - 1, with x = 10^(level/10), is echo power over noise power k·T·B.
double EchoOverNoise(double echoDb) {
    // Undoes the logarithm so that echoes can be compared as plain ratios. A level of 12.2 dB
    // means 10^1.22 - 1, an echo about 15.6 times the noise.
    return std::pow(10.0, echoDb / 10) - 1;
}

TEST(Echo, EchoOverNoiseIsInverseToBandwidth) {
    constexpr double kWideBandwidthHz = 2500;
    const BudgetState narrow = DefaultStation();
    BudgetState wide = narrow;
    // Only the bandwidth differs between the two stations, and no setup call follows the change,
    // so EchoLevelDb has to read it when called.
    wide.Bandwidth = kWideBandwidthHz;
    for (int b = 1; b <= kBandCount; ++b) {
        SCOPED_TRACE(b);
        // The ratio is taken after the 1 is removed; the levels in decibels do not themselves
        // scale with bandwidth. More bandwidth lets in more noise, so the narrow station is on
        // top.
        const double ratio = EchoOverNoise(EchoLevelDb(narrow, b, AntennaMode::Gain)) /
                             EchoOverNoise(EchoLevelDb(wide, b, AntennaMode::Gain));
        EXPECT_NEAR(ratio, kWideBandwidthHz / kDefaultBandwidth, 5 * 1e-9);
    }
}

TEST(Echo, EachModeReadsItsOwnGainSlot) {
    constexpr double kDishGain = 10000;  // ten times the common gain
    constexpr double kHugeCommonGain = 1e9;
    BudgetState state = DefaultStation();
    for (int b = 1; b <= kBandCount; ++b) {
        // Slots 1 to kBandCount belong to dish mode, while slot 0 keeps the default common gain,
        // so reading the wrong slot in either mode changes the ratio checked below.
        state.Gain[b] = kDishGain;
    }
    for (int b = 1; b <= kBandCount; ++b) {
        SCOPED_TRACE(b);
        const double common = EchoOverNoise(EchoLevelDb(state, b, AntennaMode::Gain));
        const double dish = EchoOverNoise(EchoLevelDb(state, b, AntennaMode::Dish));
        // The one antenna transmits and receives: the echo goes with the square of its gain.
        const double gainRatio = kDishGain / kDefaultGainRatio;
        // Ten times the gain must give a hundred times the echo over noise.
        EXPECT_NEAR(dish / common, gainRatio * gainRatio, gainRatio * gainRatio * 1e-9);
    }

    // The size verdict too: a huge common gain does not make a modest dish unrealistic.
    state.Gain[0] = kHugeCommonGain;
    // A gain of 1000 is well under this band's limit of 10^4.4, about 25000, while the common gain
    // is far above it. The 100 W set next stays under the band's 750 W, so gain alone separates
    // the two verdicts.
    state.Gain[3] = 1000;
    state.TxPower = 100;
    EXPECT_EQ(BandVerdict(state, 3, AntennaMode::Dish, 10), "OK");
    EXPECT_EQ(BandVerdict(state, 3, AntennaMode::Gain, 10), "Unrealistic (1)");
}

}  // namespace
}  // namespace corvatel
