// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control panel on a fake window (tests/fake_controls.h), with no toolkit: what every
// handler writes where, the start-up and the default settings. An oracle on purpose: the
// sliders' scales and the expected readouts are typed from the window's definition (its
// scales and readout patterns) and worked out from the station figures and from the physics of
// the moon path, the antennas and the receiver, never built with panel/scales.h or
// panel/readouts.h, so that a changed scale or pattern fails here. Captions are data, not
// figures: they are read from the form (form/captions.h), their one home.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "form/captions.h"
#include "panel/defaults.h"
#include "panel/panel.h"
#include "tests/fake_controls.h"
#include "tests/notify_contract.h"

namespace corvatel {
namespace {

constexpr int kSliderMax = 32767;
constexpr int kBands = 7;
constexpr std::array<double, kBands> kBandMhz = {144, 432, 1296, 2320, 5760, 10368, 24000};

// Physics and station figures.
constexpr double kPi = std::numbers::pi;
constexpr double kLightMMHz = 299.792458;  // wavelength in m times frequency in MHz
constexpr double kLightKmPerS = 299792.458;
constexpr double kMoonRadiusKm = 0.272274 * 6378.14;
constexpr double kMoonReflection = 0.07;
constexpr double kFoot = 0.3048;               // m
constexpr double kReferenceTemp = 290;         // K, of noise figures
constexpr double kDishFactor = 2.53;           // sqrt(gain) = 2.53 * diameter / wavelength
constexpr double kApertureOfUnitGain = 88.42;  // half-aperture = 88.42 / sqrt(gain), degrees
constexpr double kMoonBeamLimit = 0.26;        // degrees: beams narrower than the moon's disc

// Slider scales as the window's layout gives them: value = span * position / 32767 + offset.
struct Scale {
    double Span;
    double Offset;
};
constexpr Scale kDistance{62894.80000000005, 348627.49830964};  // km
constexpr Scale kGain{45, 20};                                  // dBi
constexpr Scale kDiameter{14, 1};                               // m
constexpr Scale kPower{1200, 1};                                // W
constexpr Scale kNoiseTemp{400, 5};                             // K
constexpr Scale kLineLoss{3, 0};                                // dB

double ValueAt(const Scale& scale, int position) {
    return scale.Span * position / kSliderMax + scale.Offset;
}
int PositionOf(const Scale& scale, double value) {
    return static_cast<int>(std::lround(kSliderMax * (value - scale.Offset) / scale.Span));
}

// Slider positions of the default settings.
const int kDefaultDistancePos = PositionOf(kDistance, kDefaultDistance);
const int kDefaultGainPos = PositionOf(kGain, kDefaultGain);
const int kDefaultPowerPos = PositionOf(kPower, kDefaultPower);
const int kDefaultNoisePos = PositionOf(kNoiseTemp, kDefaultNoiseTemp);
const int kDefaultLossPos = PositionOf(kLineLoss, kDefaultLineLoss);

double Db(double ratio) {
    return 10 * std::log10(ratio);
}
double Wavelength(int band) {
    return kLightMMHz / kBandMhz[static_cast<std::size_t>(band)];
}
// Radar equation with the moon as the target, cross-section 0.07·pi·R², between isotropic
// antennas: the path's loss in dB.
double PathAttenuationDb(int band, double km) {
    const double lambda = Wavelength(band);
    const double d = km * 1000;
    const double r = kMoonRadiusKm * 1000;
    const double crossSection = kMoonReflection * kPi * r * r;
    return Db(std::pow(4 * kPi, 3) * std::pow(d, 4) / (lambda * lambda * crossSection));
}
double MoonRadiusArcMinutes(double km) {
    return std::asin(kMoonRadiusKm / km) * 180 / kPi * 60;
}
double LineNoiseTemp(double lossDb) {
    return kReferenceTemp * (1 - std::pow(10, -lossDb / 10));
}
// Dish mode: sqrt of the gain of a dish of `metres` on `band`.
double DishX(int band, double metres) {
    return kDishFactor * metres / Wavelength(band);
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Gain mode, a band shown as a dish of `dbi`: "8.7 m (28.5 ft) Dish".
std::string DishStyleText(int band, double dbi) {
    const double metres = Wavelength(band) * std::pow(10, dbi / 20) / kDishFactor;
    return Fixed(metres, 1) + " m (" + Fixed(metres / kFoot, 1) + " ft) Dish";
}
// Gain mode readout of the antenna: "G = 30.0 dBi    Ap = 2 x 2.80°".
std::string GainText(double dbi) {
    return "G = " + Fixed(dbi, 1) + " dBi    Ap = 2 x " +
           Fixed(kApertureOfUnitGain / std::pow(10, dbi / 20), 2) + "\u00b0";
}

bool Matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

// ---- Reading the fake window --------------------------------------------------------------

using Snapshot = std::map<FakeControls::Key, FakeControls::State>;

std::string KeyName(const FakeControls::Key& key) {
    std::string name = NameOf(key.first);
    return key.second < 0 ? name : name + "(" + std::to_string(key.second) + ")";
}

enum class Compare { Texts, TextsAndStyles };

// Texts, enabled states, positions, check states and list items (and styles) of every control
// written to, but the excepted ones.
void ExpectSame(const Snapshot& expected, const Snapshot& actual, Compare compare,
                const std::vector<ControlKey>& except = {}) {
    std::map<FakeControls::Key, bool> keys;
    for (const auto& [key, state] : expected) {
        keys[key] = true;
    }
    for (const auto& [key, state] : actual) {
        keys[key] = true;
    }
    for (const auto& [key, unused] : keys) {
        if (std::find(except.begin(), except.end(), ControlKey{key.first, key.second}) !=
            except.end()) {
            continue;
        }
        SCOPED_TRACE(KeyName(key));
        const auto want = expected.find(key);
        const auto got = actual.find(key);
        ASSERT_NE(want, expected.end()) << "written only since";
        ASSERT_NE(got, actual.end()) << "no longer written";
        EXPECT_EQ(got->second.Text, want->second.Text);
        EXPECT_EQ(got->second.Enabled, want->second.Enabled);
        EXPECT_EQ(got->second.Value, want->second.Value);
        EXPECT_EQ(got->second.Items, want->second.Items);
        if (compare == Compare::TextsAndStyles) {
            EXPECT_EQ(got->second.Bold, want->second.Bold);
            EXPECT_EQ(got->second.Back, want->second.Back);
            EXPECT_EQ(got->second.Fore, want->second.Fore);
            EXPECT_EQ(got->second.Align, want->second.Align);
        }
    }
}

// The moon-beam warning's look on Label8: bold white on black, centred; otherwise the
// desktop's button colours, regular, on the left.
void ExpectWarningStyle(const FakeControls& window, bool warning) {
    SCOPED_TRACE(warning ? "Label8 in the warning style" : "Label8 in the normal style");
    const FakeControls::State label = window.Of({Ctl::Label8});
    EXPECT_EQ(label.Bold, warning);
    EXPECT_EQ(label.Back, warning ? Colour::WindowText : Colour::ButtonFace);
    EXPECT_EQ(label.Fore, warning ? Colour::Window : Colour::ButtonText);
    EXPECT_EQ(label.Align, warning ? Alignment::Centre : Alignment::Left);
}

// A readout box white on black (`inverse`, a beam narrower than the moon) or black on white.
void ExpectBoxColours(const FakeControls& window, ControlKey box, bool inverse) {
    SCOPED_TRACE(KeyName({box.Name, box.Index}) +
                 (inverse ? " white on black" : " black on white"));
    EXPECT_EQ(window.Of(box).Back, inverse ? Colour::WindowText : Colour::Window);
    EXPECT_EQ(window.Of(box).Fore, inverse ? Colour::Window : Colour::WindowText);
}

// What the mode switch writes that the start-up does not: the captions of the antenna
// column, the mode check box's caption and the enabled states of the Yagi option's labels.
const std::vector<ControlKey> kModeCaptions = {{Ctl::Frame1}, {Ctl::Frame9}, {Ctl::Label2, 0},
                                               {Ctl::Check2}, {Ctl::Label9}, {Ctl::Label11}};

void ExpectModeCaptions(const FakeControls& window, const ModeCaptions& captions) {
    EXPECT_EQ(window.Text({Ctl::Frame1}), captions.Results);
    EXPECT_EQ(window.Text({Ctl::Frame9}), captions.Antenna);
    EXPECT_EQ(window.Text({Ctl::Label2, 0}), captions.Parameter);
    EXPECT_EQ(window.Text({Ctl::Check2}), captions.ModeSwitch);
}

// Gain mode's captions, as the window is built with them, and the Yagi option enabled.
void ExpectGainModeCaptions(const FakeControls& window) {
    ExpectModeCaptions(window, kGainModeCaptions);
    EXPECT_EQ(window.Value({Ctl::Check2}), 0);
    EXPECT_TRUE(window.Of({Ctl::Label9}).Enabled);
    EXPECT_TRUE(window.Of({Ctl::Label11}).Enabled);
    EXPECT_TRUE(window.Of({Ctl::Check1}).Enabled);
    EXPECT_EQ(window.Value({Ctl::Check1}), 0);
}

// ---- Echo levels --------------------------------------------------------------------------

using Levels = std::array<double, kBands>;

// A readout shows (S + N) / N in dB; scaling the echo power S by `factor` moves a level L to
// 10·log10(1 + (10^(L/10) - 1)·factor).
double ScaledLevel(double level, double factor) {
    const double signalToNoise = std::max(0.0, std::pow(10, level / 10) - 1);
    return Db(1 + signalToNoise * factor);
}

// Each level as the earlier one with the echo power scaled by its band's factor, within
// the readouts' rounding to one decimal.
void ExpectEchoScaled(const Levels& before, const Levels& after, const Levels& factor) {
    for (std::size_t b = 0; b < kBands; ++b) {
        SCOPED_TRACE("band " + std::to_string(b + 1));
        const double low = ScaledLevel(before[b] - 0.05, factor[b]) - 0.05;
        const double high = ScaledLevel(before[b] + 0.05, factor[b]) + 0.05;
        EXPECT_GE(after[b], low - 1e-9);
        EXPECT_LE(after[b], high + 1e-9);
    }
}

Levels Uniform(double factor) {
    Levels levels;
    levels.fill(factor);
    return levels;
}

// ---- The station --------------------------------------------------------------------------

// A panel started on a fake window, as app/main.cpp starts it on the real one.
struct Station {
    Station() {
        auto fake = std::make_unique<FakeControls>();
        Window = fake.get();
        Owner = std::make_unique<Panel>(std::move(fake));
        Owner->Run();
    }

    std::string Text(ControlKey control) const { return Window->Text(control); }
    // A user's move of a slider: the same as a write from code.
    void Move(Ctl slider, int position) const { Window->SetValue({slider}, position); }
    Levels EchoLevels() const {
        Levels levels{};
        for (int b = 0; b < kBands; ++b) {
            levels[static_cast<std::size_t>(b)] = std::stod(Text({Ctl::Text6, b}));
        }
        return levels;
    }
    Snapshot Take() const { return Window->Written; }

    FakeControls* Window = nullptr;
    std::unique_ptr<Panel> Owner;
};

class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::setlocale(LC_ALL, "C");  // for the expected numbers' decimal point
        StartUp = Main.Take();
        StartUpLevels = Main.EchoLevels();
    }

