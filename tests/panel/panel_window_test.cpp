// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control panel in the real main window, driven the way a user drives it: slider moves,
// clicks, keys and drags. Expected readouts come from the station figures and from the
// physics of the moon path, the antennas and the receiver.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/widget_fixture.h"

namespace {

using corvatel::CheckBoxIndicatorCentre;
using corvatel::ControlsOf;
using corvatel::ControlText;
using corvatel::ExpectBoxColours;
using corvatel::ExpectWarningStyle;
using corvatel::MemberName;
using corvatel::QtWindow;
using corvatel::RunningCalculator;
using corvatel::SendDragMove;
using corvatel::StartStation;
using corvatel::ThumbRect;
using corvatel::UiTest;
using corvatel::WidgetName;

// The top slider position, so a slider has 32768 positions from 0 up. ValueAt and PositionOf both
// divide or multiply by it, and the tests pass it directly to reach a slider's upper end.
constexpr int kSliderMax = 32767;
// Control-name indexes and level arrays count bands from 0, while the trace texts say "band 1" to
// "band 7", so "band 2" in a failure message is Text6(1), the 432 MHz band.
constexpr std::size_t kBands = 7;
constexpr std::array<double, kBands> kBandMhz = {144, 432, 1296, 2320, 5760, 10368, 24000};

// Physics and station figures.
constexpr double kPi = std::numbers::pi;
constexpr double kLightMMHz = 299.792458;  // wavelength in m times frequency in MHz
constexpr double kLightKmPerS = 299792.458;
// About 1736.6 km: the moon's radius as a fraction of the earth's equatorial radius, times that
// radius in km.
constexpr double kMoonRadiusKm = 0.272274 * 6378.14;
constexpr double kMoonReflection = 0.07;
constexpr double kFoot = 0.3048;               // m
constexpr double kReferenceTemp = 290;         // K, of noise figures
constexpr double kDishFactor = 2.53;           // sqrt(gain) = 2.53 * diameter / wavelength
constexpr double kApertureOfUnitGain = 88.42;  // half-aperture = 88.42 / sqrt(gain), degrees
// Compared with the half-aperture, not the full beam width. The moon's radius at 384400 km is
// 15.53 arc minutes, which is about 0.26 degrees.
constexpr double kMoonBeamLimit = 0.26;        // degrees: beams narrower than the moon's disc

// Slider scales: value = span * position / 32767 + offset.
struct Scale {
    double Span;
    double Offset;
};
// Runs from 348627.5 km at position 0 to 411522.3 km at the top, about 1.92 km for each position.
constexpr Scale kDistance{62894.80000000005, 348627.49830964};  // km
constexpr Scale kGain{45, 20};                                  // dBi
// Shares the slider HScroll2 with kGain. Position 7282, the default, reads as 30.0 dBi in gain
// mode and as 4.1 m in dish mode.
constexpr Scale kDiameter{14, 1};                               // m
constexpr Scale kPower{1200, 1};                                // W
constexpr Scale kNoiseTemp{400, 5};                             // K
constexpr Scale kLineLoss{3, 0};                                // dB

// Span is a double, so the product is taken in floating point before the division. With integer
// arithmetic most positions would collapse to the offset.
double ValueAt(const Scale& scale, int position) {
    return scale.Span * position / kSliderMax + scale.Offset;
}
// Inverse of ValueAt, rounded to the nearest position. The round trip is therefore not exact: 500
// W gives 13625.6, hence position 13626, which reads back as 500.01 W. Tests that need precise
// physics take ValueAt of the position and not the round figure.
int PositionOf(const Scale& scale, double value) {
    return static_cast<int>(std::lround(kSliderMax * (value - scale.Offset) / scale.Span));
}

// Slider positions of the default settings.
const int kDefaultDistancePos = PositionOf(kDistance, 384400);
// 32767 * 10 / 45 = 7281.6, so position 7282 and a real gain of 30.0006 dBi.
const int kDefaultGainPos = PositionOf(kGain, 30);
const int kDefaultPowerPos = PositionOf(kPower, 500);
const int kDefaultNoisePos = PositionOf(kNoiseTemp, 35);
const int kDefaultLossPos = PositionOf(kLineLoss, 0.1);

// Expects a power ratio. A caller that holds the square root of a gain has to square it first, as
// the dish mode test does with x * x.
double Db(double ratio) {
    return 10 * std::log10(ratio);
}
// Metres. 144 MHz gives 2.08 m and 24000 MHz gives 0.0125 m.
double Wavelength(std::size_t band) {
    return kLightMMHz / kBandMhz[band];
}
// Radar equation with the moon as the target, cross-section 0.07·pi·R², between isotropic
// antennas: the path's loss in dB.
double PathAttenuationDb(std::size_t band, double km) {
    // Everything below is in metres. At 384400 km and 144 MHz the result is 251.8 dB. Tripling the
    // frequency to 432 MHz divides the wavelength by three and adds 20 * log10(3) = 9.5 dB, which
    // gives 261.3 dB.
    const double lambda = Wavelength(band);
    const double d = km * 1000;
    const double r = kMoonRadiusKm * 1000;
    const double crossSection = kMoonReflection * kPi * r * r;
    return Db(std::pow(4 * kPi, 3) * std::pow(d, 4) / (lambda * lambda * crossSection));
}
// The angle under which the radius, not the diameter, is seen: 1736.6 / 384400 is 0.00452 radians,
// or 15.53 arc minutes.
double MoonRadiusArcMinutes(double km) {
    return std::asin(kMoonRadiusKm / km) * 180 / kPi * 60;
}
// Noise added by a lossy line at the reference temperature. No loss gives 0 K, 0.1 dB gives 290 *
// (1 - 0.977) = 6.6 K, and 3 dB gives 144.7 K.
double LineNoiseTemp(double lossDb) {
    return kReferenceTemp * (1 - std::pow(10, -lossDb / 10));
}
// Dish mode: sqrt of the gain of a dish of `metres` on `band`.
double DishX(std::size_t band, double metres) {
    return kDishFactor * metres / Wavelength(band);
}

// QString::number formats in the C locale, so the decimal separator is a point whatever the
// system's language, as the expected texts require.
std::string Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals).toStdString();
}

