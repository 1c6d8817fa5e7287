// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A station from the command line and from the page's address, on a fake window
// (tests/fake_controls.h): the options and fragments that are taken and those that are not,
// with the line that names what an option takes; the window a station sets against the window
// driven by hand to the same positions; the Moon key against the engine's distance for the
// same instant; the budget table against the readouts; and a station written back to a
// fragment restoring the same window. The ranges are typed from the window's definition of
// its sliders (value = span × position / 32767 + offset), never read from panel/scales.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ephemeris.h"
#include "form/keys.h"
#include "panel/panel.h"
#include "panel/station.h"
#include "tests/fake_controls.h"

namespace corvatel {
namespace {

// Position 0 of a slider stands for Offset and position 32767 for Offset + Span, so kGain runs
// from 20 to 65 dBi. Span is the width of the range, not its upper end.
struct Range {
    double Span;
    double Offset;
};
// The low end is 348627.498 km and the high end 411522.298 km, so the whole-kilometre limits that
// the options take do not fall exactly on positions. 348627 works out at -0.26 and rounds to
// position 0; 411522 works out at 32766.84 and rounds to 32767.
constexpr Range kDistance{62894.80000000005, 348627.49830964};  // km
constexpr Range kGain{45, 20};                                  // dBi
constexpr Range kDiameter{14, 1};                               // m
constexpr Range kPower{1200, 1};                                // W
constexpr Range kNoiseTemp{400, 5};                             // K
// One range serves both HScroll5 and HScroll6, the receive and transmit losses.
constexpr Range kLoss{3, 0};                                    // dB, each feed line

// Inverts the slider formula and rounds to the nearest position, halves away from zero. 1000 W
// gives 32767 × 999 / 1200 = 27278.53, so 27279. Nothing is clamped: a value well outside the
// range gives a position outside 0 to 32767, so callers pass values the slider can reach.
int Position(const Range& range, double value) {
    return static_cast<int>(std::lround(32767 * (value - range.Offset) / range.Span));
}

// Lets a test write its arguments as a braced list. The list starts at the first option; the
// program's name is not part of it. The views point at string literals, which outlive the parse.
OptionsParse Parse(std::vector<std::string_view> arguments) {
    return ParseOptions(arguments);
}

// Sets the request kind and the instant together: MoonTime alone would leave Moon at its default,
// and the comparison with a parsed date would fail.
Station At(int year, int month, int day, int hour, int minute, int second) {
    Station station;
    station.Moon = MoonRequest::At;
    station.MoonTime = {year, month, day, hour, minute, second};
    return station;
}

// Applies the edits in set to a default Station. Every field the lambda leaves alone keeps its
// default, so comparing a parse result with the returned station also proves that the option
// changed nothing else.
template <typename Set>
Station With(Set set) {
    Station station;
    set(station);
    return station;
}

// ---- Options and fragments ----------------------------------------------------------------

TEST(StationOptions, TakesEveryOptionInItsRange) {
    // Each row pairs arguments with the complete station they must produce. Both spellings,
    // "--name value" and "--name=value", occur among the rows, and the limits of a range are rows
    // of their own because they are inclusive. A date without a time means 00:00:00.
    struct Case {
        const char* Name;
        std::vector<std::string_view> Arguments;
        Station Expected;
    } cases[] = {
        {"Nothing", {}, {}},
        {"MoonNow", {"--moon", "now"}, With([](Station& s) { s.Moon = MoonRequest::Now; })},
        {"MoonMinute", {"--moon", "2027-01-05T03:00Z"}, At(2027, 1, 5, 3, 0, 0)},
        {"MoonSecond", {"--moon=2027-01-05T03:00:30Z"}, At(2027, 1, 5, 3, 0, 30)},
        {"MoonDay", {"--moon", "2027-01-05"}, At(2027, 1, 5, 0, 0, 0)},
        {"MoonFirstDay", {"--moon", "1900-01-01"}, At(1900, 1, 1, 0, 0, 0)},
        {"MoonLastInstant", {"--moon", "2100-01-01T00:00Z"}, At(2100, 1, 1, 0, 0, 0)},
        {"MoonLeapDay", {"--moon", "2028-02-29T23:59:59Z"}, At(2028, 2, 29, 23, 59, 59)},
        // The slider's ends as the issue gives them, 348,627 and 411,522 km, are taken.
        {"DistanceLow", {"--distance", "348627"}, With([](Station& s) { s.Distance = 348627; })},
        {"DistanceHigh", {"--distance=411522"}, With([](Station& s) { s.Distance = 411522; })},
        {"GainEnds", {"--gain", "20"}, With([](Station& s) { s.Gain = 20; })},
        {"GainTop", {"--gain", "65"}, With([](Station& s) { s.Gain = 65; })},
        {"Dish", {"--dish", "3"}, With([](Station& s) { s.Dish = 3; })},
        {"DishDecimals", {"--dish", "4.25"}, With([](Station& s) { s.Dish = 4.25; })},
        {"PowerTop", {"--power", "1201"}, With([](Station& s) { s.Power = 1201; })},
        {"NoiseLow", {"--noise-temp", "5"}, With([](Station& s) { s.NoiseTemp = 5; })},
        {"RxLossZero", {"--rx-loss", "0"}, With([](Station& s) { s.RxLoss = 0; })},
        {"TxLossTop", {"--tx-loss", "3.0"}, With([](Station& s) { s.TxLoss = 3; })},
        {"Bandwidth", {"--bandwidth", "2500"}, With([](Station& s) { s.Bandwidth = 2500; })},
        {"Bandwidth250", {"--bandwidth", "250"}, With([](Station& s) { s.Bandwidth = 250; })},
        {"Yagi", {"--yagi-432", "--gain", "40"}, With([](Station& s) {
             s.Yagi432 = true;
             s.Gain = 40;
         })},
        {"Help", {"--help"}, With([](Station& s) { s.Help = true; })},
        {"Version", {"--version"}, With([](Station& s) { s.Version = true; })},
    };
    for (const Case& c : cases) {
        const OptionsParse parse = Parse(c.Arguments);
        EXPECT_EQ(parse.Error, "") << c.Name;
        // The whole station is compared, so a field set by mistake fails the row as well. A failed
        // EXPECT_TRUE shows no field values, hence the row's name in the message.
        EXPECT_TRUE(parse.Request == c.Expected) << c.Name;
    }
}

// Each refusal is one line that names the option and what it takes.
TEST(StationOptions, RefusesWithOneLineNamingTheOption) {
    // Rows cover values out of range, malformed numbers, missing values and options that exclude
    // one another. The number rows are stricter than strtod, which would accept " 5", "+5" and
    // "1e3" and would read "1,000" as 1. The upper date limit is a single instant:
    // 2100-01-01T00:00Z is taken in the test above, while 2100-01-02 is refused here.
    struct Case {
        const char* Name;
        std::vector<std::string_view> Arguments;
        std::vector<std::string_view> Says;  // each in the line
    } cases[] = {
        {"PowerTooHigh", {"--power", "5000"}, {"--power", "1 to 1201 W", "5000"}},
        {"PowerBelowOne", {"--power", "0.5"}, {"--power", "1 to 1201 W"}},
        {"PowerWord", {"--power", "abc"}, {"--power", "1 to 1201 W", "abc"}},
        {"PowerComma", {"--power", "1,000"}, {"--power", "1 to 1201 W"}},
        {"PowerExponent", {"--power", "1e3"}, {"--power", "1 to 1201 W"}},
        {"PowerPlus", {"--power", "+5"}, {"--power"}},
        {"PowerSpace", {"--power", " 5"}, {"--power"}},
        {"PowerEmpty", {"--power="}, {"--power", "1 to 1201 W"}},
        {"PowerMissing", {"--power"}, {"--power", "1 to 1201 W"}},
        {"GainLow", {"--gain", "19.9"}, {"--gain", "20 to 65 dBi"}},
        {"GainHigh", {"--gain", "66"}, {"--gain", "20 to 65 dBi"}},
        {"DishSmall", {"--dish", "0.5"}, {"--dish", "1 to 15 m"}},
        {"DishLarge", {"--dish", "16"}, {"--dish", "1 to 15 m"}},
        {"NoiseLow", {"--noise-temp", "4"}, {"--noise-temp", "5 to 405 K"}},
        {"RxLossNegative", {"--rx-loss", "-0.1"}, {"--rx-loss", "0 to 3 dB"}},
        {"TxLossHigh", {"--tx-loss", "3.1"}, {"--tx-loss", "0 to 3 dB"}},
        {"DistanceNear", {"--distance", "348000"}, {"--distance", "348627 to 411522 km"}},
        {"DistanceFar", {"--distance", "412000"}, {"--distance", "348627 to 411522 km"}},
        {"BandwidthNotInList",
         {"--bandwidth", "1000"},
         {"--bandwidth", "250, 500, 1500 or 2500 Hz"}},
        {"MoonWord", {"--moon", "tomorrow"}, {"--moon", "now", "2027-01-05T03:00Z"}},
        {"MoonShortFields", {"--moon", "2027-1-5"}, {"--moon"}},
        {"MoonNoSuchDay", {"--moon", "2027-02-30"}, {"--moon"}},
        {"MoonHour25", {"--moon", "2027-01-05T25:00Z"}, {"--moon"}},
        {"MoonNotUtc", {"--moon", "2027-01-05T03:00"}, {"--moon"}},
        {"MoonOffset", {"--moon", "2027-01-05T03:00+01:00"}, {"--moon"}},
        {"MoonBefore1900", {"--moon", "1899-12-31"}, {"--moon", "1900 to 2100"}},
        {"MoonAfter2100", {"--moon", "2100-01-02"}, {"--moon", "1900 to 2100"}},
        {"MoonMissing", {"--moon"}, {"--moon", "now"}},
        {"Unknown", {"--frequency", "432"}, {"--frequency", "--help"}},
        {"NotAnOption", {"432"}, {"432", "--help"}},
        {"SingleDash", {"-p"}, {"-p"}},
        {"MoonAndDistance", {"--moon", "now", "--distance", "384400"}, {"--moon", "--distance"}},
        {"DishAndGain", {"--dish", "3", "--gain", "30"}, {"--dish", "--gain"}},
        {"YagiAndDish", {"--yagi-432", "--dish", "3"}, {"--dish", "--yagi-432"}},
        {"Twice", {"--power", "500", "--power", "600"}, {"--power", "twice"}},
        {"FlagWithValue", {"--yagi-432=1"}, {"--yagi-432", "no value"}},
    };
    for (const Case& c : cases) {
        const std::string error = Parse(c.Arguments).Error;
        EXPECT_NE(error, "") << c.Name;
        // A line break anywhere fails the row, one at the very end included, so the parser must
        // return its message without a trailing newline.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.Name;
        // The pieces are looked up independently, so their order in the message is free. Changing
        // the wording around them is harmless, but changing a range, a unit or an option's name is
        // not.
        for (const std::string_view said : c.Says) {
            EXPECT_NE(error.find(said), std::string::npos) << c.Name << ": " << error;
        }
    }
}

// --help is read in a terminal: no line wider than 80 columns, and the window's own keys are there,
// each at the start of its line, since nothing in the window shows them.
TEST(StationOptions, HelpFitsATerminalAndNamesTheWindowsKeys) {
    const std::string help = UsageText();
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // A column per character: each byte but UTF-8's continuation bytes.
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
            // Continuation bytes have the bit pattern 10xxxxxx, which the mask 0xC0 reduces to
            // 0x80. "é" is C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not, which
            // makes one column.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        EXPECT_LE(columns, 80) << line;
    }
    // The budget key is kept apart from kCommandKeys, so it is put in first and the commands are
    // appended. A command added to that table must then appear in the help text too, or this test
    // fails.
    std::vector<KeyChord> keys{kReadBudgetKey};
    for (const CommandKey& command : kCommandKeys) {
        keys.push_back(command.Chord);
    }
    for (const KeyChord& key : keys) {
        // The line break and two spaces in front tie the name to the start of an indented line;
        // the two spaces behind it keep a name from matching as the beginning of a longer one. The
        // help text has to keep this layout.
        EXPECT_NE(help.find("\n  " + KeyName(key) + "  "), std::string::npos) << KeyName(key);
    }
}

TEST(StationFragment, TakesTheGoodPartsAndNamesTheOthers) {
    const Station issueExample = With([](Station& s) {
        // This assignment replaces the whole station, so it has to come before the fields set
        // below; placed after them, it would reset Power and Dish to their defaults.
        s = At(2027, 1, 5, 3, 0, 0);
        s.Power = 1000;
        s.Dish = 3;
    });
    // Unlike the command line, where one bad option yields an error, a fragment keeps its good
    // parts and reports the rest. Among parts that conflict or repeat, the first one wins:
    // "dish=3&gain=30&yagi-432" keeps the dish and reports the other two. Unused lists the refused
    // parts in the order of the fragment, since the loop below compares them index by index.
    struct Case {
        const char* Name;
        std::string_view Fragment;
        Station Expected;
        std::vector<std::string_view> Unused;  // the parts named as not used
    } cases[] = {
        {"IssueExample", "#moon=2027-01-05T03:00Z&power=1000&dish=3", issueExample, {}},
        {"WithoutHash", "moon=2027-01-05T03:00Z&power=1000&dish=3", issueExample, {}},
        {"Empty", "", {}, {}},
        {"HashAlone", "#", {}, {}},
        {"EmptyParts", "#&&power=1000&", With([](Station& s) { s.Power = 1000; }), {}},
        {"Yagi",
         "#yagi-432&gain=40",
         With([](Station& s) {
             s.Yagi432 = true;
             s.Gain = 40;
         }),
         {}},
        {"PowerOutOfRange",
         "#power=5000&dish=3",
         With([](Station& s) { s.Dish = 3; }),
         {"power=5000"}},
        {"Unknown", "#bogus=1&power=1000", With([](Station& s) { s.Power = 1000; }), {"bogus=1"}},
        {"HelpIsNoSetting", "#help", {}, {"help"}},
        {"ValueMissing", "#power", {}, {"power"}},
        {"FlagWithValue", "#yagi-432=1", {}, {"yagi-432=1"}},
        {"MoonThenDistance",
         "#moon=2027-01-05&distance=384400",
         At(2027, 1, 5, 0, 0, 0),
         {"distance=384400"}},
        {"DishThenGain",
         "#dish=3&gain=30&yagi-432",
         With([](Station& s) { s.Dish = 3; }),
         {"gain=30", "yagi-432"}},
        {"Twice", "#power=600&power=700", With([](Station& s) { s.Power = 600; }), {"power=700"}},
        {"Markup", "#<b>x</b>=1", {}, {"<b>x</b>=1"}},
    };
    for (const Case& c : cases) {
        const FragmentParse parse = ParseFragment(c.Fragment);
        EXPECT_TRUE(parse.Request == c.Expected) << c.Name;
        // Stops the test on a mismatch, because the loop below indexes Problems by the length of
        // Unused and would otherwise read past its end.
        ASSERT_EQ(parse.Problems.size(), c.Unused.size()) << c.Name;
        for (std::size_t i = 0; i < c.Unused.size(); ++i) {
            // The quotes are part of the search, so the message has to cite the entire part: a
            // problem that quotes "power=5000" would not satisfy a row that expects "power".
            EXPECT_NE(parse.Problems[i].find("\"" + std::string(c.Unused[i]) + "\""),
                      std::string::npos)
                << c.Name << ": " << parse.Problems[i];
        }
    }
}

TEST(StationFragment, WrittenFragmentReadsBackAsTheSameStation) {
    // The stations include the default one, whose fragment is empty, instants with and without
    // seconds, and fractional values such as 356400.5 km and 0.35 dB that would be lost if the
    // writer rounded too coarsely. Antenna size and gain exclude each other, so Dish has a station
    // of its own.
    const Station stations[] = {
        {},
        At(2027, 1, 5, 3, 0, 0),
        At(1992, 4, 12, 0, 0, 30),
        With([](Station& s) { s.Moon = MoonRequest::Now; }),
        With([](Station& s) {
            s.Distance = 356400.5;
            s.Gain = 42.25;
            s.Yagi432 = true;
            s.Power = 1000;
            s.NoiseTemp = 40;
            s.RxLoss = 0.35;
            s.TxLoss = 1.5;
            s.Bandwidth = 2500;
        }),
        With([](Station& s) { s.Dish = 3; }),
    };
    for (const Station& station : stations) {
        const std::string fragment = FragmentOf(station);
        const FragmentParse parse = ParseFragment(fragment);
        EXPECT_TRUE(parse.Request == station) << fragment;
        EXPECT_TRUE(parse.Problems.empty()) << fragment;
        // The options take the same names and values.
        std::vector<std::string> options;
        // Skips the leading '#'. The default station writes an empty fragment, for which substr(1)
        // would throw std::out_of_range, so it starts at 0 and the loop then finds no parts.
        std::istringstream parts(fragment.substr(fragment.empty() ? 0 : 1));
        for (std::string part; std::getline(parts, part, '&');) {
            // "power=1000" becomes "--power=1000" and "yagi-432" becomes "--yagi-432", so fragment
            // names have to stay identical to the option names without their dashes.
            options.push_back("--" + part);
        }
        // The views refer to the strings in options, so that vector must be complete before they
        // are made and must stay unchanged while they are in use.
        const std::vector<std::string_view> views(options.begin(), options.end());
        EXPECT_TRUE(ParseOptions(views).Request == station) << fragment;
        // The copied command line, split as a shell splits it, reads back as the same station.
        const std::string line = CommandLineOf(station);
        std::vector<std::string> words;
        // Splits at whitespace alone, with no handling of quotes. It matches a shell as long as
        // CommandLineOf writes values that need no quoting.
        std::istringstream split(line);
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        // front() and begin() + 1 below need at least one word, so an empty command line ends the
        // test here.
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.front(), "corvatel");
        const std::vector<std::string_view> arguments(words.begin() + 1, words.end());
        EXPECT_TRUE(ParseOptions(arguments).Request == station) << line;
    }
    // Settings left at their defaults are omitted, so a default station gives no fragment at all
    // and a command line of just the program's name. InstantText likewise drops seconds that are
    // zero.
    EXPECT_EQ(FragmentOf({}), "");
    EXPECT_EQ(CommandLineOf({}), "corvatel");
    EXPECT_EQ(InstantText({2027, 1, 5, 3, 0, 0}), "2027-01-05T03:00Z");
    EXPECT_EQ(InstantText({2027, 1, 5, 3, 0, 30}), "2027-01-05T03:00:30Z");
}

