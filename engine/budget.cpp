// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/budget.h"

#include <cmath>

namespace corvatel {

double ToDb(double x) {
    return 10 * std::log(x) / std::log(10.0);
}

double LossFactor(double db) {
    return std::pow(10.0, -db / 10);
}

void InitBandPlan(BudgetState& state) {
    for (int b = 1; b <= kBandCount; ++b) {
        state.Frequency[b] = BandPlan[static_cast<std::size_t>(b - 1)].Frequency;
        state.SkyTemp[b] = BandPlan[static_cast<std::size_t>(b - 1)].SkyTemp;
    }
    for (int b = 1; b <= kBandCount; ++b) {
        state.Wavelength[b] = kLightMMHz / state.Frequency[b];
    }
}

void SetRxNoiseTemp(BudgetState& state, double kelvin) {
    state.RxNoiseTemp = kelvin;
    for (int b = 1; b <= kBandCount; ++b) {
        state.SystemTemp[b] = kelvin + state.SkyTemp[b];
    }
}

double NoiseFigureDb(double kelvin) {
    return ToDb(1 + kelvin / kReferenceTemp);
}

// A line of loss factor a at the reference temperature radiates (1 - a)·290 K of its own.
double FeedLineNoiseTemp(const BudgetState& state) {
    return kReferenceTemp * (1 - state.RxLineLoss);
}

}  // namespace corvatel