// Gain mode, a band shown as a dish of `dbi`: "8.7 m (28.5 ft) Dish".
std::string DishStyleText(std::size_t band, double dbi) {
    // DishX solved for the diameter, with 10^(dbi / 20) as the square root of the gain. For 30 dBi
    // at 432 MHz: 0.694 m * 31.6 / 2.53 = 8.67 m. Feet are taken from this unrounded length, not
    // from the tenth of a metre that is shown.
    const double metres = Wavelength(band) * std::pow(10, dbi / 20) / kDishFactor;
    return Fixed(metres, 1) + " m (" + Fixed(metres / kFoot, 1) + " ft) Dish";
}
// Gain mode readout of the antenna: "G = 30.0 dBi    Ap = 2 x 2.80°".
std::string GainText(double dbi) {
    // Dividing by 20 gives the square root of the gain directly: 30 dBi is 31.6, and 88.42 / 31.6
    // = 2.80 degrees.
    return "G = " + Fixed(dbi, 1) + " dBi    Ap = 2 x " +
           Fixed(kApertureOfUnitGain / std::pow(10, dbi / 20), 2) + "\u00b0";
}

// ---- Reading the window -------------------------------------------------------------------

template <class T>
T* Find(const QWidget* form, const std::string& name) {
    // The search goes through all descendants and also filters by type, so a control of the right
    // name but another class counts as absent too.
    T* widget = form->findChild<T*>(QString::fromStdString(name));
    if (widget == nullptr) {
        // GoogleTest reports an exception as a failure of the running test, so a wrong name ends
        // the test with a readable message and callers never have to check for null.
        throw std::runtime_error("no control " + name);
    }
    return widget;
}

// Fonts, alignment and colours of labels and readout boxes; empty for other controls.
std::string StyleOf(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    // The two edit classes are unrelated to QLabel and take their colours from other palette
    // roles: Base and Text where a label has Window and WindowText.
    const bool isBox = qobject_cast<const QTextEdit*>(widget) != nullptr ||
                       qobject_cast<const QLineEdit*>(widget) != nullptr;
    if (label == nullptr && !isBox) {
        return {};
    }
    // The Active group is read whatever the widget's present state. Two snapshots then don't
    // differ just because the window lost activation or a control was disabled; the enabled state
    // is recorded separately.
    const QPalette& palette = widget->palette();
    const QColor back =
        palette.color(QPalette::Active, label != nullptr ? QPalette::Window : QPalette::Base);
    const QColor fore =
        palette.color(QPalette::Active, label != nullptr ? QPalette::WindowText : QPalette::Text);
    std::string style = back.name().toStdString() + " on " + fore.name().toStdString();
    style += widget->font().bold() ? " bold" : " regular";
    if (label != nullptr) {
        // Alignment is recorded for labels alone, so a change of alignment in a readout box would
        // not show up in a comparison.
        style += " align " + std::to_string(label->alignment().toInt());
    }
    return style;
}

// What is compared of one control. Keyboard focus is not part of it, so tests check that on its
// own through Station::Focus.
struct ControlState {
    std::string Text;
    bool Enabled = true;
    int Value = -1;  // slider position, check-box state; -1 for other controls
    std::string Style;
};
using Snapshot = std::map<std::string, ControlState>;

// Every control of the window, by its name.
Snapshot TakeSnapshot(const QWidget* form) {
    Snapshot snapshot;
    for (const auto& [name, widget] : ControlsOf(form)) {
        // The -1 stays for every control that is neither a scroll bar nor a check box, so those
        // compare equal in Value.
        ControlState state{ControlText(widget), widget->isEnabled(), -1, StyleOf(widget)};
        if (auto* slider = qobject_cast<const QScrollBar*>(widget)) {
            state.Value = slider->value();
        } else if (auto* check = qobject_cast<const QCheckBox*>(widget)) {
            state.Value = check->isChecked() ? 1 : 0;
        }
        snapshot[name] = state;
    }
    return snapshot;
}

enum class Compare { Texts, TextsAndStyles };

// Texts, enabled states, positions and check states (and styles) of every control but the
// excepted ones.
void ExpectSame(const Snapshot& expected, const Snapshot& actual, Compare compare,
                const std::vector<std::string>& except = {}) {
    // A fatal assertion in a helper leaves only the helper, and the calling test goes on. With
    // equal sizes and every expected name found, the two windows have the same set of controls, so
    // an extra control can't slip through.
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [name, want] : expected) {
        // An excepted control is skipped entirely: its enabled state, position and style are
        // ignored along with its text. The list should therefore name only controls the action is
        // meant to change.
        if (std::find(except.begin(), except.end(), name) != except.end()) {
            continue;
        }
        SCOPED_TRACE(name);
        const auto found = actual.find(name);
        ASSERT_NE(found, actual.end());
        const ControlState& got = found->second;
        EXPECT_EQ(got.Text, want.Text);
        EXPECT_EQ(got.Enabled, want.Enabled);
        EXPECT_EQ(got.Value, want.Value);
        if (compare == Compare::TextsAndStyles) {
            EXPECT_EQ(got.Style, want.Style);
        }
    }
}

// ---- Echo levels --------------------------------------------------------------------------

using Levels = std::array<double, kBands>;

// A readout shows (S + N) / N in dB; scaling the echo power S by `factor` moves a level L to
// 10·log10(1 + (10^(L/10) - 1)·factor).
double ScaledLevel(double level, double factor) {
    // A level of 0.0 dB lowered by half a rounding step would give a ratio just below 1 and thus a
    // negative signal; the clamp makes it no signal. Example: 12.2 dB is a ratio of 16.6, so S/N
    // is 15.6; with a factor of 0.2 it becomes 3.12, and the level 6.1 dB.
    const double signalToNoise = std::max(0.0, std::pow(10, level / 10) - 1);
    return Db(1 + signalToNoise * factor);
}

