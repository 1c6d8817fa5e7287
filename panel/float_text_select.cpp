// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The build's choice between the two implementations of float_text.h: the standard library's
// <charconv> where it converts doubles, C's snprintf and strtod where it does not.

#include "panel/float_text.h"

namespace corvatel {

#ifdef CORVATEL_FLOAT_CHARCONV

std::string FixedText(double value, int decimals) {
    return float_text::FixedByCharconv(value, decimals);
}
std::string ShortestFixedText(double value) {
    return float_text::ShortestByCharconv(value);
}
double LeadingNumber(std::string_view text) {
    return float_text::LeadingByCharconv(text);
}

#else

std::string FixedText(double value, int decimals) {
    return float_text::FixedByPrintf(value, decimals);
}
std::string ShortestFixedText(double value) {
    return float_text::ShortestByPrintf(value);
}
double LeadingNumber(std::string_view text) {
    return float_text::LeadingByPrintf(text);
}

#endif

}  // namespace corvatel
