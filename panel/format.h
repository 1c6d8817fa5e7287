// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace corvatel {

// Renders `value` by a readout pattern: a literal prefix, a digit part "0", "0.0" or "0.00"
// and a literal suffix ("0.00 dB", " (0.0 ft)"). The value is rounded to the digit part's
// decimals and written with a point, whatever the process locale; a value that rounds to
// zero is written without a minus sign.
std::string FormatPattern(double value, std::string_view pattern);
// Plain decimal text of a number: "144", "-3", "0.5"; no leading space, no exponent.
std::string TextOf(double value);
// The decimal number at the start of `text`, after leading spaces (" 1500 Hz" gives 1500);
// 0 when the text does not start with one.
double NumberOf(std::string_view text);

}  // namespace corvatel
