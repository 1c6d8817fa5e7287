// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two implementations of the number conversions (panel/float_text.h) give the same bytes
// for every number the window can show: the panel on the fake window is swept through every
// position of every slider, in both antenna modes, with every bandwidth and the Yagi option
// both ways, and each conversion it asks for is made both ways and compared. This program
// provides the conversions the build would otherwise pick (float_text_select.cpp), so the
// panel's own calls come here. It runs where the standard library's <charconv> converts
// doubles, the reference; WebAssembly builds use the C functions.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "form/layout.h"
#include "panel/defaults.h"
#include "panel/float_text.h"
#include "panel/panel.h"
#include "tests/comma_locale.h"
#include "tests/fake_controls.h"

namespace corvatel {

namespace {

struct Tally {
    long Cases = 0;
    long Differences = 0;
    std::string FirstDifference;

    template <typename Value, typename Argument>
    void Compare(const Value& reference, const Value& fallback, const Argument& argument,
                 const char* what) {
        ++Cases;
        if (reference != fallback) {
            if (Differences++ == 0) {
                std::ostringstream shown;
                shown.precision(17);
                shown << what << "(" << argument << "): <charconv> " << reference
                      << ", snprintf/strtod " << fallback;
                FirstDifference = shown.str();
            }
        }
    }
};

Tally Seen;

}  // namespace

std::string FixedText(double value, int decimals) {
    std::string reference = float_text::FixedByCharconv(value, decimals);
    Seen.Compare(reference, float_text::FixedByPrintf(value, decimals), value, "FixedText");
    return reference;
}

std::string ShortestFixedText(double value) {
    std::string reference = float_text::ShortestByCharconv(value);
    Seen.Compare(reference, float_text::ShortestByPrintf(value), value, "ShortestFixedText");
    return reference;
}

double LeadingNumber(std::string_view text) {
    const double reference = float_text::LeadingByCharconv(text);
    Seen.Compare(reference, float_text::LeadingByPrintf(text), text, "LeadingNumber");
    return reference;
}

namespace {

constexpr Ctl kSliders[] = {Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3,
                            Ctl::HScroll4, Ctl::HScroll5, Ctl::HScroll6};

TEST(FloatText, EveryNumberTheWindowShowsIsTheSameBothWays) {
    std::setlocale(LC_ALL, "C");
    Seen = {};
    for (const bool dish : {false, true}) {
        auto owned = std::make_unique<FakeControls>();
        FakeControls& window = *owned;
        Panel panel(std::move(owned));
        panel.Run();
        if (dish) {
            window.Click(Ctl::Check2);
        }
        for (const std::string_view item : kBandwidthItems) {
            window.Choose(item);
        }
        for (int yagi = 0; yagi < 2; ++yagi) {
            window.Click(Ctl::Check1);
        }
        for (const Ctl slider : kSliders) {
            const int start = window.Value({slider});
            for (int position = 0; position <= kSliderMax; ++position) {
                window.SetValue({slider}, position);
            }
            window.SetValue({slider}, start);
        }
    }
    EXPECT_EQ(Seen.Differences, 0) << "first: " << Seen.FirstDifference;
    // Six sliders of 32768 positions in two modes, each step writing a readout and seven
    // echo levels at least.
    EXPECT_GT(Seen.Cases, 2L * 6 * 32768 * 8);
    std::printf("%ld conversions compared\n", Seen.Cases);
}

// Values that the sweep may not reach: ties of the rounding, powers of ten, the ends of the
// double's range and signs of zero, and numbers in text that is not only a number.
TEST(FloatText, EdgesAreTheSameBothWays) {
    std::setlocale(LC_ALL, "C");
    const double values[] = {0.125,
                             0.375,
                             2.5,
                             -2.5,
                             0.05,
                             1e15,
                             1e-7,
                             -0.0,
                             0.0,
                             1e300,
                             -1e300,
                             5e-324,
                             0.1,
                             0.7,
                             123.445,
                             9.995,
                             -9.995,
                             4.35,
                             1.005,
                             2e9,
                             1.5e-5,
                             65536.5,
                             32767.25,
                             348627.49830964,
                             411522.29830964005};
    for (const double value : values) {
        SCOPED_TRACE(value);
        for (int decimals = 0; decimals <= 3; ++decimals) {
            EXPECT_EQ(float_text::FixedByPrintf(value, decimals),
                      float_text::FixedByCharconv(value, decimals));
        }
    }
    const double shortest[] = {144,   432,   1296, 2320,    5760,
                               10368, 24000, 0.5,  -3,      0,
                               12.5,  1e6,   0.1,  2500.25, 9007199254740992.0};
    for (const double value : shortest) {
        SCOPED_TRACE(value);
        EXPECT_EQ(float_text::ShortestByPrintf(value), float_text::ShortestByCharconv(value));
    }
    const std::string_view texts[] = {"1500 Hz", "1e9 Hz", "0x1F", "12.5.3",
                                      "-.5",     "1.",     ".5 s", "inf",
                                      "nan",     "-0",     "007",  "10000000000000000000000000"};
    for (const std::string_view text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(float_text::LeadingByPrintf(text), float_text::LeadingByCharconv(text));
    }
}

// The C functions follow the process locale; the fallback turns German's decimal comma back
// into the point, both ways. The locale is made by the build (LOCPATH), as for format_test, or
// is Windows' own (tests/comma_locale.h).
TEST(FloatText, TheFallbackKeepsThePointInACommaLocale) {
    if (std::setlocale(LC_ALL, kCommaLocale) == nullptr ||
        std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
        std::setlocale(LC_ALL, "C");
        FAIL() << "the " << kCommaLocale << " locale is missing (LOCPATH="
               << (std::getenv("LOCPATH") != nullptr ? std::getenv("LOCPATH") : "unset") << ")";
    }
    EXPECT_EQ(float_text::FixedByPrintf(1.5, 2), "1.50");
    EXPECT_EQ(float_text::ShortestByPrintf(0.5), "0.5");
    EXPECT_EQ(float_text::LeadingByPrintf("1.5 Hz"), 1.5);
    EXPECT_EQ(float_text::LeadingByPrintf("1,5 Hz"), 1);
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace corvatel
