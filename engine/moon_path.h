// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/budget.h"

namespace corvatel {

// From MoonDistance (km) and the wavelengths: writes MoonRadius (arc minutes) and
// PathAttenuation[1..7] (power factors); returns the round-trip echo delay in seconds.
double ComputeMoonPath(BudgetState& state);

}  // namespace corvatel
