// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/budget.h"

namespace corvatel {

// Half-aperture in degrees below which the beam is narrower than the moon's disc
// (its average apparent radius of about 16 arc minutes).
inline constexpr double kMoonBeamLimit = 0.26;

struct YagiStack {
    int Count;          // antennas, a power of two
    double BoomLength;  // wavelengths, of each antenna
};

// Gain mode: Gain[0] from `dbi`; returns the half-power half-aperture in degrees.
double SetCommonGain(BudgetState& state, double dbi);
// True when a half-aperture (degrees) is narrower than the moon.
bool MoonBeamWarning(double halfAperture);
// The fewest Yagis, doubling each time, whose booms (wavelengths) are within `limit`; at
// most 2^kmax of them, whose booms then stay longer than the limit.
YagiStack YagiArray(double dbi, double limit, int kmax);
// Diameter in metres of a dish with `dbi` of gain on band `band`.
double DishDiameter(const BudgetState& state, double dbi, int band);
// Dish mode: Gain[1..7] for a dish of `metres`; returns each band's half-aperture (degrees).
BandTable SetDishDiameter(BudgetState& state, double metres);

}  // namespace corvatel
