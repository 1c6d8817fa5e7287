// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/float_text.h"

#include <array>
#include <cctype>
#include <charconv>

namespace corvatel::float_text {

// The length of the plain decimal number at the start of `text`: an optional minus sign,
// digits, and at most one point with more digits; 0 when no digit is in it.
std::size_t PlainNumberLength(std::string_view text) {
    std::size_t at = text.starts_with('-') ? 1 : 0;
    bool digits = false;
    const auto skipDigits = [&] {
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
            ++at;
            digits = true;
        }
    };
    skipDigits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        skipDigits();
    }
    return digits ? at : 0;
}

#ifdef CORVATEL_FLOAT_CHARCONV

namespace {

// Room for every finite double in fixed notation.
using Buffer = std::array<char, 400>;

}  // namespace

std::string FixedByCharconv(double value, int decimals) {
    Buffer buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    return std::string(buffer.data(), error == std::errc{} ? end : buffer.data());
}

std::string ShortestByCharconv(double value) {
    Buffer buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    return std::string(buffer.data(), error == std::errc{} ? end : buffer.data());
}

// from_chars also reads "inf" and "nan"; only the plain decimal number is handed to it.
double LeadingByCharconv(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + PlainNumberLength(text), value,
                    std::chars_format::fixed);
    return value;
}

#endif

}  // namespace corvatel::float_text
