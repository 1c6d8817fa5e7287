// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a slider's position, 0 to 32767, means: the quantity it sets, with its name and unit,
// on a linear scale. The panel owns the scales (panel/scales.h) and hands each slider its own
// through the seam; every binding presents the position as that quantity in its unit.

#include <string>

namespace corvatel {

inline constexpr int kSliderMax = 32767;
// Positions moved by an arrow and by a page (a click in the track).
inline constexpr int kSliderSmallChange = 20;
inline constexpr int kSliderLargeChange = 500;

// quantity = Span × position / 32767 + Offset, in that order, in the quantity's unit.
struct SliderScale {
    double Span;
    double Offset;
    const char* Name;  // "Transmitter RF power"
    const char* Unit;  // "W"
    // Decimals shown in the value text: enough for every step of 20 positions to show.
    int Decimals;
};

inline double ValueAt(const SliderScale& scale, int position) {
    return scale.Span * position / kSliderMax + scale.Offset;
}

// The position whose value is nearest to `value`, within 0 to 32767.
int PositionOf(const SliderScale& scale, double value);

// The slider's name as a screen reader gives it: "Transmitter RF power, W".
std::string SliderName(const SliderScale& scale);

// The quantity at `position` in its unit, with no trailing zeros and the same decimal point
// in every locale: "500 W", "500.7 W", "0.002 dB".
std::string ValueText(const SliderScale& scale, int position);

}  // namespace corvatel