// ---- The station on the window ------------------------------------------------------------

struct Window {
    // The raw pointer is taken before the move, since fake is null afterwards. Panel owns the
    // controls from then on, so Fake is valid only while Owner lives. Run() comes last and puts
    // the window into its starting state before a test touches it.
    Window() {
        auto fake = std::make_unique<FakeControls>();
        Fake = fake.get();
        Owner = std::make_unique<Panel>(std::move(fake));
        Owner->Run();
    }
    FakeControls* Fake = nullptr;
    std::unique_ptr<Panel> Owner;
};

// Compares all that was written to the controls of two windows. The loop walks what was written by
// hand and looks each control up in the other window; the comparison of sizes then covers a
// control that only the station wrote to. Focus has to match as well, so applying a station must
// not leave it elsewhere.
void ExpectSameWindow(const Window& set, const Window& byHand, const std::string& name) {
    for (const auto& [key, state] : byHand.Fake->Written) {
        EXPECT_TRUE(set.Fake->Of({key.first, key.second}) == state)
            << name << ": control " << static_cast<int>(key.first) << "(" << key.second
            << ") reads \"" << set.Fake->Of({key.first, key.second}).Text << "\", by hand \""
            << state.Text << "\"";
    }
    EXPECT_EQ(set.Fake->Written.size(), byHand.Fake->Written.size()) << name;
    EXPECT_EQ(set.Fake->Focus.Name, byHand.Fake->Focus.Name) << name;
}