    Station Main;
    Snapshot StartUp;
    Levels StartUpLevels{};
};

// ---- The fake itself ----------------------------------------------------------------------

TEST(FakeControls, WritesFromCodeNotifyInsideTheWriteAndOnlyOnAChange) {
    FakeControls fake;
    ExpectNotifyOnChange(fake);
}

// ---- Start-up -----------------------------------------------------------------------------

TEST_F(PanelTest, StartUpShowsTheDefaultStation) {
    EXPECT_TRUE(Main.Window->Shown);
    const double gain = ValueAt(kGain, kDefaultGainPos);
    struct Case {
        ControlKey Control;
        std::string Text;
    };
    std::vector<Case> cases = {
        {{Ctl::Combo1}, " 500 Hz"},
        {{Ctl::Text2}, "Dist. = 384400 km   Moon rd = 15.53 '   Echo Del. = 2.56 s"},
        {{Ctl::Text3}, "G = 30.0 dBi    Ap = 2 x 2.80\u00b0"},
        {{Ctl::Text4}, "500 W"},
        {{Ctl::Text5}, "NF = 0.49 dB   Tr =  35.0 \u00b0K"},
        {{Ctl::Text7}, "0.10 dB"},
        {{Ctl::Text8}, "Loss = 0.10 dB   Ti = 6.6 \u00b0K"},
        {{Ctl::Text9, 0}, "32x 5.5 m (17.9 ft) Y. Arr."},
    };
    const char* bandNames[kBands] = {"144 MHz",  "432 MHz",   "1296 MHz", "2320 MHz",
                                     "5760 MHz", "10368 MHz", "24000 MHz"};
    const char* levels[kBands] = {" 12.2", " 9.1", " 3.6", " 1.5", " 0.3", " 0.1", " 0.0"};
    const char* verdicts[kBands] = {"OK",          "OK",          "OK",         "Unrealistic (2)",
                                    "Unpractical", "Unpractical", "Unpractical"};
    for (int b = 0; b < kBands; ++b) {
        cases.push_back({{Ctl::Label1, b}, bandNames[b]});
        cases.push_back({{Ctl::Label6, b}, std::string(bandNames[b]) + " :"});
        cases.push_back({{Ctl::Text6, b}, levels[b]});
        cases.push_back({{Ctl::Label7, b}, verdicts[b]});
        if (b > 0) {
            cases.push_back({{Ctl::Text9, b}, DishStyleText(b, gain)});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName({c.Control.Name, c.Control.Index}));
        EXPECT_EQ(Main.Text(c.Control), c.Text);
    }

    // Path attenuation, two decimals, by the radar equation at the slider's distance.
    const double km = ValueAt(kDistance, kDefaultDistancePos);
    const long roundedDb[kBands] = {252, 261, 271, 276, 284, 289, 296};
    for (int b = 0; b < kBands; ++b) {
        SCOPED_TRACE("Text1(" + std::to_string(b) + ")");
        const std::string text = Main.Text({Ctl::Text1, b});
        EXPECT_TRUE(Matches(text, "^\\d+\\.\\d\\d$")) << text;
        EXPECT_EQ(std::lround(std::stod(text)), roundedDb[b]);
        EXPECT_NEAR(std::stod(text), PathAttenuationDb(b, km), 0.0051);
    }

    EXPECT_EQ(Main.Window->Of({Ctl::Combo1}).Items,
              (std::vector<std::string>{" 250 Hz", " 500 Hz", " 1500 Hz", " 2500 Hz"}));
    EXPECT_EQ(Main.Window->Value({Ctl::Check1}), 0);
    EXPECT_EQ(Main.Window->Value({Ctl::Check2}), 0);
    EXPECT_TRUE(Main.Window->Of({Ctl::Check1}).Enabled);
    ExpectWarningStyle(*Main.Window, false);
    // Every slider at its default position.
    const std::map<Ctl, int> positions = {
        {Ctl::HScroll1, kDefaultDistancePos}, {Ctl::HScroll2, kDefaultGainPos},
        {Ctl::HScroll3, kDefaultPowerPos},    {Ctl::HScroll4, kDefaultNoisePos},
        {Ctl::HScroll5, kDefaultLossPos},     {Ctl::HScroll6, kDefaultLossPos}};
    for (const auto& [slider, position] : positions) {
        EXPECT_EQ(Main.Window->Value({slider}), position) << NameOf(slider);
    }
}

TEST_F(PanelTest, StartUpCentresTheWindowOnTheScreen) {
    // (19200 - 11865) / 2 and (14400 - 8130) / 2 twips, in whole twips.
    EXPECT_EQ(Main.Window->Position.Width, 3667);
    EXPECT_EQ(Main.Window->Position.Height, 3135);
}

TEST_F(PanelTest, StartUpFillsEveryReadoutWithoutAnInvalidNumber) {
    std::vector<ControlKey> readouts = {{Ctl::Text2}, {Ctl::Text3}, {Ctl::Text4}, {Ctl::Text5},
                                        {Ctl::Text7}, {Ctl::Text8}, {Ctl::Combo1}};
    for (const Ctl array :
         {Ctl::Label1, Ctl::Label6, Ctl::Label7, Ctl::Text1, Ctl::Text6, Ctl::Text9}) {
        for (int b = 0; b < kBands; ++b) {
            readouts.push_back({array, b});
        }
    }
    for (const ControlKey& control : readouts) {
        SCOPED_TRACE(KeyName({control.Name, control.Index}));
        EXPECT_FALSE(Main.Text(control).empty());
    }
    const std::regex invalid("(^|[^a-z])-?(nan|inf)([^a-z]|$)", std::regex::icase);
    for (const auto& [key, state] : StartUp) {
        EXPECT_FALSE(std::regex_search(state.Text, invalid)) << KeyName(key) << ": " << state.Text;
    }
}

// ---- Station sliders ----------------------------------------------------------------------

TEST_F(PanelTest, StationSlidersShowTheirEnds) {
    struct Case {
        Ctl Slider;
        int Position;
        Ctl Readout;
        std::string Text;
    } cases[] = {
        {Ctl::HScroll3, 0, Ctl::Text4, "1 W"},
        {Ctl::HScroll3, kSliderMax, Ctl::Text4, "1201 W"},
        {Ctl::HScroll4, 0, Ctl::Text5, "NF = 0.07 dB   Tr =  5.0 \u00b0K"},
        {Ctl::HScroll4, kSliderMax, Ctl::Text5, "NF = 3.80 dB   Tr =  405.0 \u00b0K"},
        {Ctl::HScroll5, kSliderMax, Ctl::Text8,
         "Loss = 3.00 dB   Ti = " + Fixed(LineNoiseTemp(3), 1) + " \u00b0K"},
        {Ctl::HScroll5, 0, Ctl::Text8, "Loss = 0.00 dB   Ti = 0.0 \u00b0K"},
        {Ctl::HScroll6, 0, Ctl::Text7, "0.00 dB"},
        {Ctl::HScroll6, kSliderMax, Ctl::Text7, "3.00 dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.Slider)) + " at " + std::to_string(c.Position));
        Main.Move(c.Slider, c.Position);
        EXPECT_EQ(Main.Text({c.Readout}), c.Text);
    }
}

TEST_F(PanelTest, DistanceSliderShowsItsEnds) {
    const std::regex pattern(
        "^Dist\\. = (\\d+) km   Moon rd = (\\d+\\.\\d\\d) '   Echo Del\\. = (\\d+\\.\\d\\d) s$");
    struct Case {
        int Position;
        double RadiusNear;  // arc minutes
        const char* Delay;
        long Attenuation144;  // dB, rounded
        long Attenuation24000;
    } cases[] = {{0, 17.1, "2.33", 250, 295}, {kSliderMax, 14.5, "2.75", 253, 297}};
    for (const Case& c : cases) {
        SCOPED_TRACE("HScroll1 at " + std::to_string(c.Position));
        Main.Move(Ctl::HScroll1, c.Position);
        const double km = ValueAt(kDistance, c.Position);
        const std::string text = Main.Text({Ctl::Text2});
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, pattern)) << text;
        EXPECT_EQ(match.str(1), Fixed(km, 0));
        EXPECT_EQ(match.str(2), Fixed(MoonRadiusArcMinutes(km), 2));
        EXPECT_NEAR(std::stod(match.str(2)), c.RadiusNear, 0.05);
        EXPECT_EQ(match.str(3), c.Delay);
        EXPECT_EQ(match.str(3), Fixed(2 * km / kLightKmPerS, 2));

        for (int b = 0; b < kBands; ++b) {
            SCOPED_TRACE("Text1(" + std::to_string(b) + ")");
            const std::string loss = Main.Text({Ctl::Text1, b});
            EXPECT_TRUE(Matches(loss, "^\\d+\\.\\d\\d$")) << loss;
            EXPECT_NEAR(std::stod(loss), PathAttenuationDb(b, km), 0.0051);
        }
        EXPECT_EQ(std::lround(std::stod(Main.Text({Ctl::Text1, 0}))), c.Attenuation144);
        EXPECT_EQ(std::lround(std::stod(Main.Text({Ctl::Text1, 6}))), c.Attenuation24000);
    }
}

