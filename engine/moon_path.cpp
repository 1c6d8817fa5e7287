// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/moon_path.h"

#include <cmath>

namespace corvatel {

namespace {
// Radians per degree, from the fourteen-decimal pi.
constexpr double kRadPerDegree = kPi / 180;
static_assert(kRadPerDegree == 0.017453292519943278);
}  // namespace

double ComputeMoonPath(BudgetState& state) {
    const double d = state.MoonDistance;  // km

    // Apparent radius: the arcsine of R/d, through the arctangent, in arc minutes.
    const double s = kMoonRadiusKm / d;
    state.MoonRadius = std::atan(s / std::sqrt(1 - s * s)) * 60 / kRadPerDegree;

    const double delay = 2 * d / kLightKmPerS;  // s, there and back

    // Radar equation with the moon as target: cross-section 0.07·pi·R² (R in metres), seen
    // between isotropic antennas at distance d (in metres).
    const double r = kMoonRadiusKm;
    const double piSquared = std::pow(kPi, 2);
    for (int b = 1; b <= kBandCount; ++b) {
        const double lambda = state.Wavelength[b];
        state.PathAttenuation[b] = kMoonReflection * lambda * lambda * r * r * 1000000 / 64 /
                                   piSquared / std::pow(d * 1000, 4);
    }
    return delay;
}

}  // namespace corvatel