// Passed wherever the panel needs the current time, so "now" means the same instant on every run
// and the expected slider positions are repeatable.
constexpr UtcTime kNow{2027, 1, 2, 20, 40, 0};

TEST(StationWindow, OptionsSetTheControlsAsAUserWould) {
    // ByHand performs the equivalent actions on a second window. The row DefaultValuesMoveNothing
    // expects that giving 500 W and 35 K, the values the window starts with, leaves both sliders
    // untouched. ByHand is a plain function pointer, so its lambdas cannot capture anything.
    struct Case {
        const char* Name;
        std::vector<std::string_view> Arguments;
        void (*ByHand)(FakeControls&);
    } cases[] = {
        {"Nothing", {}, [](FakeControls&) {}},
        {"DishStation",
         {"--dish", "3", "--power", "1000", "--bandwidth", "1500"},
         [](FakeControls& w) {
             w.Click(Ctl::Check2);
             // HScroll2 serves both antenna entries, gain and diameter, and Check2 selects the
             // diameter. Three metres is 32767 × 2 / 14 = 4681 exactly; with kGain the same slider
             // would be read in dBi.
             w.SetValue({Ctl::HScroll2}, Position(kDiameter, 3));
             w.SetValue({Ctl::HScroll3}, Position(kPower, 1000));
             // The leading space belongs to the text of the list entry, so it has to be typed here
             // too.
             w.Choose(" 1500 Hz");
         }},
        {"GainStation",
         {"--gain", "45.5", "--yagi-432", "--noise-temp", "100", "--rx-loss", "0.5", "--tx-loss",
          "1.2", "--distance", "356400", "--bandwidth", "250"},
         [](FakeControls& w) {
             w.Click(Ctl::Check1);
             w.SetValue({Ctl::HScroll2}, Position(kGain, 45.5));
             w.SetValue({Ctl::HScroll1}, Position(kDistance, 356400));
             w.SetValue({Ctl::HScroll4}, Position(kNoiseTemp, 100));
             w.SetValue({Ctl::HScroll5}, Position(kLoss, 0.5));
             w.SetValue({Ctl::HScroll6}, Position(kLoss, 1.2));
             w.Choose(" 250 Hz");
         }},
        {"DefaultValuesMoveNothing",
         {"--power", "500", "--noise-temp", "35", "--bandwidth", "500"},
         [](FakeControls& w) { w.Choose(" 500 Hz"); }},
        {"SliderEnds",
         {"--distance", "411522", "--gain", "65", "--power", "1", "--tx-loss", "3"},
         [](FakeControls& w) {
             // 411522 km lies 0.3 km short of the slider's end, but that is less than half of a
             // 1.92 km position, so the slider still goes to its last position.
             w.SetValue({Ctl::HScroll1}, 32767);
             w.SetValue({Ctl::HScroll2}, 32767);
             w.SetValue({Ctl::HScroll3}, 0);
             w.SetValue({Ctl::HScroll6}, 32767);
         }},
        // The engine's distance for the instant (tested against Meeus in engine/).
        {"MoonDate",
         {"--moon", "1992-04-12"},
         [](FakeControls& w) {
             w.SetValue({Ctl::HScroll1},
                        Position(kDistance, MoonDistanceAt({1992, 4, 12, 0, 0, 0})));
         }},
        {"MoonNow",
         {"--moon", "now"},
         [](FakeControls& w) {
             w.SetValue({Ctl::HScroll1}, Position(kDistance, MoonDistanceAt(kNow)));
         }},
    };
    for (const Case& c : cases) {
        const OptionsParse parse = Parse(c.Arguments);
        // A refused row ends the test here, so no window is compared on the strength of a failed
        // parse.
        ASSERT_EQ(parse.Error, "") << c.Name;
        Window set;
        set.Owner->ApplyStation(parse.Request, kNow);
        Window byHand;
        c.ByHand(*byHand.Fake);
        ExpectSameWindow(set, byHand, c.Name);
    }
}