// Every setting that only scales the echo power moves each level by physics; the others
// move every level the expected way, the strong 144 MHz echo strictly.
TEST_F(PanelTest, EchoLevelsFollowEachSlider) {
    const double power = ValueAt(kPower, kDefaultPowerPos);
    const double gain = ValueAt(kGain, kDefaultGainPos);
    const double txLoss = ValueAt(kLineLoss, kDefaultLossPos);
    const double km = ValueAt(kDistance, kDefaultDistancePos);
    const auto gainFactor = [gain](double dbi) { return std::pow(10, 2 * (dbi - gain) / 10); };
    const auto distanceFactor = [km](int position) {
        return std::pow(km / ValueAt(kDistance, position), 4);
    };
    struct Case {
        const char* Name;
        Ctl Slider;
        int Position;
        int DefaultPosition;
        int Direction;  // +1 higher, -1 lower
        double Factor;  // of the echo power; 0 where the noise changes too
    } cases[] = {
        {"MorePower", Ctl::HScroll3, kSliderMax, kDefaultPowerPos, +1,
         ValueAt(kPower, kSliderMax) / power},
        {"LessPower", Ctl::HScroll3, 0, kDefaultPowerPos, -1, ValueAt(kPower, 0) / power},
        {"MoreTransmittingLoss", Ctl::HScroll6, kSliderMax, kDefaultLossPos, -1,
         std::pow(10, -(3 - txLoss) / 10)},
        {"NearestMoon", Ctl::HScroll1, 0, kDefaultDistancePos, +1, distanceFactor(0)},
        {"FarthestMoon", Ctl::HScroll1, kSliderMax, kDefaultDistancePos, -1,
         distanceFactor(kSliderMax)},
        {"LeastGain", Ctl::HScroll2, 0, kDefaultGainPos, -1, gainFactor(20)},
        {"MoreGain", Ctl::HScroll2, PositionOf(kGain, 40), kDefaultGainPos, +1,
         gainFactor(ValueAt(kGain, PositionOf(kGain, 40)))},
        {"MoreReceivingLoss", Ctl::HScroll5, kSliderMax, kDefaultLossPos, -1, 0},
        {"NoisierReceiver", Ctl::HScroll4, kSliderMax, kDefaultNoisePos, -1, 0},
        {"QuieterReceiver", Ctl::HScroll4, 0, kDefaultNoisePos, +1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Main.Move(c.Slider, c.Position);
        const Levels now = Main.EchoLevels();
        for (std::size_t b = 0; b < kBands; ++b) {
            SCOPED_TRACE("band " + std::to_string(b + 1));
            if (c.Direction > 0) {
                EXPECT_GE(now[b], StartUpLevels[b]);
            } else {
                EXPECT_LE(now[b], StartUpLevels[b]);
            }
        }
        EXPECT_GT(c.Direction * (now[0] - StartUpLevels[0]), 0.0);
        if (c.Factor > 0) {
            ExpectEchoScaled(StartUpLevels, now, Uniform(c.Factor));
        }
        Main.Move(c.Slider, c.DefaultPosition);
        EXPECT_EQ(Main.EchoLevels(), StartUpLevels);
    }
}

// ---- Antenna gain and styles --------------------------------------------------------------

// "32x 5.5 m (17.9 ft) Y. Arr.": the count, and the boom in metres near `metres`, with feet
// that are the same length.
void ExpectYagiStack(const std::string& text, int count, double metres, double tolerance) {
    static const std::regex kYagi("^(\\d+)x (\\d+\\.\\d) m \\((\\d+\\.\\d) ft\\) Y\\. Arr\\.$");
    SCOPED_TRACE(text);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, kYagi));
    EXPECT_EQ(std::stoi(match.str(1)), count);
    const double m = std::stod(match.str(2));
    EXPECT_NEAR(m, metres, tolerance);
    // Both rounded to a tenth from the same length.
    EXPECT_NEAR(std::stod(match.str(3)), m / kFoot, 0.05 / kFoot + 0.05 + 1e-9);
}

