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

}  // namespace corvatel