// "corvatel --moon 1992-04-12 shows a distance within a few km of 368,410 km": 0h UTC is 58 s
// before Meeus's 0h TD, and the slider's positions are 1.92 km apart.
TEST(StationWindow, MoonOfMeeusExampleShowsItsDistance) {
    Window window;
    window.Owner->ApplyStation(Parse({"--moon", "1992-04-12"}).Request, kNow);
    // Kept in a named variable because the match results hold iterators into the string; a
    // temporary would be gone before km[1] is read.
    const std::string text = window.Fake->Text({Ctl::Text2});
    std::smatch km;
    ASSERT_TRUE(std::regex_search(text, km, std::regex("^Dist\\. = (\\d+) km"))) << text;
    // The tolerance adds three parts: 0.056 km per second over the 58.2 s between the two time
    // scales (3.26 km), half a slider position (0.96 km) and the rounding of the readout to whole
    // kilometres (0.5 km), about 4.7 km in all.
    EXPECT_NEAR(std::stod(km[1]), 368409.7, 0.056 * 58.2 + 1.92 / 2 + 0.5);
}

// The sentence says the distance the window then shows, to the km: the readout's, which is
// the slider's nearest position to the Moon's, at most half a position (0.96 km) from it.
TEST(StationWindow, MoonKeySetsTheEnginesDistanceAndSaysWhatTheWindowShows) {
    const UtcTime instants[] = {{2027, 1, 2, 20, 40, 59},
                                {2027, 1, 2, 22, 43, 25},
                                {2052, 12, 6, 0, 0, 0},
                                {1900, 1, 1, 0, 0, 0},
                                {2002, 3, 14, 12, 5, 0}};
    for (const UtcTime& utc : instants) {
        Window window;
        const std::string said = window.Owner->SetMoonAt(utc);
        const double km = MoonDistanceAt(utc);
        // The slider must be at exactly the nearest position; the tolerance further down applies
        // to the printed kilometres alone.
        EXPECT_EQ(window.Fake->Value({Ctl::HScroll1}), Position(kDistance, km));
        const std::string text = window.Fake->Text({Ctl::Text2});
        std::smatch shown;
        ASSERT_TRUE(std::regex_search(text, shown, std::regex("^Dist\\. = (\\d+) km"))) << text;
        const long whole = std::stol(shown[1]);
        EXPECT_NEAR(static_cast<double>(whole), km, 1.92 / 2 + 0.5);
        char expected[96];
        // Seconds are cut off, not rounded: 20:40:59 is announced as 20:40, although the distance
        // is computed for the full instant. %03ld keeps the zeros after the comma, so 368009 reads
        // 368,009 and not 368,9.
        std::snprintf(expected, sizeof expected,
                      "Moon distance at %04d-%02d-%02d %02d:%02d UTC: %ld,%03ld km", utc.Year,
                      utc.Month, utc.Day, utc.Hour, utc.Minute, whole / 1000, whole % 1000);
        EXPECT_EQ(said, expected);
    }
}