// Each level as the earlier one with the echo power scaled by its band's factor, within
// the readouts' rounding to one decimal.
void ExpectEchoScaled(const Levels& before, const Levels& after, const Levels& factor) {
    for (std::size_t b = 0; b < kBands; ++b) {
        SCOPED_TRACE("band " + std::to_string(b + 1));
        // The earlier readout may be off by 0.05 dB either way, so both ends of that interval are
        // scaled, then widened by 0.05 dB for the rounding of the new readout. Scaling rises with
        // the level, so the two ends bound everything between. The 1e-9 absorbs floating-point
        // error at the exact edges.
        const double low = ScaledLevel(before[b] - 0.05, factor[b]) - 0.05;
        const double high = ScaledLevel(before[b] + 0.05, factor[b]) + 0.05;
        EXPECT_GE(after[b], low - 1e-9);
        EXPECT_LE(after[b], high + 1e-9);
    }
}

// For settings that change the echo power, or the noise under it, by the same factor on all bands.
// Dish mode needs a separate factor for each band and fills its own array.
Levels Uniform(double factor) {
    Levels levels;
    levels.fill(factor);
    return levels;
}

// ---- Driving the window -------------------------------------------------------------------

// A mouse click where a user would click: a check box on its indicator, others in the middle.
void ClickOn(QWidget* widget) {
    QPoint at = widget->rect().center();
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        // A QCheckBox reacts to a click only in its active area, which need not reach the middle
        // of a wide widget, so clicking the centre could do nothing.
        at = CheckBoxIndicatorCentre(check);
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Picks an item of the bandwidth list with the arrow keys, as a user in the field does.
void ChooseWithArrowKeys(QComboBox* combo, const QString& item) {
    // The items begin with a space, as in " 2500 Hz", and the match is exact, so the caller must
    // pass that space.
    const int target = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(target, 0) << item.toStdString();
    // Gives the list the keyboard focus. lineEdit() is null for a combo box that isn't editable,
    // so this helper works for editable ones only.
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    // Each key press moves one item, so going from " 500 Hz" to " 2500 Hz" passes through " 1500
    // Hz" and chooses it on the way. The step limit ends the loop if the keys have no effect; the
    // assertion below then reports it.
    for (int step = 0; step < combo->count() && combo->currentIndex() != target; ++step) {
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(combo->currentIndex(), target);
}

// A running panel and its window, shown and active.
struct Station : RunningCalculator {
    template <class T = QWidget>
    T* Get(const std::string& name) const {
        return Find<T>(Form(), name);
    }
    std::string Text(const std::string& name) const { return ControlText(Get(name)); }
    void Move(const std::string& slider, int position) const {
        // setValue emits a change signal only when the position really changes. To force a
        // computation a test has to move a slider away and back, since setting the current
        // position again does nothing. It also doesn't focus the slider, unlike a click.
        Get<QScrollBar>(slider)->setValue(position);
    }
    Levels EchoLevels() const {
        Levels levels{};
        for (std::size_t b = 0; b < kBands; ++b) {
            // std::stod skips the leading space of readouts such as " 9.1" and throws on text that
            // isn't a number, which fails the test.
            levels[b] = std::stod(Text(MemberName("Text6", b)));
        }
        return levels;
    }
    std::string Focus() const { return WidgetName(QApplication::focusWidget()); }
};

// GoogleTest builds a new fixture for each test, so every test starts with its own freshly started
// window. The two baselines are taken before any input and must stay unmodified, because tests
// compare against them after undoing their changes.
class PanelTest : public UiTest {
  protected:
    void SetUp() override {
        Main = {StartStation()};
        StartUp = TakeSnapshot(Main.Form());
        StartUpLevels = Main.EchoLevels();
    }

    Station Main;
    Snapshot StartUp;
    Levels StartUpLevels{};
};

// ---- Start-up -----------------------------------------------------------------------------

TEST_F(PanelTest, StartUpShowsTheDefaultStation) {
    // The gain of the actual slider position, 30.0006 dBi, so that the dish sizes are computed
    // from the same figure as the window's.
    const double gain = ValueAt(kGain, kDefaultGainPos);
    struct Case {
        std::string Control;
        std::string Text;
    };
    // Several of these can be checked by hand: 2 * 384400 / 299792 = 2.56 s for the echo, 10 *
    // log10(1 + 35 / 290) = 0.49 dB for the noise figure, and 6.6 K for 0.1 dB of receiving line
    // loss.
    std::vector<Case> cases = {
        {"Combo1", " 500 Hz"},
        {"Text2", "Dist. = 384400 km   Moon rd = 15.53 '   Echo Del. = 2.56 s"},
        {"Text3", "G = 30.0 dBi    Ap = 2 x 2.80\u00b0"},
        {"Text4", "500 W"},
        {"Text5", "NF = 0.49 dB   Tr =  35.0 \u00b0K"},
        {"Text7", "0.10 dB"},
        {"Text8", "Loss = 0.10 dB   Ti = 6.6 \u00b0K"},
        {"Text9(0)", "32x 5.5 m (17.9 ft) Y. Arr."},
    };
    const char* bandNames[kBands] = {"144 MHz",  "432 MHz",   "1296 MHz", "2320 MHz",
                                     "5760 MHz", "10368 MHz", "24000 MHz"};
    const char* levels[kBands] = {" 12.2", " 9.1", " 3.6", " 1.5", " 0.3", " 0.1", " 0.0"};
    const char* verdicts[kBands] = {"OK",          "OK",          "OK",         "Unrealistic (2)",
                                    "Unpractical", "Unpractical", "Unpractical"};
    for (std::size_t b = 0; b < kBands; ++b) {
        cases.push_back({MemberName("Label1", b), bandNames[b]});
        cases.push_back({MemberName("Label6", b), std::string(bandNames[b]) + " :"});
        cases.push_back({MemberName("Text6", b), levels[b]});
        cases.push_back({MemberName("Label7", b), verdicts[b]});
        // Band 0 is excluded because 144 MHz shows a Yagi stack at start-up, already listed above;
        // the other bands show a dish.
        if (b > 0) {
            cases.push_back({MemberName("Text9", b), DishStyleText(b, gain)});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control);
        EXPECT_EQ(Main.Text(c.Control), c.Text);
    }

    // Path attenuation, two decimals, by the radar equation at the slider's distance.
    const double km = ValueAt(kDistance, kDefaultDistancePos);
    // Fixed whole-dB figures beside the formula, so that an error made both in the window and in
    // PathAttenuationDb would still be noticed.
    const long roundedDb[kBands] = {252, 261, 271, 276, 284, 289, 296};
    for (std::size_t b = 0; b < kBands; ++b) {
        SCOPED_TRACE(MemberName("Text1", b));
        const std::string text = Main.Text(MemberName("Text1", b));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$"))
                        .match(QString::fromStdString(text))
                        .hasMatch())
            << text;
        EXPECT_EQ(std::lround(std::stod(text)), roundedDb[b]);
        // Rounding to two decimals accounts for 0.005 dB; the remaining 0.0001 covers
        // floating-point error.
        EXPECT_NEAR(std::stod(text), PathAttenuationDb(b, km), 0.0051);
    }

    const auto* combo = Main.Get<QComboBox>("Combo1");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) {
        items << combo->itemText(i);
    }
    // The order matters as well as the texts, because ChooseWithArrowKeys decides between Up and
    // Down by index.
    EXPECT_EQ(items.join('|').toStdString(), " 250 Hz| 500 Hz| 1500 Hz| 2500 Hz");

    EXPECT_FALSE(Main.Get<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(Main.Get<QCheckBox>("Check2")->isChecked());
    EXPECT_TRUE(Main.Get("Check1")->isEnabled());
    ExpectWarningStyle(Main.Get<QLabel>("Label8"), false);
    EXPECT_EQ(Main.Focus(), "HScroll2");
}

TEST_F(PanelTest, StartUpLeavesNoPlaceholderOrInvalidNumber) {
    ASSERT_EQ(StartUp.size(), 79u);  // every control of the window is in the snapshot
    // Finds "nan" or "inf" in any case, with an optional minus sign, only when no letter touches
    // it. "-inf dB" matches, while a word such as "info" does not.
    static const QRegularExpression kInvalidNumber(
        QStringLiteral("(^|[^a-z])-?(nan|inf)([^a-z]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const auto& [name, state] : StartUp) {
        SCOPED_TRACE(name);
        // Cuts the index off an array element, so "Text6(3)" becomes "Text6". A name without a
        // bracket is kept whole, since substr accepts npos as the length.
        const std::string control = name.substr(0, name.find('('));
        // A control whose text contains its own name still shows design-time text instead of a
        // value.
        EXPECT_EQ(state.Text.find(control), std::string::npos) << state.Text;
        EXPECT_FALSE(kInvalidNumber.match(QString::fromStdString(state.Text)).hasMatch())
            << state.Text;
        if (control == "Label7") {
            EXPECT_EQ(state.Text.find("Verdict"), std::string::npos);
        }
    }
}

// ---- Station sliders ----------------------------------------------------------------------

TEST_F(PanelTest, StationSlidersShowTheirEnds) {
    // Sliders are left at the last end tested. That is harmless here, as each readout checked
    // belongs to the slider just moved.
    struct Case {
        const char* Slider;
        int Position;
        const char* Readout;
        std::string Text;
    } cases[] = {
        {"HScroll3", 0, "Text4", "1 W"},
        {"HScroll3", kSliderMax, "Text4", "1201 W"},
        {"HScroll4", 0, "Text5", "NF = 0.07 dB   Tr =  5.0 \u00b0K"},
        {"HScroll4", kSliderMax, "Text5", "NF = 3.80 dB   Tr =  405.0 \u00b0K"},
        {"HScroll5", kSliderMax, "Text8",
         "Loss = 3.00 dB   Ti = " + Fixed(LineNoiseTemp(3), 1) + " \u00b0K"},
        {"HScroll5", 0, "Text8", "Loss = 0.00 dB   Ti = 0.0 \u00b0K"},
        {"HScroll6", 0, "Text7", "0.00 dB"},
        {"HScroll6", kSliderMax, "Text7", "3.00 dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Slider) + " at " + std::to_string(c.Position));
        Main.Move(c.Slider, c.Position);
        EXPECT_EQ(Main.Text(c.Readout), c.Text);
    }
}

TEST_F(PanelTest, DistanceSliderShowsItsEnds) {
    // Anchored at both ends, so extra text or a different number of decimals fails the match. The
    // three groups are distance, moon radius and echo delay.
    const QRegularExpression pattern(QStringLiteral(
        "^Dist\\. = (\\d+) km   Moon rd = (\\d+\\.\\d\\d) '   Echo Del\\. = (\\d+\\.\\d\\d) s$"));
    struct Case {
        int Position;
        double RadiusNear;  // arc minutes
        const char* Delay;
        long Attenuation144;  // dB, rounded
        long Attenuation24000;
    } cases[] = {{0, 17.1, "2.33", 250, 295}, {kSliderMax, 14.5, "2.75", 253, 297}};
    for (const Case& c : cases) {
        SCOPED_TRACE("HScroll1 at " + std::to_string(c.Position));
        Main.Move("HScroll1", c.Position);
        const double km = ValueAt(kDistance, c.Position);
        const std::string text = Main.Text("Text2");
        const QRegularExpressionMatch match = pattern.match(QString::fromStdString(text));
        // Fatal, because the captured groups below would be empty without a match.
        ASSERT_TRUE(match.hasMatch()) << text;
        EXPECT_EQ(match.captured(1).toStdString(), Fixed(km, 0));
        EXPECT_EQ(match.captured(2).toStdString(), Fixed(MoonRadiusArcMinutes(km), 2));
        EXPECT_NEAR(match.captured(2).toDouble(), c.RadiusNear, 0.05);
        // The delay is compared with a fixed text and with the formula, so a wrong constant in
        // this test can't agree with a wrong one in the window unnoticed.
        EXPECT_EQ(match.captured(3).toStdString(), c.Delay);
        EXPECT_EQ(match.captured(3).toStdString(), Fixed(2 * km / kLightKmPerS, 2));

        for (std::size_t b = 0; b < kBands; ++b) {
            SCOPED_TRACE(MemberName("Text1", b));
            EXPECT_NEAR(std::stod(Main.Text(MemberName("Text1", b))), PathAttenuationDb(b, km),
                        0.0051);
        }
        EXPECT_EQ(std::lround(std::stod(Main.Text("Text1(0)"))), c.Attenuation144);
        EXPECT_EQ(std::lround(std::stod(Main.Text("Text1(6)"))), c.Attenuation24000);
    }
}

// Every setting that only scales the echo power moves each level by physics; the others
// move every level the expected way, the strong 144 MHz echo strictly.
TEST_F(PanelTest, EchoLevelsFollowEachSlider) {
    const double power = ValueAt(kPower, kDefaultPowerPos);
    const double gain = ValueAt(kGain, kDefaultGainPos);
    const double txLoss = ValueAt(kLineLoss, kDefaultLossPos);
    const double km = ValueAt(kDistance, kDefaultDistancePos);
    // The same antenna sends and receives, so a change in gain counts twice: 10 dB more gain is 20
    // dB more echo, a factor of 100.
    const auto gainFactor = [gain](double dbi) { return std::pow(10, 2 * (dbi - gain) / 10); };
    // The signal spreads with the square of the distance on the way out and again on the way back.
    // The nearest moon gives (384400 / 348627)^4 = 1.48, the farthest 0.76.
    const auto distanceFactor = [km](int position) {
        return std::pow(km / ValueAt(kDistance, position), 4);
    };
    struct Case {
        const char* Name;
        const char* Slider;
        int Position;
        int DefaultPosition;
        int Direction;  // +1 higher, -1 lower
        double Factor;  // of the echo power; 0 where the noise changes too
    } cases[] = {
        {"MorePower", "HScroll3", kSliderMax, kDefaultPowerPos, +1,
         ValueAt(kPower, kSliderMax) / power},
        {"LessPower", "HScroll3", 0, kDefaultPowerPos, -1, ValueAt(kPower, 0) / power},
        {"MoreTransmittingLoss", "HScroll6", kSliderMax, kDefaultLossPos, -1,
         std::pow(10, -(3 - txLoss) / 10)},
        {"NearestMoon", "HScroll1", 0, kDefaultDistancePos, +1, distanceFactor(0)},
        {"FarthestMoon", "HScroll1", kSliderMax, kDefaultDistancePos, -1,
         distanceFactor(kSliderMax)},
        {"LeastGain", "HScroll2", 0, kDefaultGainPos, -1, gainFactor(20)},
        {"MoreGain", "HScroll2", PositionOf(kGain, 40), kDefaultGainPos, +1,
         gainFactor(ValueAt(kGain, PositionOf(kGain, 40)))},
        {"MoreReceivingLoss", "HScroll5", kSliderMax, kDefaultLossPos, -1, 0},
        {"NoisierReceiver", "HScroll4", kSliderMax, kDefaultNoisePos, -1, 0},
        {"QuieterReceiver", "HScroll4", 0, kDefaultNoisePos, +1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Main.Move(c.Slider, c.Position);
        const Levels now = Main.EchoLevels();
        for (std::size_t b = 0; b < kBands; ++b) {
            SCOPED_TRACE("band " + std::to_string(b + 1));
            if (c.Direction > 0) {
                // Equality is allowed because a weak band can stay at the same rounded tenth; at
                // 24000 MHz the level starts at 0.0.
                EXPECT_GE(now[b], StartUpLevels[b]);
            } else {
                EXPECT_LE(now[b], StartUpLevels[b]);
            }
        }
        // Multiplying by the direction turns an expected fall into a positive number, so one
        // strict comparison serves both directions.
        EXPECT_GT(c.Direction * (now[0] - StartUpLevels[0]), 0.0);
        if (c.Factor > 0) {
            ExpectEchoScaled(StartUpLevels, now, Uniform(c.Factor));
        }
        // Each case must start from the defaults, as its factor is relative to StartUpLevels. The
        // exact comparison works because both sides are parsed from texts rounded alike, and it
        // shows that nothing lingers from the move.
        Main.Move(c.Slider, c.DefaultPosition);
        EXPECT_EQ(Main.EchoLevels(), StartUpLevels);
    }
}

// ---- Antenna gain and styles --------------------------------------------------------------

// "32x 5.5 m (17.9 ft) Y. Arr.": the count, and the boom in metres near `metres`, with feet
// that are the same length.
void ExpectYagiStack(const std::string& text, int count, double metres, double tolerance) {
    static const QRegularExpression kYagi(
        QStringLiteral("^(\\d+)x (\\d+\\.\\d) m \\((\\d+\\.\\d) ft\\) Y\\. Arr\\.$"));
    SCOPED_TRACE(text);
    const QRegularExpressionMatch match = kYagi.match(QString::fromStdString(text));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1).toInt(), count);
    const double m = match.captured(2).toDouble();
    EXPECT_NEAR(m, metres, tolerance);
    // Both rounded to a tenth from the same length.
    EXPECT_NEAR(match.captured(3).toDouble(), m / kFoot, 0.05 / kFoot + 0.05 + 1e-9);
}

TEST_F(PanelTest, GainSliderSizesEveryAntenna) {
    auto* check1 = Main.Get<QCheckBox>("Check1");
    auto* label8 = Main.Get<QLabel>("Label8");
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
        Main.Move("HScroll2", position);
        const double dbi = ValueAt(kGain, position);
        EXPECT_EQ(Main.Text("Text3"), GainText(dbi));
        // Checks the nominal gain as well. A slider step is only 0.0014 dB, so the nearest
        // position still shows the round figure.
        EXPECT_TRUE(Main.Text("Text3").starts_with("G = " + Fixed(c.Dbi, 1) + " dBi    Ap = 2 x "));
        ExpectWarningStyle(label8, c.Warning);
        for (std::size_t b = 1; b < kBands; ++b) {
            SCOPED_TRACE(MemberName("Text9", b));
            EXPECT_EQ(Main.Text(MemberName("Text9", b)), DishStyleText(b, dbi));
        }
        if (c.At144.Count > 0) {
            ExpectYagiStack(Main.Text("Text9(0)"), c.At144.Count, c.At144.Metres,
                            c.At144.Tolerance);
        }

        // Switches 432 MHz to the Yagi form and, with the second click below, back to a dish. The
        // pair must stay balanced, or the next gain would start with the option on and its dish
        // check for band 1 would fail.
        check1->click();
        if (c.At432.Count > 0) {
            ExpectYagiStack(Main.Text("Text9(1)"), c.At432.Count, c.At432.Metres,
                            c.At432.Tolerance);
        }
        check1->click();
        EXPECT_EQ(Main.Text("Text9(1)"), DishStyleText(1, dbi));
    }
}

TEST_F(PanelTest, YagiOptionShowsAStackAt432AndGivesTheFocusBack) {
    auto* check1 = Main.Get<QCheckBox>("Check1");
    const Snapshot before = TakeSnapshot(Main.Form());

    ClickOn(Main.Get("Text4"));  // the focus is elsewhere
    // Without this the later focus checks could pass although the option did nothing, because
    // HScroll2 has the focus from start-up.
    ASSERT_EQ(Main.Focus(), "Text4");
    ClickOn(check1);
    EXPECT_TRUE(check1->isChecked());
    EXPECT_EQ(Main.Text("Text9(1)"), "16x 4.3 m (14.2 ft) Y. Arr.");
    EXPECT_EQ(Main.Focus(), "HScroll2");
    // The Yagi option may change only how the 432 MHz antenna is described; echo levels and all
    // other readouts must stay as they were.
    ExpectSame(before, TakeSnapshot(Main.Form()), Compare::TextsAndStyles, {"Text9(1)", "Check1"});

    ClickOn(Main.Get("Text4"));
    ClickOn(check1);
    EXPECT_FALSE(check1->isChecked());
    EXPECT_EQ(Main.Text("Text9(1)"), "8.7 m (28.5 ft) Dish");
    EXPECT_EQ(Main.Focus(), "HScroll2");
    ExpectSame(before, TakeSnapshot(Main.Form()), Compare::TextsAndStyles);
}

// ---- Dish mode ----------------------------------------------------------------------------

TEST_F(PanelTest, DishModeShowsEachBandsGainAndAperture) {
    auto* check1 = Main.Get<QCheckBox>("Check1");
    auto* check2 = Main.Get<QCheckBox>("Check2");
    auto* label8 = Main.Get<QLabel>("Label8");

    ClickOn(Main.Get("Text4"));
    ClickOn(check2);
    ASSERT_TRUE(check2->isChecked());
    EXPECT_EQ(Main.Focus(), "HScroll2");

    // The swap keeps the slider where it is: position 7282 now means 1 + 14 * 7282 / 32767 = 4.11
    // m.
    EXPECT_EQ(Main.Text("Text3"), "Diam = 4.1 m   (13.5 ft)");
    // Each band's gain and half-aperture for the dish at `position`, white on black where the
    // beam is narrower than the moon; the echo power grows with the gain squared, as the
    // dish both sends and receives.
    const double gain = ValueAt(kGain, kDefaultGainPos);
    // Reads the window as it stands, so the slider must already be at the given position. It
    // returns which bands have a beam narrower than the moon, letting the caller compare the
    // pattern with a fixed one.
    const auto expectDish = [&](int position) {
        const double metres = ValueAt(kDiameter, position);
        SCOPED_TRACE(Fixed(metres, 3) + " m");
        EXPECT_EQ(Main.Text("Text3"),
                  "Diam = " + Fixed(metres, 1) + " m   (" + Fixed(metres / kFoot, 1) + " ft)");
        Levels factor{};
        std::array<bool, kBands> warnings{};
        for (std::size_t b = 0; b < kBands; ++b) {
            SCOPED_TRACE(MemberName("Text9", b));
            // The square root of the gain, so x * x is the gain itself and the half-aperture
            // follows without another root.
            const double x = DishX(b, metres);
            const double halfAperture = kApertureOfUnitGain / x;
            warnings[b] = halfAperture < kMoonBeamLimit;
            EXPECT_EQ(
                Main.Text(MemberName("Text9", b)),
                "G= " + Fixed(Db(x * x), 1) + " dBi  A= 2 x " + Fixed(halfAperture, 2) + "\u00b0");
            ExpectBoxColours(Main.Get(MemberName("Text9", b)), warnings[b]);
            // The start-up levels were measured at about 30 dBi on every band, so the factor is
            // relative to that gain. At 1296 MHz a 4.11 m dish has a gain of about 2022 against
            // 1000, twice as much, which makes the echo about four times stronger.
            factor[b] = std::pow(x * x / std::pow(10, gain / 10), 2);
        }
        ExpectEchoScaled(StartUpLevels, Main.EchoLevels(), factor);
        ExpectWarningStyle(label8, true);
        return warnings;
    };
    // The half-aperture of the 4.11 m dish is 0.44 degrees at 5760 MHz and 0.25 degrees at 10368
    // MHz, so the limit of 0.26 falls between these two bands.
    EXPECT_EQ(expectDish(kDefaultGainPos),
              (std::array<bool, kBands>{false, false, false, false, false, true, true}));
    // At 6.5 m the 5760 MHz beam is just wider than the moon (0.28 degrees).
    for (const double metres : {6.5, 1.0, 15.0}) {
        Main.Move("HScroll2", PositionOf(kDiameter, metres));
        expectDish(PositionOf(kDiameter, metres));
    }
    // Checks the chosen diameter rather than the window: 6.5 m must stay close to the 0.26 limit
    // for the case above to be a near miss.
    EXPECT_LT(kApertureOfUnitGain / DishX(4, 6.5), 0.29);
    // Needed before leaving dish mode, since the position carries over to the gain scale and the
    // last comparison expects the start-up gain of 30 dBi.
    Main.Move("HScroll2", kDefaultGainPos);

    EXPECT_EQ(Main.Text("Frame1"),
              "Path Attenuation (dB), Echo Level (dB), Ant. Gain and 1/2 Pwr Ap.");
    EXPECT_EQ(Main.Text("Frame9"), "Ant. Gain and 1/2 Pwr Apert");
    EXPECT_EQ(Main.Text("Label2(0)"), "Antenna Diameter:  (Parabolic Dish only)");
    EXPECT_EQ(Main.Text("Check2"), "Swap Antenna Diameter (Dish only) to Antenna Gain");
    EXPECT_FALSE(Main.Get("Label9")->isEnabled());
    EXPECT_FALSE(Main.Get("Label11")->isEnabled());
    EXPECT_FALSE(check1->isEnabled());
    ExpectWarningStyle(label8, true);

    ClickOn(Main.Get("Text4"));
    ClickOn(check2);
    ASSERT_FALSE(check2->isChecked());
    EXPECT_EQ(Main.Focus(), "HScroll2");
    EXPECT_EQ(Main.Text("Frame1"), "Path Attenuation (dB), Echo Level (dB) and Antenna Style");
    EXPECT_EQ(Main.Text("Frame9"), "Antenna Style");
    EXPECT_EQ(Main.Text("Label2(0)"), "Antenna Gain and Half Power Aperture");
    EXPECT_EQ(Main.Text("Check2"), "Swap Antenna Gain to Antenna Diameter (Dish only)");
    EXPECT_TRUE(check1->isEnabled());
    EXPECT_FALSE(check1->isChecked());
    ExpectWarningStyle(label8, false);
    for (std::size_t b = 0; b < kBands; ++b) {
        ExpectBoxColours(Main.Get(MemberName("Text9", b)), false);
    }
    ExpectSame(StartUp, TakeSnapshot(Main.Form()), Compare::TextsAndStyles);
}

TEST_F(PanelTest, DishModeIgnoresTheYagiOption) {
    // A second, independent window that enters dish mode with the Yagi option untouched, as the
    // reference.
    Station plain{StartStation()};
    ClickOn(plain.Get("Check2"));

    ClickOn(Main.Get("Check1"));
    ASSERT_TRUE(Main.Get<QCheckBox>("Check1")->isChecked());
    ClickOn(Main.Get("Check2"));

    // No control is excepted, so the state of Check1 is compared too: entering dish mode has to
    // clear the option, not merely disable it.
    ExpectSame(TakeSnapshot(plain.Form()), TakeSnapshot(Main.Form()), Compare::TextsAndStyles);
}

// ---- Bandwidth and defaults ---------------------------------------------------------------

TEST_F(PanelTest, WiderBandwidthLowersTheEchoesAndDefaultsRestoreThem) {
    auto* combo = Main.Get<QComboBox>("Combo1");
    ChooseWithArrowKeys(combo, QStringLiteral(" 2500 Hz"));
    EXPECT_EQ(Main.Text("Combo1"), " 2500 Hz");

    const Levels wide = Main.EchoLevels();
    for (std::size_t b = 0; b < kBands; ++b) {
        SCOPED_TRACE("band " + std::to_string(b + 1));
        // A band already at 0.0 dB can't fall further, so it must stay there, while each visible
        // echo has to drop by at least one shown tenth.
        if (StartUpLevels[b] > 0) {
            EXPECT_LT(wide[b], StartUpLevels[b]);
        } else {
            EXPECT_EQ(wide[b], 0.0);
        }
    }
    // Five times the noise power.
    ExpectEchoScaled(StartUpLevels, wide, Uniform(500.0 / 2500.0));

    ClickOn(Main.Get("Command1"));
    EXPECT_EQ(Main.EchoLevels(), StartUpLevels);
    ExpectSame(StartUp, TakeSnapshot(Main.Form()), Compare::Texts);
    EXPECT_EQ(Main.Focus(), "HScroll2");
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
        // A new window for each case, so that a failed restore in one can't disturb the next.
        Station station{StartStation()};
        const Snapshot startUp = TakeSnapshot(station.Form());

        if (c.ChangeSettings) {
            // Must come before dish mode is entered, because Check1 is disabled there.
            ClickOn(station.Get("Check1"));
            station.Move("HScroll1", 20000);
            station.Move("HScroll2", 25000);
            station.Move("HScroll3", 3000);
            station.Move("HScroll4", 30000);
            station.Move("HScroll5", 15000);
            station.Move("HScroll6", 9000);
            ChooseWithArrowKeys(station.Get<QComboBox>("Combo1"), QStringLiteral(" 250 Hz"));
        }
        if (c.DishMode) {
            ClickOn(station.Get("Check2"));
        }
        // Takes the focus away from HScroll2, so that the focus check at the end shows the
        // button's effect.
        ClickOn(station.Get("Text4"));
        const Snapshot changed = TakeSnapshot(station.Form());
        // Makes sure that there is something to restore; otherwise the comparison after the button
        // click could pass without testing anything.
        for (const char* name : {"Text3", "Text6(0)", "Text9(0)"}) {
            EXPECT_NE(changed.at(name).Text, startUp.at(name).Text) << name;
        }
        if (c.ChangeSettings) {
            for (const char* name : {"Text2", "Text4", "Text5", "Text7", "Text8", "Combo1"}) {
                EXPECT_NE(changed.at(name).Text, startUp.at(name).Text) << name;
            }
        }

        ClickOn(station.Get("Command1"));
        ExpectSame(startUp, TakeSnapshot(station.Form()), Compare::TextsAndStyles);
        ExpectWarningStyle(station.Get<QLabel>("Label8"), false);
        for (std::size_t b = 0; b < kBands; ++b) {
            ExpectBoxColours(station.Get(MemberName("Text9", b)), false);
        }
        EXPECT_EQ(station.Focus(), "HScroll2");
    }
}

