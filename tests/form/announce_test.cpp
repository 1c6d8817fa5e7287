// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words a screen reader hears of the results, whichever binding speaks them: the sentence
// after each kind of change, and the whole budget read on request. The Announcer is handed the
// results as values, as the panel computes them, with no toolkit linked.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "form/announce.h"

namespace corvatel {
namespace {

constexpr std::array<const char*, kBandRows> kBands = {
    "144 MHz", "432 MHz", "1296 MHz", "2320 MHz", "5760 MHz", "10368 MHz", "24000 MHz"};

// The results as the panel leaves them at start-up in gain mode: every band at 1.0 dB and OK,
// no warning, 500 Hz.
BudgetResults Started() {
    BudgetResults results;
    for (std::size_t b = 0; b < kBandRows; ++b) {
        results.Bands[b] = {kBands[b], 1.0, "1.0", "OK", false};
    }
    results.BandwidthHz = 500;
    return results;
}

BandResult& Band(BudgetResults& results, int b) {
    return results.Bands[static_cast<std::size_t>(b)];
}

// Dish mode, with the beams of the bands given narrower than the moon.
template <typename... Bands>
void EnterDishMode(BudgetResults& results, Bands... warned) {
    results.Dish = true;
    ((Band(results, warned).BeamWarned = true), ...);
}

TEST(AnnouncerTest, SaysWhatEachKindOfChangeDid) {
    struct Case {
        const char* Name;
        std::function<void(BudgetResults&)> Before;  // the state the change starts from
        std::function<void(BudgetResults&)> Change;  // the writes the change makes
        std::string Expected;
    };
    const Case cases[] = {
        {"a step that moves no result", [](BudgetResults&) {}, [](BudgetResults&) {},
         "Echo levels unchanged."},
        {"a step that moves one echo level", [](BudgetResults&) {},
         [](BudgetResults& a) { Band(a, 2).Echo = "3.7"; }, "Echo 1296 MHz 3.7 dB."},
        {"echo levels and a verdict", [](BudgetResults&) {},
         [](BudgetResults& a) {
             Band(a, 0).Echo = "12.3";
             Band(a, 3).Echo = "0.4";
             Band(a, 3).Verdict = "Unpractical";
         },
         "Echo 144 MHz 12.3 dB, 2320 MHz 0.4 dB. Verdict 2320 MHz Unpractical."},
        {"a rewrite of the same texts", [](BudgetResults&) {},
         [](BudgetResults& a) {
             Band(a, 1).Echo = "1.0";
             Band(a, 1).Verdict = "OK";
         },
         "Echo levels unchanged."},
        {"the gain passing 51 dBi", [](BudgetResults&) {},
         [](BudgetResults& a) { a.GainWarned = true; },
         "Echo levels unchanged. Moon-beam warning on: the beam may be narrower than the moon."},
        {"the gain falling below 51 dBi", [](BudgetResults& a) { a.GainWarned = true; },
         [](BudgetResults& a) { a.GainWarned = false; },
         "Echo levels unchanged. Moon-beam warning off."},
        // The warning line's style is the legend in dish mode, not a warning.
        {"dish mode with a small dish", [](BudgetResults&) {},
         [](BudgetResults& a) { EnterDishMode(a); },
         "Dish mode on: the slider sets the dish diameter. Echo levels unchanged. No beam "
         "narrower than the moon on any band."},
        {"dish mode with a large dish", [](BudgetResults&) {},
         [](BudgetResults& a) { EnterDishMode(a, 5, 6); },
         "Dish mode on: the slider sets the dish diameter. Echo levels unchanged. Beam narrower "
         "than the moon on 10368 MHz, 24000 MHz."},
        {"a dish that grows past a band", [](BudgetResults& a) { EnterDishMode(a, 6); },
         [](BudgetResults& a) { Band(a, 5).BeamWarned = true; },
         "Echo levels unchanged. Beam narrower than the moon on 10368 MHz, 24000 MHz."},
        {"a dish that shrinks below every band", [](BudgetResults& a) { EnterDishMode(a, 6); },
         [](BudgetResults& a) { Band(a, 6).BeamWarned = false; },
         "Echo levels unchanged. No beam narrower than the moon on any band."},
        // Leaving dish mode at 65 dBi: the line's own warning, not the boxes'.
        {"leaving dish mode at a high gain", [](BudgetResults& a) { EnterDishMode(a, 5, 6); },
         [](BudgetResults& a) {
             a.Dish = false;
             a.GainWarned = true;
             Band(a, 5).BeamWarned = false;
             Band(a, 6).BeamWarned = false;
         },
         "Dish mode off: the slider sets the antenna gain. Echo levels unchanged. Moon-beam "
         "warning on: the beam may be narrower than the moon."},
        {"leaving dish mode at a low gain", [](BudgetResults& a) { EnterDishMode(a); },
         [](BudgetResults& a) {
             a.Dish = false;
             a.GainWarned = false;
         },
         "Dish mode off: the slider sets the antenna gain. Echo levels unchanged. Moon-beam "
         "warning off."},
        {"the Yagi option on", [](BudgetResults&) {}, [](BudgetResults& a) { a.Yagi432 = true; },
         "432 MHz as a stacked Yagi array. Echo levels unchanged."},
        {"the Yagi option off", [](BudgetResults& a) { a.Yagi432 = true; },
         [](BudgetResults& a) { a.Yagi432 = false; }, "432 MHz as a dish. Echo levels unchanged."},
        {"a bandwidth chosen", [](BudgetResults&) {},
         [](BudgetResults& a) {
             a.BandwidthHz = 2400;
             Band(a, 0).Echo = "0.2";
         },
         "Bandwidth 2400 Hz. Echo 144 MHz 0.2 dB."},
        {"the bandwidth chosen again", [](BudgetResults&) {},
         [](BudgetResults& a) { a.BandwidthHz = 500; }, "Echo levels unchanged."},
    };
    for (const Case& c : cases) {
        BudgetResults results = Started();
        c.Before(results);
        Announcer announcer;
        announcer.Show(results);
        announcer.Begin();
        c.Change(results);
        announcer.Show(results);
        EXPECT_EQ(announcer.Settled(), c.Expected) << c.Name;
    }
}

// A drag or a held key is one run: the sentence compares the end with the start of the run,
// and a new run starts from where the last one settled.
TEST(AnnouncerTest, ARunIsHeardOnceFromItsStart) {
    BudgetResults results = Started();
    Announcer announcer;
    announcer.Show(results);
    for (const char* echo : {"1.1", "1.2", "1.0"}) {
        announcer.Begin();
        EXPECT_TRUE(announcer.InRun());
        Band(results, 4).Echo = echo;
        announcer.Show(results);
    }
    EXPECT_EQ(announcer.Settled(), "Echo levels unchanged.");
    EXPECT_FALSE(announcer.InRun());
    announcer.Begin();
    Band(results, 4).Echo = "1.3";
    announcer.Show(results);
    EXPECT_EQ(announcer.Settled(), "Echo 5760 MHz 1.3 dB.");
}

TEST(AnnouncerTest, ReadsTheWholeBudgetBandByBand) {
    BudgetResults gainResults = Started();
    Band(gainResults, 6).Echo = "0.0";
    Band(gainResults, 6).Verdict = "Unrealistic (2)";
    Announcer gain;
    gain.Show(gainResults);
    EXPECT_EQ(gain.Budget(),
              "144 MHz: echo 1.0 dB, OK. 432 MHz: echo 1.0 dB, OK. 1296 MHz: echo 1.0 dB, OK. "
              "2320 MHz: echo 1.0 dB, OK. 5760 MHz: echo 1.0 dB, OK. 10368 MHz: echo 1.0 dB, OK. "
              "24000 MHz: echo 0.0 dB, Unrealistic (2). Moon-beam warning off.");
    BudgetResults dishResults = Started();
    EnterDishMode(dishResults, 6);
    Announcer dish;
    dish.Show(dishResults);
    EXPECT_EQ(dish.Budget(),
              "144 MHz: echo 1.0 dB, OK. 432 MHz: echo 1.0 dB, OK. 1296 MHz: echo 1.0 dB, OK. "
              "2320 MHz: echo 1.0 dB, OK. 5760 MHz: echo 1.0 dB, OK. 10368 MHz: echo 1.0 dB, OK. "
              "24000 MHz: echo 1.0 dB, OK, beam narrower than the moon. Beam narrower than the "
              "moon on 24000 MHz.");
}

}  // namespace
}  // namespace corvatel
