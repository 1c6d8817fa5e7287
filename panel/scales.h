// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How each slider's position, 0 to 32767, maps to the quantity it sets: the span times the
// position, divided by 32767, plus the offset, in that order. Span and offset are in the
// quantity's unit, named beside each scale.

#include <cmath>

namespace corvatel {

inline constexpr int kSliderMax = 32767;

struct SliderScale {
    double Span;
    double Offset;
};

// The distance span is written with every digit of the double it has always been.
inline constexpr SliderScale kDistanceScale{62894.80000000005, 348627.49830964};  // km
inline constexpr SliderScale kGainScale{45, 20};                                  // dBi
inline constexpr SliderScale kDiameterScale{14, 1};                               // m
inline constexpr SliderScale kPowerScale{1200, 1};                                // W
inline constexpr SliderScale kNoiseTempScale{400, 5};                             // K
inline constexpr SliderScale kLineLossScale{3, 0};                                // dB

inline double ValueAt(const SliderScale& scale, int position) {
    return scale.Span * position / kSliderMax + scale.Offset;
}

// The position whose value is nearest to `value`.
inline int PositionOf(const SliderScale& scale, double value) {
    return static_cast<int>(std::lround(kSliderMax * (value - scale.Offset) / scale.Span));
}

}  // namespace corvatel
