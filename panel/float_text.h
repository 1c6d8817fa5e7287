// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The three conversions between doubles and decimal text that the number patterns (format.h)
// build on, in two implementations that give the same bytes: the standard library's
// floating-point <charconv>, where it has one, and C's snprintf and strtod, for a standard
// library without it (WebAssembly's; float_text_printf.cpp). The build picks one
// (float_text_select.cpp) by whether the floating-point to_chars compiles; both are compiled
// wherever they can be, so that a test runs them side by side. Neither depends on the locale: the C
// functions' decimal separator is turned back into a point.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvatel {

// The chosen implementation: `value` in fixed notation with `decimals` decimals, rounded to
// nearest; the shortest fixed text that reads back as `value`; the plain decimal number
// ([-]digits[.digits]) at the start of `text`, 0 when there is none.
std::string FixedText(double value, int decimals);
std::string ShortestFixedText(double value);
double LeadingNumber(std::string_view text);

namespace float_text {

// The length of the plain decimal number ([-]digits[.digits], a digit at least) at the start
// of `text`; 0 when there is none. Both implementations read only that much.
std::size_t PlainNumberLength(std::string_view text);

#ifdef CORVATEL_FLOAT_CHARCONV
std::string FixedByCharconv(double value, int decimals);
std::string ShortestByCharconv(double value);
double LeadingByCharconv(std::string_view text);
#endif

std::string FixedByPrintf(double value, int decimals);
std::string ShortestByPrintf(double value);
double LeadingByPrintf(std::string_view text);

}  // namespace float_text

}  // namespace corvatel