TEST_F(PanelTest, GainSliderSizesEveryAntenna) {
    struct Yagi {
        int Count;  // 0: not checked at this gain
        double Metres;
        double Tolerance;
    };
    struct Case {
        double Dbi;
        bool Warning;
        Yagi At144;
        Yagi At432;
    } cases[] = {
        {20, false, {2, 9.8, 0.01}, {1, 7.8, 0.01}},
        {30, false, {32, 5.5, 0.01}, {16, 4.3, 0.01}},
        {51, true, {0, 0, 0}, {0, 0, 0}},
        {65, true, {8192, 126, 1}, {1024, 567, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dbi) + " dBi");
        const int position =
            static_cast<int>(std::lround(kSliderMax * (c.Dbi - kGain.Offset) / kGain.Span));
        Main.Move(Ctl::HScroll2, position);
        const double dbi = ValueAt(kGain, position);
        EXPECT_EQ(Main.Text({Ctl::Text3}), GainText(dbi));
        EXPECT_TRUE(
            Main.Text({Ctl::Text3}).starts_with("G = " + Fixed(c.Dbi, 1) + " dBi    Ap = 2 x "));
        ExpectWarningStyle(*Main.Window, c.Warning);
        for (int b = 1; b < kBands; ++b) {
            SCOPED_TRACE("Text9(" + std::to_string(b) + ")");
            EXPECT_EQ(Main.Text({Ctl::Text9, b}), DishStyleText(b, dbi));
        }
        if (c.At144.Count > 0) {
            ExpectYagiStack(Main.Text({Ctl::Text9, 0}), c.At144.Count, c.At144.Metres,
                            c.At144.Tolerance);
        }

        Main.Window->Click(Ctl::Check1);
        if (c.At432.Count > 0) {
            ExpectYagiStack(Main.Text({Ctl::Text9, 1}), c.At432.Count, c.At432.Metres,
                            c.At432.Tolerance);
        }
        Main.Window->Click(Ctl::Check1);
        EXPECT_EQ(Main.Text({Ctl::Text9, 1}), DishStyleText(1, dbi));
    }
}

