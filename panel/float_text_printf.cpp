// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The conversions by C's snprintf and strtod, for a standard library whose <charconv> does not
// convert doubles. In a file of their own, so that a program that converts with <charconv>
// links none of this.

#include "panel/float_text.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace corvatel::float_text {

namespace {

// Room for every finite double in fixed notation.
using Buffer = std::array<char, 400>;

// The locale's decimal separator, which snprintf writes and strtod reads: "." in the C
// locale, "," in German, and possibly more than one byte.
std::string_view DecimalPoint() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && *point != '\0' ? point : ".";
}

}  // namespace

// A double is m·2^-k exactly, with m below 2^53; with up to three decimals m·10^d stays below
// 2^63, so the text is m·10^d / 2^k rounded to nearest, ties to even, in integers alone: the
// rounding of to_chars and printf, without printf's long double arithmetic, which WebAssembly
// does in software. Nothing for a value of 2^53 or more, or more decimals.
std::optional<std::string> FixedInIntegers(double value, int decimals) {
    constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000};
    if (decimals < 0 || decimals > 3 || !std::isfinite(value)) {
        return std::nullopt;
    }
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1), or 0
    const int shift = 53 - exponent;
    if (shift < 0) {
        return std::nullopt;
    }
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const std::uint64_t scaled = mantissa * kPowersOfTen[decimals];
    std::uint64_t whole = 0;  // below one half of the last decimal when shifted out entirely
    if (shift == 0) {
        whole = scaled;
    } else if (shift < 64) {
        whole = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (whole & 1) != 0)) {
            ++whole;
        }
    }
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), whole).ptr;
    std::string text(digits.data(), end);
    const auto places = static_cast<std::size_t>(decimals);
    if (text.size() <= places) {
        text.insert(0, places + 1 - text.size(), '0');
    }
    if (places > 0) {
        text.insert(text.size() - places, 1, '.');
    }
    return std::signbit(value) ? "-" + text : text;
}

// snprintf rounds the exact binary value to nearest, ties to even, as to_chars does.
std::string FixedByPrintf(double value, int decimals) {
    if (auto text = FixedInIntegers(value, decimals)) {
        return *std::move(text);
    }
    Buffer buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return {};
    }
    std::string text(buffer.data(), static_cast<std::size_t>(length));
    const std::string_view point = DecimalPoint();
    if (point != ".") {
        const std::size_t at = text.find(point);
        if (at != std::string::npos) {
            text.replace(at, point.size(), ".");
        }
    }
    return text;
}

// The fewest decimals that read back as the same double, which is what to_chars's shortest
// fixed form gives for every value up to 2^53; past that its digits may differ.
std::string ShortestByPrintf(double value) {
    for (int decimals = 0; decimals < 17; ++decimals) {
        std::string text = FixedByPrintf(value, decimals);
        if (LeadingByPrintf(text) == value) {
            return text;
        }
    }
    return FixedByPrintf(value, 17);
}

// strtod also reads exponents, hexadecimal, "inf" and "nan"; only the plain decimal number is
// handed to it, with the locale's separator in place of the point.
double LeadingByPrintf(std::string_view text) {
    const std::size_t length = PlainNumberLength(text);
    if (length == 0) {
        return 0;
    }
    std::string number(text.substr(0, length));
    const std::string_view point = DecimalPoint();
    if (point != ".") {
        const std::size_t at = number.find('.');
        if (at != std::string::npos) {
            number.replace(at, 1, point);
        }
    }
    // A number out of the double's range reads as nothing, as from_chars leaves it.
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    return errno == ERANGE ? 0 : value;
}

}  // namespace corvatel::float_text
