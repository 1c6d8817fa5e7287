// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "engine/budget.h"

namespace corvatel {

// Echo plus noise over noise at the receiver on band `band` (1..7), in dB; never negative.
double EchoLevelDb(const BudgetState& state, int band, AntennaMode mode);
// "OK", "Unrealistic (1)" (antenna too big), "Unrealistic (2)" (power too high),
// "Unrealistic (3)" (both) or "Unpractical" (echo below 1 dB).
std::string_view BandVerdict(const BudgetState& state, int band, AntennaMode mode, double echoDb);
// An echo level in dB measured in `bandwidth` (Hz), referred to the 2,500 Hz that the
// thresholds of the weak-signal digital modes are stated in: echoDb − 10·log10(2500 / B).
double ReferredEchoDb(double echoDb, double bandwidth);

}  // namespace corvatel