// ---- Mouse drags and typing ---------------------------------------------------------------

TEST_F(PanelTest, DraggingTheThumbUpdatesTheReadoutBeforeRelease) {
    auto* bar = Main.Get<QScrollBar>("HScroll3");
    // The press has to land on the thumb itself. Elsewhere on the bar it would page the slider and
    // not begin a drag.
    const QRect thumb = ThumbRect(bar);
    ASSERT_TRUE(thumb.isValid());
    QPoint at = thumb.center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    // Fatal, since the moves below mean nothing unless the drag has begun.
    ASSERT_TRUE(bar->isSliderDown());

    int last = bar->value();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        at += QPoint(15, 0);
        SendDragMove(bar, at);
        ASSERT_TRUE(bar->isSliderDown());
        EXPECT_GT(bar->value(), last);
        last = bar->value();
        // The expected text comes from the bar's own value, so the test doesn't depend on how many
        // positions 15 pixels cover.
        EXPECT_EQ(Main.Text("Text4"), Fixed(ValueAt(kPower, last), 0) + " W");
    }
    EXPECT_GT(std::stod(Main.Text("Text4")), 500.0);
    // The echo levels too must follow while the button is still held down.
    EXPECT_GT(Main.EchoLevels()[0], StartUpLevels[0]);

    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(bar->isSliderDown());
    EXPECT_EQ(Main.Text("Text4"), Fixed(ValueAt(kPower, bar->value()), 0) + " W");
}