TEST_F(PanelTest, YagiOptionShowsAStackAt432AndGivesTheFocusBack) {
    Main.Window->SetFocus({Ctl::Text4});  // the focus is elsewhere
    Main.Window->Click(Ctl::Check1);
    EXPECT_EQ(Main.Window->Value({Ctl::Check1}), 1);
    EXPECT_EQ(Main.Text({Ctl::Text9, 1}), "16x 4.3 m (14.2 ft) Y. Arr.");
    EXPECT_EQ(Main.Window->Focus, ControlKey{Ctl::HScroll2});
    ExpectSame(StartUp, Main.Take(), Compare::TextsAndStyles, {{Ctl::Text9, 1}, {Ctl::Check1}});

    Main.Window->SetFocus({Ctl::Text4});
    Main.Window->Click(Ctl::Check1);
    EXPECT_EQ(Main.Window->Value({Ctl::Check1}), 0);
    EXPECT_EQ(Main.Text({Ctl::Text9, 1}), "8.7 m (28.5 ft) Dish");
    EXPECT_EQ(Main.Window->Focus, ControlKey{Ctl::HScroll2});
    ExpectSame(StartUp, Main.Take(), Compare::TextsAndStyles);
}

// ---- Dish mode ----------------------------------------------------------------------------

TEST_F(PanelTest, DishModeShowsEachBandsGainAndAperture) {
    FakeControls& window = *Main.Window;
    window.SetFocus({Ctl::Text4});
    window.Click(Ctl::Check2);
    ASSERT_EQ(window.Value({Ctl::Check2}), 1);
    EXPECT_EQ(window.Focus, ControlKey{Ctl::HScroll2});

    EXPECT_EQ(Main.Text({Ctl::Text3}), "Diam = 4.1 m   (13.5 ft)");
    // Each band's gain and half-aperture for the dish at `position`, white on black where the
    // beam is narrower than the moon; the echo power grows with the gain squared, as the
    // dish both sends and receives.
    const double gain = ValueAt(kGain, kDefaultGainPos);
    const auto expectDish = [&](int position) {
        const double metres = ValueAt(kDiameter, position);
        SCOPED_TRACE(Fixed(metres, 3) + " m");
        EXPECT_EQ(Main.Text({Ctl::Text3}),
                  "Diam = " + Fixed(metres, 1) + " m   (" + Fixed(metres / kFoot, 1) + " ft)");
        Levels factor{};
        std::array<bool, kBands> warnings{};
        for (int b = 0; b < kBands; ++b) {
            SCOPED_TRACE("Text9(" + std::to_string(b) + ")");
            const auto slot = static_cast<std::size_t>(b);
            const double x = DishX(b, metres);
            const double halfAperture = kApertureOfUnitGain / x;
            warnings[slot] = halfAperture < kMoonBeamLimit;
            EXPECT_EQ(Main.Text({Ctl::Text9, b}), "G= " + Fixed(Db(x * x), 1) + " dBi  A= 2 x " +
                                                      Fixed(halfAperture, 2) + "\u00b0");
            ExpectBoxColours(window, {Ctl::Text9, b}, warnings[slot]);
            factor[slot] = std::pow(x * x / std::pow(10, gain / 10), 2);
        }
        ExpectEchoScaled(StartUpLevels, Main.EchoLevels(), factor);
        ExpectWarningStyle(window, true);
        return warnings;
    };
    EXPECT_EQ(expectDish(kDefaultGainPos),
              (std::array<bool, kBands>{false, false, false, false, false, true, true}));
    // At 6.5 m the 5760 MHz beam is just wider than the moon (0.28 degrees).
    for (const double metres : {6.5, 1.0, 15.0}) {
        Main.Move(Ctl::HScroll2, PositionOf(kDiameter, metres));
        expectDish(PositionOf(kDiameter, metres));
    }
    EXPECT_LT(kApertureOfUnitGain / DishX(4, 6.5), 0.29);
    Main.Move(Ctl::HScroll2, kDefaultGainPos);

    ExpectModeCaptions(window, kDishModeCaptions);
    EXPECT_FALSE(window.Of({Ctl::Label9}).Enabled);
    EXPECT_FALSE(window.Of({Ctl::Label11}).Enabled);
    EXPECT_FALSE(window.Of({Ctl::Check1}).Enabled);
    ExpectWarningStyle(window, true);

    window.SetFocus({Ctl::Text4});
    window.Click(Ctl::Check2);
    ASSERT_EQ(window.Value({Ctl::Check2}), 0);
    EXPECT_EQ(window.Focus, ControlKey{Ctl::HScroll2});
    ExpectGainModeCaptions(window);
    ExpectWarningStyle(window, false);
    for (int b = 0; b < kBands; ++b) {
        ExpectBoxColours(window, {Ctl::Text9, b}, false);
    }
    // The rest as at start-up, which wrote none of the mode's captions (the window shows
    // them as it was built).
    ExpectSame(StartUp, Main.Take(), Compare::TextsAndStyles, kModeCaptions);
}

