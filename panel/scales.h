// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The scale of each slider: span and offset in the quantity's unit, its name and unit as a
// screen reader hears them, and the decimals that show one step of 20 positions.

#include "form/scale.h"

namespace corvatel {

// The distance span is written with every digit of the double the scale is defined by.
inline constexpr SliderScale kDistanceScale{62894.80000000005, 348627.49830964,
                                            "Earth\u2013Moon distance", "km", 0};
inline constexpr SliderScale kGainScale{45, 20, "Antenna gain", "dBi", 2};
inline constexpr SliderScale kDiameterScale{14, 1, "Dish diameter", "m", 3};
inline constexpr SliderScale kPowerScale{1200, 1, "Transmitter RF power", "W", 1};
inline constexpr SliderScale kNoiseTempScale{400, 5, "Receiver noise temperature", "K", 1};
inline constexpr SliderScale kRxLossScale{3, 0, "Receiving feed-line loss", "dB", 3};
inline constexpr SliderScale kTxLossScale{3, 0, "Transmitting feed-line loss", "dB", 3};

}  // namespace corvatel
