// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/format.h"

#include <cctype>

#include "panel/float_text.h"

namespace corvatel {

namespace {

// Converts between numbers and readout text on top of the conversions in float_text.h.
// FormatPattern takes the decimals from the pattern and has RoundedText produce the digits, which
// removes the minus sign from a rounded zero. NumberOf goes the other way, checking the start of
// the text before LeadingNumber reads it.
std::string RoundedText(double value, int decimals) {
    std::string text = FixedText(value, decimals);
    // "-0.00" says nothing a plain zero doesn't: drop the sign when only zeros follow.
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace

std::string FormatPattern(double value, std::string_view pattern) {
    const std::size_t first = pattern.find('0');
    // Without a digit part there is nowhere to put the value, so the pattern comes back as it is.
    if (first == std::string_view::npos) {
        return std::string(pattern);
    }
    const std::size_t last = pattern.rfind('0');
    // The digit part runs from the first '0' to the last one, so a literal prefix or suffix must
    // contain no '0'. In "0.00 dB" it is "0.00", four characters with the point at 1, which gives
    // 4 - 1 - 1 = 2 decimals.
    const std::string_view digits = pattern.substr(first, last - first + 1);
    const std::size_t point = digits.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1);

    std::string text(pattern.substr(0, first));
    text += RoundedText(value, decimals);
    text += pattern.substr(last + 1);
    return text;
}

std::string TextOf(double value) {
    return ShortestFixedText(value);
}

double NumberOf(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return 0;
    }
    text.remove_prefix(start);
    // Only a plain decimal number counts: digits, at most one point, an optional sign.
    const std::size_t body = text.starts_with('-') ? 1 : 0;
    // ".5" and "-.5" count as numbers, while "-", "." and "Hz" do not and give 0.
    const bool startsWithDigit =
        body < text.size() && (std::isdigit(static_cast<unsigned char>(text[body])) != 0 ||
                               (text[body] == '.' && body + 1 < text.size() &&
                                std::isdigit(static_cast<unsigned char>(text[body + 1])) != 0));
    if (!startsWithDigit) {
        return 0;
    }
    return LeadingNumber(text);
}

}  // namespace corvatel