TEST_F(PanelTest, DishModeIgnoresTheYagiOption) {
    Station plain;
    plain.Window->Click(Ctl::Check2);

    Main.Window->Click(Ctl::Check1);
    ASSERT_EQ(Main.Window->Value({Ctl::Check1}), 1);
    Main.Window->Click(Ctl::Check2);

    ExpectSame(plain.Take(), Main.Take(), Compare::TextsAndStyles);
}

TEST_F(PanelTest, DisabledYagiOptionIgnoresAClick) {
    Main.Window->Click(Ctl::Check2);
    const Snapshot dish = Main.Take();
    Main.Window->Click(Ctl::Check1);
    ExpectSame(dish, Main.Take(), Compare::TextsAndStyles);
}

// ---- Bandwidth and defaults ---------------------------------------------------------------

TEST_F(PanelTest, WiderBandwidthLowersTheEchoesAndDefaultsRestoreThem) {
    Main.Window->Choose(" 2500 Hz");
    EXPECT_EQ(Main.Text({Ctl::Combo1}), " 2500 Hz");

    const Levels wide = Main.EchoLevels();
    for (std::size_t b = 0; b < kBands; ++b) {
        SCOPED_TRACE("band " + std::to_string(b + 1));
        if (StartUpLevels[b] > 0) {
            EXPECT_LT(wide[b], StartUpLevels[b]);
        } else {
            EXPECT_EQ(wide[b], 0.0);
        }
    }
    // Five times the noise power.
    ExpectEchoScaled(StartUpLevels, wide, Uniform(500.0 / 2500.0));

    Main.Window->SetFocus({Ctl::Combo1});
    Main.Window->Click(Ctl::Command1);
    EXPECT_EQ(Main.EchoLevels(), StartUpLevels);
    ExpectSame(StartUp, Main.Take(), Compare::Texts);
    EXPECT_EQ(Main.Window->Focus, ControlKey{Ctl::HScroll2});
}

