// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The words a screen reader hears of the results, whichever binding speaks them: the sentence
// after each kind of change, and the whole budget read on request. The Announcer is fed the
// writes a binding passes it, as the panel makes them, with no toolkit linked.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "form/announce.h"

namespace corvatel {
namespace {

constexpr std::array<const char*, kBandRows> kBands = {
    "144 MHz", "432 MHz", "1296 MHz", "2320 MHz", "5760 MHz", "10368 MHz", "24000 MHz"};

// Band b's echo level, its verdict and its antenna box.
ControlKey Echo(int b) {
    return {Ctl::Text6, b};
}
ControlKey Verdict(int b) {
    return {Ctl::Label7, b};
}
ControlKey AntennaBox(int b) {
    return {Ctl::Text9, b};
}

// The window as the panel leaves it at start-up in gain mode: every band named, echo levels
// and verdicts written, no box warned, the warning line in its normal style, 500 Hz.
Announcer Started() {
    Announcer announcer;
    for (int b = 0; b < kBandRows; ++b) {
        announcer.Wrote({Ctl::Label1, b}, kBands[static_cast<std::size_t>(b)]);
        announcer.Wrote(Echo(b), " 1.0");
        announcer.Wrote(Verdict(b), "OK");
        announcer.Coloured(AntennaBox(b), Colour::White);
    }
    announcer.Coloured({Ctl::Label8}, Colour::ButtonFace);
    announcer.Wrote({Ctl::Combo1}, " 500 Hz");
    return announcer;
}

// What the panel writes on a switch to dish mode: the warning line always in its style, and
// the boxes of the bands given.
template <typename... Band>
void EnterDishMode(Announcer& announcer, Band... warned) {
    announcer.Toggled(Ctl::Check2, true);
    announcer.Coloured({Ctl::Label8}, Colour::Black);
    (announcer.Coloured(AntennaBox(warned), Colour::Black), ...);
}

TEST(AnnouncerTest, SaysWhatEachKindOfChangeDid) {
    struct Case {
        const char* Name;
        std::function<void(Announcer&)> Before;  // the state the change starts from
        std::function<void(Announcer&)> Change;  // the writes the change makes
        std::string Expected;
    };
    const Case cases[] = {
        {"a step that moves no result", [](Announcer&) {}, [](Announcer&) {},
         "Echo levels unchanged."},
        {"a step that moves one echo level", [](Announcer&) {},
         [](Announcer& a) { a.Wrote(Echo(2), " 3.7"); }, "Echo 1296 MHz 3.7 dB."},
        {"echo levels and a verdict", [](Announcer&) {},
         [](Announcer& a) {
             a.Wrote(Echo(0), " 12.3");
             a.Wrote(Echo(3), " 0.4");
             a.Wrote(Verdict(3), "Unpractical");
         },
         "Echo 144 MHz 12.3 dB, 2320 MHz 0.4 dB. Verdict 2320 MHz Unpractical."},
        {"a rewrite of the same texts", [](Announcer&) {},
         [](Announcer& a) {
             a.Wrote(Echo(1), " 1.0");
             a.Wrote(Verdict(1), "OK");
         },
         "Echo levels unchanged."},
        {"the gain passing 51 dBi", [](Announcer&) {},
         [](Announcer& a) { a.Coloured({Ctl::Label8}, Colour::Black); },
         "Echo levels unchanged. Moon-beam warning on: the beam may be narrower than the moon."},
        {"the gain falling below 51 dBi",
         [](Announcer& a) { a.Coloured({Ctl::Label8}, Colour::Black); },
         [](Announcer& a) { a.Coloured({Ctl::Label8}, Colour::ButtonFace); },
         "Echo levels unchanged. Moon-beam warning off."},
        // The warning line's style is the legend in dish mode, not a warning.
        {"dish mode with a small dish", [](Announcer&) {}, [](Announcer& a) { EnterDishMode(a); },
         "Dish mode on: the slider sets the dish diameter. Echo levels unchanged. No beam "
         "narrower than the moon on any band."},
        {"dish mode with a large dish", [](Announcer&) {},
         [](Announcer& a) { EnterDishMode(a, 5, 6); },
         "Dish mode on: the slider sets the dish diameter. Echo levels unchanged. Beam narrower "
         "than the moon on 10368 MHz, 24000 MHz."},
        {"a dish that grows past a band", [](Announcer& a) { EnterDishMode(a, 6); },
         [](Announcer& a) { a.Coloured(AntennaBox(5), Colour::Black); },
         "Echo levels unchanged. Beam narrower than the moon on 10368 MHz, 24000 MHz."},
        {"a dish that shrinks below every band", [](Announcer& a) { EnterDishMode(a, 6); },
         [](Announcer& a) { a.Coloured(AntennaBox(6), Colour::White); },
         "Echo levels unchanged. No beam narrower than the moon on any band."},
        // Leaving dish mode at 65 dBi: the line's own warning, not the boxes'.
        {"leaving dish mode at a high gain", [](Announcer& a) { EnterDishMode(a, 5, 6); },
         [](Announcer& a) {
             a.Toggled(Ctl::Check2, false);
             a.Coloured(AntennaBox(5), Colour::White);
             a.Coloured(AntennaBox(6), Colour::White);
         },
         "Dish mode off: the slider sets the antenna gain. Echo levels unchanged. Moon-beam "
         "warning on: the beam may be narrower than the moon."},
        {"leaving dish mode at a low gain", [](Announcer& a) { EnterDishMode(a); },
         [](Announcer& a) {
             a.Toggled(Ctl::Check2, false);
             a.Coloured({Ctl::Label8}, Colour::ButtonFace);
         },
         "Dish mode off: the slider sets the antenna gain. Echo levels unchanged. Moon-beam "
         "warning off."},
        {"the Yagi option on", [](Announcer&) {},
         [](Announcer& a) { a.Toggled(Ctl::Check1, true); },
         "432 MHz as a stacked Yagi array. Echo levels unchanged."},
        {"the Yagi option off", [](Announcer& a) { a.Toggled(Ctl::Check1, true); },
         [](Announcer& a) { a.Toggled(Ctl::Check1, false); },
         "432 MHz as a dish. Echo levels unchanged."},
        {"a bandwidth chosen", [](Announcer&) {},
         [](Announcer& a) {
             a.Chose(Ctl::Combo1, " 2400 Hz");
             a.Wrote(Echo(0), " 0.2");
         },
         "Bandwidth 2400 Hz. Echo 144 MHz 0.2 dB."},
        {"the bandwidth chosen again", [](Announcer&) {},
         [](Announcer& a) { a.Chose(Ctl::Combo1, " 500 Hz"); }, "Echo levels unchanged."},
    };
    for (const Case& c : cases) {
        Announcer announcer = Started();
        c.Before(announcer);
        announcer.Begin();
        c.Change(announcer);
        EXPECT_EQ(announcer.Settled(), c.Expected) << c.Name;
    }
}

// A drag or a held key is one run: the sentence compares the end with the start of the run,
// and a new run starts from where the last one settled.
TEST(AnnouncerTest, ARunIsHeardOnceFromItsStart) {
    Announcer announcer = Started();
    for (const char* echo : {" 1.1", " 1.2", " 1.0"}) {
        announcer.Begin();
        EXPECT_TRUE(announcer.InRun());
        announcer.Wrote(Echo(4), echo);
    }
    EXPECT_EQ(announcer.Settled(), "Echo levels unchanged.");
    EXPECT_FALSE(announcer.InRun());
    announcer.Begin();
    announcer.Wrote(Echo(4), " 1.3");
    EXPECT_EQ(announcer.Settled(), "Echo 5760 MHz 1.3 dB.");
}

TEST(AnnouncerTest, ReadsTheWholeBudgetBandByBand) {
    Announcer gain = Started();
    gain.Wrote(Echo(6), " 0.0");
    gain.Wrote(Verdict(6), "Unrealistic (2)");
    EXPECT_EQ(gain.Budget(),
              "144 MHz: echo 1.0 dB, OK. 432 MHz: echo 1.0 dB, OK. 1296 MHz: echo 1.0 dB, OK. "
              "2320 MHz: echo 1.0 dB, OK. 5760 MHz: echo 1.0 dB, OK. 10368 MHz: echo 1.0 dB, OK. "
              "24000 MHz: echo 0.0 dB, Unrealistic (2). Moon-beam warning off.");
    Announcer dish = Started();
    EnterDishMode(dish, 6);
    EXPECT_EQ(dish.Budget(),
              "144 MHz: echo 1.0 dB, OK. 432 MHz: echo 1.0 dB, OK. 1296 MHz: echo 1.0 dB, OK. "
              "2320 MHz: echo 1.0 dB, OK. 5760 MHz: echo 1.0 dB, OK. 10368 MHz: echo 1.0 dB, OK. "
              "24000 MHz: echo 1.0 dB, OK, beam narrower than the moon. Beam narrower than the "
              "moon on 24000 MHz.");
}

}  // namespace
}  // namespace corvatel
