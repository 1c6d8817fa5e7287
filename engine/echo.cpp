// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/echo.h"

#include <cmath>
#include <optional>

namespace corvatel {

namespace {

// What a station on each band can reasonably have: a gain limit as an exponent e (the gain
// must not exceed 10^e) and a transmitter power limit in W.
struct BandLimits {
    std::optional<double> GainExponent;
    std::optional<double> PowerW;
};

constexpr std::array<BandLimits, kBandCount> kLimits = {{
    {3.2, std::nullopt},
    {3.5, std::nullopt},
    {4.4, 750},
    {4.94, 400},
    {5.72, 150},
    {6.23, 150},
    {std::nullopt, 50},
}};

// The same antenna transmits and receives, so its gain enters the echo twice.
double AntennaGain(const BudgetState& state, int band, AntennaMode mode) {
    return state.Gain[mode == AntennaMode::Gain ? 0 : band];
}

}  // namespace

double EchoLevelDb(const BudgetState& state, int band, AntennaMode mode) {
    const double g = AntennaGain(state, band, mode);
    const double noiseTemp = state.SystemTemp[band] + FeedLineNoiseTemp(state);
    // Received echo power over the noise power k·T·B, plus the noise itself.
    const double x = 1 + state.PathAttenuation[band] * state.TxPower * state.TxLineLoss *
                             state.RxLineLoss * g * g / kBoltzmann / state.Bandwidth / noiseTemp;
    return ToDb(x);
}

std::string_view BandVerdict(const BudgetState& state, int band, AntennaMode mode, double echoDb) {
    const BandLimits& limits = kLimits[static_cast<std::size_t>(band - 1)];
    const double g = AntennaGain(state, band, mode);
    const bool tooBig = limits.GainExponent && g > std::pow(10.0, *limits.GainExponent);
    const bool tooStrong = limits.PowerW && state.TxPower > *limits.PowerW;

    std::string_view verdict = "OK";
    if (tooBig) {
        verdict = "Unrealistic (1)";
    }
    if (tooStrong) {
        verdict = "Unrealistic (2)";
    }
    if (tooBig && tooStrong) {
        verdict = "Unrealistic (3)";
    }
    if (echoDb < 1) {
        verdict = "Unpractical";
    }
    return verdict;
}

double ReferredEchoDb(double echoDb, double bandwidth) {
    return echoDb - ToDb(kDigitalReferenceBandwidth / bandwidth);
}

}  // namespace corvatel