TEST_F(PanelTest, TypedReadoutStaysUntilItsOwnSliderMoves) {
    struct Case {
        const char* Box;
        const char* Typed;
        const char* OtherSlider;
        int OtherDefault;
        const char* OwnSlider;
        int OwnDefault;
    } cases[] = {
        {"Text4", "750 W", "HScroll5", kDefaultLossPos, "HScroll3", kDefaultPowerPos},
        {"Text9(0)", "4 x 17 el.", "HScroll3", kDefaultPowerPos, "HScroll2", kDefaultGainPos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box);
        QWidget* box = Main.Get(c.Box);
        const Snapshot before = TakeSnapshot(Main.Form());
        ClickOn(box);
        // Selects the whole text, so the typed characters replace the readout instead of being
        // inserted into it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromUtf8(c.Typed));
        EXPECT_EQ(Main.Text(c.Box), c.Typed);
        ExpectSame(before, TakeSnapshot(Main.Form()), Compare::TextsAndStyles, {c.Box});

        // Moves another slider away and back to force new computations. The typed text must
        // survive both, and 3000 differs from every default position used here, so each move takes
        // effect.
        Main.Move(c.OtherSlider, 3000);
        Main.Move(c.OtherSlider, c.OtherDefault);
        EXPECT_EQ(Main.Text(c.Box), c.Typed);

        Main.Move(c.OwnSlider, 3000);
        // Moving the slider that belongs to the box overwrites the typed text, and returning it to
        // its default brings back the start-up readout.
        EXPECT_NE(Main.Text(c.Box), c.Typed);
        Main.Move(c.OwnSlider, c.OwnDefault);
        ExpectSame(StartUp, TakeSnapshot(Main.Form()), Compare::Texts);
    }
}

