// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace corvatel {

// Maps quantities to slider positions and writes a position's quantity as text. PositionOf turns
// ValueAt round and clamps what it rounds, so a value beyond the scale lands on an end stop; Span
// must not be zero. ValueText goes through ValueAt, then works in integers.
int PositionOf(const SliderScale& scale, double value) {
    const long position = std::lround(kSliderMax * (value - scale.Offset) / scale.Span);
    return static_cast<int>(std::clamp(position, 0L, static_cast<long>(kSliderMax)));
}

std::string SliderName(const SliderScale& scale) {
    return std::string(scale.Name) + ", " + scale.Unit;
}

// Rounded in whole units of the last decimal and written with the integer conversion alone,
// which every standard library has and no locale touches.
std::string ValueText(const SliderScale& scale, int position) {
    std::int64_t unit = 1;
    for (int d = 0; d < scale.Decimals; ++d) {
        unit *= 10;
    }
    // Rounding comes before the split so that a carry reaches the whole part: 499.96 with one
    // decimal becomes 5000, hence 500 and no fraction.
    const std::int64_t scaled = std::llround(ValueAt(scale, position) * static_cast<double>(unit));
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    char digits[24];
    const auto whole = std::to_chars(digits, digits + sizeof digits, magnitude / unit);
    std::string text = scaled < 0 ? "-" : "";
    text.append(digits, whole.ptr);
    std::int64_t fraction = magnitude % unit;
    int decimals = scale.Decimals;
    while (decimals > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    if (decimals > 0) {
        const auto end = std::to_chars(digits, digits + sizeof digits, fraction);
        const std::string shown(digits, end.ptr);
        text += '.';
        // Puts back the zeros an integer loses in front: 0.002 with three decimals has fraction 2,
        // written "002".
        text.append(static_cast<std::size_t>(decimals) - shown.size(), '0');
        text += shown;
    }
    return text + ' ' + scale.Unit;
}

}  // namespace corvatel