TEST_F(PanelTest, DefaultsRestoreTheStartUpWindowFromAnyState) {
    struct Case {
        const char* Name;
        bool ChangeSettings;  // every slider and the bandwidth, and the Yagi option on
        bool DishMode;
    } cases[] = {
        {"GainModeWithYagiStack", true, false},
        {"DishMode", true, true},
        {"DishModeAtDefaultSettings", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Station station;
        FakeControls& window = *station.Window;
        const Snapshot startUp = station.Take();

        if (c.ChangeSettings) {
            window.Click(Ctl::Check1);
            station.Move(Ctl::HScroll1, 20000);
            station.Move(Ctl::HScroll2, 25000);
            station.Move(Ctl::HScroll3, 3000);
            station.Move(Ctl::HScroll4, 30000);
            station.Move(Ctl::HScroll5, 15000);
            station.Move(Ctl::HScroll6, 9000);
            window.Choose(" 250 Hz");
        }
        if (c.DishMode) {
            window.Click(Ctl::Check2);
        }
        window.SetFocus({Ctl::Text4});
        const Snapshot changed = station.Take();
        for (const ControlKey name : {ControlKey{Ctl::Text3}, {Ctl::Text6, 0}, {Ctl::Text9, 0}}) {
            EXPECT_NE(changed.at({name.Name, name.Index}).Text,
                      startUp.at({name.Name, name.Index}).Text)
                << KeyName({name.Name, name.Index});
        }
        if (c.ChangeSettings) {
            for (const Ctl name :
                 {Ctl::Text2, Ctl::Text4, Ctl::Text5, Ctl::Text7, Ctl::Text8, Ctl::Combo1}) {
                EXPECT_NE(changed.at({name, -1}).Text, startUp.at({name, -1}).Text) << NameOf(name);
            }
        }

        window.Click(Ctl::Command1);
        // Leaving dish mode writes the gain mode's captions, which the start-up left as the
        // window was built.
        ExpectSame(startUp, station.Take(), Compare::TextsAndStyles,
                   c.DishMode ? kModeCaptions : std::vector<ControlKey>{});
        if (c.DishMode) {
            ExpectGainModeCaptions(window);
        }
        ExpectWarningStyle(window, false);
        for (int b = 0; b < kBands; ++b) {
            ExpectBoxColours(window, {Ctl::Text9, b}, false);
        }
        EXPECT_EQ(window.Focus, ControlKey{Ctl::HScroll2});
    }
}

// ---- Typed texts --------------------------------------------------------------------------

// Typing shows in the box and notifies nothing; a box's text stays until its own handler
// rewrites it.
TEST_F(PanelTest, TypedReadoutStaysUntilItsOwnSliderMoves) {
    struct Case {
        ControlKey Box;
        const char* Typed;
        Ctl OtherSlider;
        int OtherDefault;
        Ctl OwnSlider;
        int OwnDefault;
    } cases[] = {
        {{Ctl::Text4}, "750 W", Ctl::HScroll5, kDefaultLossPos, Ctl::HScroll3, kDefaultPowerPos},
        {{Ctl::Text9, 0},
         "4 x 17 el.",
         Ctl::HScroll3,
         kDefaultPowerPos,
         Ctl::HScroll2,
         kDefaultGainPos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName({c.Box.Name, c.Box.Index}));
        const Snapshot before = Main.Take();
        Main.Window->SetText(c.Box, c.Typed);
        EXPECT_EQ(Main.Text(c.Box), c.Typed);
        ExpectSame(before, Main.Take(), Compare::TextsAndStyles, {c.Box});

        Main.Move(c.OtherSlider, 3000);
        Main.Move(c.OtherSlider, c.OtherDefault);
        EXPECT_EQ(Main.Text(c.Box), c.Typed);

        Main.Move(c.OwnSlider, 3000);
        EXPECT_NE(Main.Text(c.Box), c.Typed);
        Main.Move(c.OwnSlider, c.OwnDefault);
        ExpectSame(StartUp, Main.Take(), Compare::Texts);
    }
}

TEST_F(PanelTest, TypedBandwidthIsNotUsed) {
    Main.Window->SetText({Ctl::Combo1}, " 2500 Hz");  // typed, not chosen
    Main.Move(Ctl::HScroll3, 0);
    Main.Move(Ctl::HScroll3, kDefaultPowerPos);
    EXPECT_EQ(Main.EchoLevels(), StartUpLevels);
    EXPECT_EQ(Main.Text({Ctl::Combo1}), " 2500 Hz");
    EXPECT_EQ(Main.Text({Ctl::Text4}), "500 W");
}

// ---- Quit ---------------------------------------------------------------------------------

TEST_F(PanelTest, QuitClosesTheWindow) {
    EXPECT_FALSE(Main.Window->Closed);
    Main.Window->Click(Ctl::Command2);
    EXPECT_TRUE(Main.Window->Closed);
}

}  // namespace
}  // namespace corvatel