TEST_F(PanelTest, TypingABandwidthIsNotAChoice) {
    auto* combo = Main.Get<QComboBox>("Combo1");
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, QStringLiteral(" 2500 Hz"));
    // The typed text is an item of the list, so only the unchanged levels in the next comparison
    // can show that the bandwidth was not taken over.
    EXPECT_EQ(Main.Text("Combo1"), " 2500 Hz");
    ExpectSame(StartUp, TakeSnapshot(Main.Form()), Compare::TextsAndStyles, {"Combo1"});

    // Enter, then leaving the field, with a text that is an item of the list.
    QTest::keyClick(combo, Qt::Key_Return);
    ClickOn(Main.Get("Text4"));
    ASSERT_NE(Main.Focus(), "Combo1");
    EXPECT_EQ(Main.Text("Combo1"), " 2500 Hz");
    ExpectSame(StartUp, TakeSnapshot(Main.Form()), Compare::TextsAndStyles, {"Combo1"});

    // The next computation still uses the bandwidth chosen last.
    Main.Move("HScroll3", 0);
    Main.Move("HScroll3", kDefaultPowerPos);
    EXPECT_EQ(Main.EchoLevels(), StartUpLevels);
    EXPECT_EQ(Main.Text("Combo1"), " 2500 Hz");
    EXPECT_EQ(Main.Text("Text4"), "500 W");
}

// ---- Quit ---------------------------------------------------------------------------------

TEST_F(PanelTest, QuitClosesTheWindow) {
    ClickOn(Main.Get("Command2"));
    // The window is queried after the click, so the test relies on closing to hide the form
    // without deleting it.
    EXPECT_FALSE(Main.Form()->isVisible());
}

}  // namespace
