// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/antenna.h"

#include <cmath>

namespace corvatel {

namespace {
constexpr double kApertureOfUnitGain = 88.42;  // degrees: half-aperture is this / sqrt(gain)
constexpr double kYagiGainPerLength = 14.454;  // gain of a one-wavelength boom
constexpr double kYagiLengthExponent = 1.25;   // boom length grows as gain^1.25
constexpr double kDishGainFactor = 2.53;       // sqrt(gain) = 2.53 · diameter / wavelength
}  // namespace

double SetCommonGain(BudgetState& state, double dbi) {
    state.Gain[0] = std::pow(10.0, dbi / 10);
    return kApertureOfUnitGain / std::sqrt(state.Gain[0]);
}

bool MoonBeamWarning(double halfAperture) {
    return halfAperture < kMoonBeamLimit;
}

YagiStack YagiArray(double dbi, double limit, int kmax) {
    const double single =
        std::pow(std::pow(10.0, dbi / 10) / kYagiGainPerLength, kYagiLengthExponent);
    YagiStack stack{1, single};
    for (int k = 0; k <= kmax; ++k) {
        if (!(stack.BoomLength > limit)) {
            break;
        }
        // Doubling the count halves the gain each antenna must give.
        stack.Count = 1 << k;
        stack.BoomLength = single / std::pow(static_cast<double>(stack.Count), kYagiLengthExponent);
    }
    return stack;
}

double DishDiameter(const BudgetState& state, double dbi, int band) {
    return state.Wavelength[band] * std::pow(10.0, dbi / 20) / kDishGainFactor;
}

BandTable SetDishDiameter(BudgetState& state, double metres) {
    BandTable halfAperture{};
    for (int b = 1; b <= kBandCount; ++b) {
        const double x = kDishGainFactor * metres / state.Wavelength[b];
        state.Gain[b] = x * x;
        halfAperture[b] = kApertureOfUnitGain / x;
    }
    return halfAperture;
}

}  // namespace corvatel
