// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The captions that follow the antenna mode: the window starts with the gain mode's, and the
// mode check box writes one set or the other.

namespace corvatel {

struct ModeCaptions {
    const char* Results;     // Frame1
    const char* Antenna;     // Frame9, the antenna column
    const char* Parameter;   // Label2(0), the antenna parameter's caption
    const char* ModeSwitch;  // Check2
};

inline constexpr ModeCaptions kGainModeCaptions{
    "Path Attenuation (dB), Echo Level (dB) and Antenna Style", "Antenna Style",
    "Antenna Gain and Half Power Aperture", "Swap Antenna Gain to Antenna Diameter (Dish only)"};

inline constexpr ModeCaptions kDishModeCaptions{
    "Path Attenuation (dB), Echo Level (dB), Ant. Gain and 1/2 Pwr Ap.",
    "Ant. Gain and 1/2 Pwr Apert", "Antenna Diameter:  (Parabolic Dish only)",
    "Swap Antenna Diameter (Dish only) to Antenna Gain"};

}  // namespace corvatel