// The keys reach the same: Alt+M the Moon of now, Alt+C the table for the clipboard.
TEST(StationWindow, CommandKeysMoveTheMoonAndCopyTheTable) {
    // One window is driven through the key commands, the other by direct calls. The SetMoonAt call
    // on direct does more than supply the expected sentence: it brings that window to the same
    // distance, without which the two budget tables compared below would differ.
    Window byKey, direct;
    const auto moon = CommandFor({.Alt = true, .Letter = 'M'});
    ASSERT_TRUE(moon.has_value());
    const Panel::Outcome said = byKey.Owner->Perform(*moon, kNow);
    EXPECT_EQ(said.Said, direct.Owner->SetMoonAt(kNow));
    EXPECT_EQ(said.Clipboard, "");
    EXPECT_EQ(byKey.Fake->Value({Ctl::HScroll1}), Position(kDistance, MoonDistanceAt(kNow)));

    const auto copy = CommandFor({.Alt = true, .Letter = 'C'});
    ASSERT_TRUE(copy.has_value());
    const Panel::Outcome copied = byKey.Owner->Perform(*copy, kNow);
    EXPECT_EQ(copied.Clipboard, direct.Owner->BudgetTable());
    EXPECT_EQ(copied.Said, std::string(kBudgetCopied));
    // The modifiers must match exactly: the letter alone is no command, and neither is Alt with
    // Ctrl added.
    EXPECT_FALSE(CommandFor({.Letter = 'M'}).has_value());
    EXPECT_FALSE(CommandFor({.Ctrl = true, .Alt = true, .Letter = 'M'}).has_value());
}

