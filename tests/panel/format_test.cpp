// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "panel/format.h"
#include "tests/comma_locale.h"

namespace corvatel {
namespace {

// Every readout pattern of the window, each rendering a value typical of its readout.
TEST(FormatPattern, EveryReadoutPattern) {
    // Each pattern has one run of zeros, with or without a point, and the zeros after the point
    // set the decimals. The text on both sides must come through unchanged, spaces included:
    // 0.0999 by "0.00 dB   " gives "0.10 dB   ", and 5.46 by " (0.0 ft)" gives " (5.5 ft)".
    struct Case {
        std::string_view Pattern;
        double Value;
        std::string_view Expected;
    } cases[] = {
        {"0 W", 123456789.0, "123456789 W"},
        {"0 km", 384400.0000001, "384400 km"},
        {"0.0", 0.015, "0.0"},
        {"0.00", 0.26, "0.26"},
        {"0.00 '", 15.5307, "15.53 '"},
        {"0.00 s", 2.5644, "2.56 s"},
        {"0.00 dB", -3.14159, "-3.14 dB"},
        {"0.00 dB   ", 0.0999, "0.10 dB   "},
        {"0.00 dB   Tr =  ", 12.2382, "12.24 dB   Tr =  "},
        {"0.0 \u00b0K", 285, "285.0 \u00b0K"},
        {"0.0 m", 126.44, "126.4 m"},
        {"0.0 ft)", 17.94, "17.9 ft)"},
        {" (0.0 ft)", 5.46, " (5.5 ft)"},
        {"0.0 ft) Dish", 28.46, "28.5 ft) Dish"},
        {"0.0 dBi", 46.01, "46.0 dBi"},
        {"0.00\u00b0", 0.4426, "0.44\u00b0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pattern);
        EXPECT_EQ(FormatPattern(c.Value, c.Pattern), c.Expected);
    }
}

// The single zero before the point is a minimum, not a width, so 1234567.891 by "0.0" keeps all
// its whole digits, and 9.96 carries into a new one as "10.0". Negative values round by magnitude:
// -251.83 gives "-252". No value here lies halfway between two results.
TEST(FormatPattern, RoundsToTheDigitPart) {
    struct Case {
        std::string_view Pattern;
        double Value;
        std::string_view Expected;
    } cases[] = {
        {"0", 2.5644, "3"},
        {"0", 0.4, "0"},
        {"0.0", 9.96, "10.0"},
        {"0.0", 1234567.891, "1234567.9"},
        {"0.00", 0.004, "0.00"},
        {"0.00", 1.006, "1.01"},
        {"0.00", 1234567.891, "1234567.89"},
        {"0.00", 0.0, "0.00"},
        {"0.00", 7, "7.00"},
        {"0", -251.83, "-252"},
        {"0.0", -0.26, "-0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Value << " by \"" << c.Pattern << '"');
        EXPECT_EQ(FormatPattern(c.Value, c.Pattern), c.Expected);
    }
}

// The sign depends on the rounded digits, not on the value: at two decimals -0.0049 becomes zero
// and loses its minus, while -0.006 becomes "-0.01" and keeps it. The literal -0.0 is a negative
// zero, which printf would show with a sign.
TEST(FormatPattern, NoMinusSignOnAValueThatRoundsToZero) {
    struct Case {
        std::string_view Pattern;
        double Value;
        std::string_view Expected;
    } cases[] = {
        {"0.00", -0.001, "0.00"}, {"0.00 dB", -0.0049, "0.00 dB"}, {"0.0", -0.04, "0.0"},
        {"0 W", -0.4, "0 W"},     {"0.00", -0.0, "0.00"},          {"0.00", -0.006, "-0.01"},
        {"0", -0.6, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Value << " by \"" << c.Pattern << '"');
        EXPECT_EQ(FormatPattern(c.Value, c.Pattern), c.Expected);
    }
}

// Whole numbers get no point and no exponent, so 1e6 is written "1000000".
TEST(TextOf, PlainDecimalText) {
    struct Case {
        double Value;
        std::string_view Expected;
    } cases[] = {
        {144, "144"},     {10368, "10368"}, {32, "32"},   {-3, "-3"},
        {24000, "24000"}, {1e6, "1000000"}, {0.5, "0.5"}, {0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(TextOf(c.Value), c.Expected);
    }
}

// Leading spaces are skipped and reading stops at the first character that cannot continue the
// number, so "12.5kHz" gives 12.5. Text without a number gives 0, which a caller cannot tell from
// a real zero.
TEST(NumberOf, LeadingDecimalNumber) {
    struct Case {
        std::string_view Text;
        double Expected;
    } cases[] = {
        {" 1500 Hz", 1500}, {" 250 Hz", 250}, {" 2500 Hz", 2500}, {"12.5kHz", 12.5}, {"144", 144},
        {"Hz", 0},          {"", 0},          {"   ", 0},         {" 0.5 s", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.Text << '"');
        EXPECT_EQ(NumberOf(c.Text), c.Expected);
    }
}

TEST(NumberOf, ReadsBackWhatTextOfWrites) {
    const double values[] = {144, 10368, -3, 0.5, 2500, 12.5};
    for (double value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(NumberOf(TextOf(value)), value);
        // The same number in the shape of a bandwidth item, such as " 2500 Hz", must read back
        // exactly too.
        EXPECT_EQ(NumberOf(" " + TextOf(value) + " Hz"), value);
    }
}

// Puts the process in German and back in "C" after. The build makes the glibc locale in its
// own tree (LOCPATH); without it the test fails, for a test skipped there would never run
// anywhere.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // A null result means the locale could not be set. The second test runs only after a
        // successful change, so it reads the new locale's decimal point.
        if (std::setlocale(LC_ALL, kCommaLocale) == nullptr ||
            std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::setlocale(LC_ALL, "C");
            // A fatal failure in SetUp makes GoogleTest skip the test body.
            FAIL() << "the " << kCommaLocale
                   << " locale with its decimal comma is missing (LOCPATH="
                   << (std::getenv("LOCPATH") != nullptr ? std::getenv("LOCPATH") : "unset")
                   << "); the build makes it from the `locales` package's sources";
        }
    }

    // The locale belongs to the whole process, so leaving it set would reach the tests that run
    // later.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, ReadoutsKeepTheDecimalPoint) {
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatPattern(1.5, "0.00"), "1.50");
    EXPECT_EQ(FormatPattern(0.26, "0.00\u00b0"), "0.26\u00b0");
    EXPECT_EQ(TextOf(0.5), "0.5");
    // A plain strtod would stop at the point in this locale and return 1.
    EXPECT_EQ(NumberOf(" 1.5 Hz"), 1.5);
}

}  // namespace
}  // namespace corvatel
