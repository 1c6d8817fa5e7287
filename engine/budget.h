// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The link-budget engine of Corvatel. It holds the one record of every quantity of an
// Earth-Moon-Earth link (BudgetState), the fixed plan of seven bands, the physical constants
// and the formulas: station noise here, the moon path in moon_path.h, antenna sizing in
// antenna.h, echo levels and verdicts in echo.h, the Moon's distance for an instant in
// ephemeris.h. It knows nothing of the window; the panel owns one BudgetState, feeds it
// slider values and turns the results into readout texts.
//
// Every formula is evaluated in exactly the order written beside it, left to right, with
// ToDb taking two natural logarithms and powers taken with std::pow. Floating-point
// arithmetic is not associative, so a different but algebraically equal order moves the last
// bits, and a readout rounded to two decimals can then flip its last digit. Keeping the order
// fixed is what makes every readout reproducible to its last digit.

#include <array>
#include <cstddef>

namespace corvatel {

inline constexpr int kBandCount = 7;

// Speed of light, in m·MHz (wavelength in metres from MHz) and in km/s (echo delay).
inline constexpr double kLightMMHz = 299.792458;
inline constexpr double kLightKmPerS = 299792.458;
// Boltzmann's constant in J/K, to the five digits every echo level is defined with.
inline constexpr double kBoltzmann = 1.3802e-23;
// Reference temperature of noise figures, K.
inline constexpr double kReferenceTemp = 290;
// Moon radius in km: the moon/earth radius ratio times the earth's equatorial radius.
inline constexpr double kMoonRadiusKm = 0.272274 * 6378.14;
static_assert(kMoonRadiusKm == 1736.6016903600002);
// Fraction of the incident power the lunar surface reflects.
inline constexpr double kMoonReflection = 0.07;
// Pi to fourteen decimals: every readout's last digit is defined with this value.
inline constexpr double kPi = 3.14159265358979;
// The bandwidth, Hz, that weak-signal digital modes state their decoding thresholds in.
inline constexpr double kDigitalReferenceBandwidth = 2500;
// One foot in metres.
inline constexpr double kFoot = 0.3048;

enum class AntennaMode { Gain, Dish };

struct Band {
    double Frequency;  // MHz
    double SkyTemp;    // K, sky noise towards the moon
};

// Bands 1 to 7, in frequency order; BandPlan[b - 1] is band b.
inline constexpr std::array<Band, kBandCount> BandPlan = {{
    {144, 250},
    {432, 30},
    {1296, 3},
    {2320, 3},
    {5760, 5},
    {10368, 5},
    {24000, 6},
}};

// A per-band table, indexed by band number 1..7; slot 0 is unused except in Gain.
struct BandTable {
    std::array<double, kBandCount + 1> Slots{};

    constexpr double& operator[](int band) { return Slots[static_cast<std::size_t>(band)]; }
    constexpr const double& operator[](int band) const {
        return Slots[static_cast<std::size_t>(band)];
    }
};

struct BudgetState {
    BandTable Wavelength{};       // m
    double TxPower = 0;           // W at the transmitter output
    BandTable Gain{};             // power ratio; [0] common gain (gain mode), [b] dish gain
    double MoonDistance = 0;      // km
    double RxNoiseTemp = 0;       // K
    double Bandwidth = 0;         // Hz
    double TxLineLoss = 0;        // power factor <= 1
    double RxLineLoss = 0;        // power factor <= 1
    double MoonRadius = 0;        // arc minutes, apparent
    BandTable Frequency{};        // MHz
    BandTable PathAttenuation{};  // power factor
    BandTable SkyTemp{};          // K
    BandTable SystemTemp{};       // K, receiver plus sky (feed-line noise added in the echo)
};

// A power ratio in decibels, 10·ln(x)/ln(10).
double ToDb(double x);
// The power factor of a loss of `db` decibels.
double LossFactor(double db);

void InitBandPlan(BudgetState& state);
void SetRxNoiseTemp(BudgetState& state, double kelvin);
// Noise figure in dB of a receiver with noise temperature `kelvin`.
double NoiseFigureDb(double kelvin);
// Noise temperature in K that the lossy receiving feed line adds.
double FeedLineNoiseTemp(const BudgetState& state);

}  // namespace corvatel