// The table's cells, in order, on the band's row: each a readout the window shows.
void ExpectTableShowsTheWindow(const Window& window, double bandwidth, const std::string& name) {
    const std::string table = window.Owner->BudgetTable();
    const FakeControls& w = *window.Fake;
    // For a text of nothing but spaces, find_first_not_of returns npos and erase removes
    // everything, leaving an empty string.
    const auto trimmed = [](std::string text) {
        return text.erase(0, text.find_first_not_of(' '));
    };
    // Returns the first line that begins with start, without its line break, or an empty string if
    // there is none. Since the search begins with a line break, the table's very first line cannot
    // be found this way. On a last line without a line break, the length runs past the end and
    // substr cuts it short.
    const auto line = [&](std::string_view start) {
        const std::size_t at = table.find("\n" + std::string(start));
        return at == std::string::npos ? std::string{}
                                       : table.substr(at + 1, table.find('\n', at + 1) - at - 1);
    };
    // The distance must close its line, with nothing after it; the readouts below may stand
    // anywhere in theirs.
    EXPECT_TRUE(line("Distance:").ends_with(" " + w.Text({Ctl::Text2}))) << name;
    EXPECT_NE(line("Power:").find(w.Text({Ctl::Text4})), std::string::npos) << name;
    EXPECT_NE(line("Receiver:").find(w.Text({Ctl::Text5})), std::string::npos) << name;
    EXPECT_NE(line("Rx feed line:").find(w.Text({Ctl::Text8})), std::string::npos) << name;
    EXPECT_NE(line("Tx feed line:").find(w.Text({Ctl::Text7})), std::string::npos) << name;
    EXPECT_NE(line("Antenna:").find(w.Text({Ctl::Text3})), std::string::npos) << name;
    EXPECT_NE(line("Bandwidth:").find(trimmed(w.Text({Ctl::Combo1}))), std::string::npos) << name;
    for (int b = 0; b < 7; ++b) {
        // The two spaces after the band's label require the whole label to match, so a label that
        // is the beginning of another one cannot pick the wrong row.
        const std::string row = line(w.Text({Ctl::Label1, b}) + "  ");
        const std::string echo = trimmed(w.Text({Ctl::Text6, b}));
        // Each search starts where the previous cell ended, which enforces the order of the
        // columns and keeps a repeated number from being matched twice.
        std::size_t at = 0;
        for (const std::string& cell :
             {w.Text({Ctl::Text1, b}), echo, w.Text({Ctl::Text9, b}), w.Text({Ctl::Label7, b})}) {
            const std::size_t found = row.find(cell, at);
            ASSERT_NE(found, std::string::npos) << name << ": \"" << cell << "\" in " << row;
            if (cell == echo) {
                // The referred level: after the echo, before the antenna; the echo level less
                // 10·log10(2500 / B), within the rounding of the echo shown.
                const std::size_t start = found + echo.size();
                const std::string referred =
                    trimmed(row.substr(start, row.find(w.Text({Ctl::Text9, b}), start) - start));
                // At 500 Hz the correction is 10·log10(5) = 6.99 dB, at 250 Hz it is 10 dB. Both
                // figures are printed to a tenth, so each may be off by 0.05. std::stod reads the
                // leading number and ignores what follows it.
                EXPECT_NEAR(std::stod(referred),
                            std::stod(echo) - 10 * std::log10(2500 / bandwidth), 0.05 + 0.05 + 1e-9)
                    << name << ": " << row;
                if (bandwidth == 2500) {
                    // At 2500 Hz the correction is zero, so the two levels must agree as text, not
                    // just within the tolerance.
                    EXPECT_EQ(referred.substr(0, referred.find(' ')), echo) << row;
                }
            }
            at = found + cell.size();
        }
    }
}

TEST(StationWindow, BudgetTableShowsTheReadouts) {
    // Bandwidth repeats by hand what Arguments select, 500 Hz being the default, and FromDate
    // tells whether the table has to carry its "Moon at:" line.
    struct Case {
        const char* Name;
        std::vector<std::string_view> Arguments;
        double Bandwidth;  // Hz
        bool FromDate;
    } cases[] = {
        {"Defaults", {}, 500, false},
        {"DishFromADate", {"--dish", "4.1", "--moon", "2027-01-05T03:00Z"}, 500, true},
        {"YagiWide", {"--gain", "38", "--yagi-432", "--bandwidth", "2500"}, 2500, false},
        {"Narrow", {"--power", "1201", "--bandwidth", "250", "--rx-loss", "3"}, 250, false},
    };
    for (const Case& c : cases) {
        Window window;
        window.Owner->ApplyStation(Parse(c.Arguments).Request, kNow);
        ExpectTableShowsTheWindow(window, c.Bandwidth, c.Name);
        const std::string table = window.Owner->BudgetTable();
        // Comparing the two booleans checks both directions: the line is there after a date and
        // absent otherwise.
        EXPECT_EQ(table.find("Moon at:") != std::string::npos, c.FromDate) << c.Name;
        if (c.FromDate) {
            EXPECT_NE(table.find("2027-01-05 03:00 UTC"), std::string::npos) << table;
            // Once the distance moves, it no longer comes from the date.
            window.Fake->SetValue({Ctl::HScroll1}, 100);
            EXPECT_EQ(window.Owner->BudgetTable().find("Moon at:"), std::string::npos);
        }
    }
}

TEST(StationWindow, CurrentStationRestoresTheSameWindow) {
    // Each window is set by hand, turned into a fragment, and rebuilt from it in a fresh window.
    // Values are written rounded, yet have to lead back to the same position: 100 W sets position
    // 2703, which stands for 99.99 W, is written as 100 and gives 2703 again.
    struct Case {
        const char* Name;
        void (*ByHand)(Window&);
        std::string_view Fragment;  // "" when only the round trip is checked
    } cases[] = {
        {"Defaults", [](Window&) {}, ""},
        {"Moved",
         [](Window& w) {
             w.Fake->Click(Ctl::Check1);
             w.Fake->SetValue({Ctl::HScroll2}, 21345);
             w.Fake->SetValue({Ctl::HScroll1}, 777);
             w.Fake->SetValue({Ctl::HScroll3}, 32767);
             w.Fake->SetValue({Ctl::HScroll4}, 1);
             w.Fake->SetValue({Ctl::HScroll5}, 12000);
             // Position 5 is a loss of only 0.00046 dB, and neighbouring positions are 0.00009 dB
             // apart, so the fragment needs enough decimals for small losses to survive the round
             // trip.
             w.Fake->SetValue({Ctl::HScroll6}, 5);
             w.Fake->Choose(" 2500 Hz");
         },
         ""},
        {"DishAndDate",
         [](Window& w) {
             w.Fake->Click(Ctl::Check2);
             w.Fake->SetValue({Ctl::HScroll2}, Position(kDiameter, 3));
             w.Fake->SetValue({Ctl::HScroll3}, Position(kPower, 1000));
             w.Owner->SetMoonAt({2027, 1, 5, 3, 0, 0});
         },
         "#moon=2027-01-05T03:00Z&dish=3&power=1000"},
        {"MoonAskedNow",
         [](Window& w) {
             // A station applied with "now" is written back as "now", whereas SetMoonAt, as the
             // next row shows, records the instant itself.
             w.Owner->ApplyStation(ParseFragment("#moon=now").Request, kNow);
             w.Fake->SetValue({Ctl::HScroll3}, Position(kPower, 100));
         },
         "#moon=now&power=100"},
        {"MoonKeyGivesTheInstant", [](Window& w) { w.Owner->SetMoonAt(kNow); },
         "#moon=2027-01-02T20:40Z"},
        {"DistanceMovedAfterTheMoon",
         [](Window& w) {
             w.Owner->SetMoonAt(kNow);
             // Moving the slider after the Moon was set cuts the tie to the date, so the fragment
             // carries a distance instead. The slider rests at 399999.8 km, which is written as
             // 400000.
             w.Fake->SetValue({Ctl::HScroll1}, Position(kDistance, 400000));
         },
         "#distance=400000"},
        // The antenna slider stays where 30 dBi put it: 7282 of 32767, a 4.11 m dish.
        {"DishAtDefaults", [](Window& w) { w.Fake->Click(Ctl::Check2); }, ""},
    };
    for (const Case& c : cases) {
        Window byHand;
        c.ByHand(byHand);
        const std::string fragment = FragmentOf(byHand.Owner->CurrentStation());
        // An empty Fragment normally means that the text is not compared. For Defaults it is the
        // real expectation, so that row is picked out by its name.
        if (!c.Fragment.empty() || std::string_view(c.Name) == "Defaults") {
            EXPECT_EQ(fragment, c.Fragment) << c.Name;
        }
        if (std::string_view(c.Name) == "DishAtDefaults") {
            // Position 7282 stands for 1 + 14 × 7282 / 32767 = 4.1113 m. Only the first digits are
            // compared, which leaves the number of decimals open.
            EXPECT_TRUE(fragment.starts_with("#dish=4.11")) << fragment;
        }
        const FragmentParse parse = ParseFragment(fragment);
        EXPECT_TRUE(parse.Problems.empty()) << c.Name << ": " << fragment;
        Window restored;
        // Uses the same kNow as the row that asked for "now"; another instant would put the
        // distance slider elsewhere and the windows would differ.
        restored.Owner->ApplyStation(parse.Request, kNow);
        ExpectSameWindow(restored, byHand, std::string(c.Name) + " " + fragment);
    }
}

}  // namespace
}  // namespace corvatel
