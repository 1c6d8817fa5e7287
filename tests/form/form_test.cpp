// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The form on its own, with no toolkit and no panel: the sliders' value texts on the scales the
// panel uses, and the accessible facts every binding reads (names, caption pairs, warning
// descriptions). Expected values are worked out from the scales' definitions: quantity =
// span × position / 32767 + offset.

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

#include "form/accessible.h"
#include "form/faces.h"
#include "form/layout.h"
#include "form/scale.h"
#include "panel/scales.h"
#include "tests/comma_locale.h"

namespace corvatel {
namespace {

struct ValueTextCase {
    const char* Test;
    const SliderScale& Scale;
    int Position;
    const char* Expected;
};

class ValueTexts : public testing::TestWithParam<ValueTextCase> {};

TEST_P(ValueTexts, ShowTheQuantityInItsUnit) {
    EXPECT_EQ(ValueText(GetParam().Scale, GetParam().Position), GetParam().Expected);
}

// The ends of every scale, the defaults' positions, and one step of 20 positions from an end.
const ValueTextCase kValueTextCases[] = {
    {"DistanceLeftEnd", kDistanceScale, 0, "348627 km"},       // 348627.498
    {"DistanceRightEnd", kDistanceScale, 32767, "411522 km"},  // 411522.298
    {"DistanceDefault", kDistanceScale, 18637, "384400 km"},   // 384400.391
    {"GainLeftEnd", kGainScale, 0, "20 dBi"},                  // 20 exactly
    {"GainOneStep", kGainScale, 20, "20.03 dBi"},              // 20.0275
    {"GainRightEnd", kGainScale, 32767, "65 dBi"},             // 65 exactly
    {"DiameterOneStep", kDiameterScale, 20, "1.009 m"},        // 1.00855
    {"DiameterRightEnd", kDiameterScale, 32767, "15 m"},       // 15 exactly
    {"PowerDefault", kPowerScale, 13626, "500 W"},             // 500.014
    {"PowerOneStepMore", kPowerScale, 13646, "500.7 W"},       // 500.747
    {"NoiseDefault", kNoiseTempScale, 2458, "35 K"},           // 35.006
    {"RxLossDefault", kRxLossScale, 1092, "0.1 dB"},           // 0.09998
    {"TxLossOneStep", kTxLossScale, 20, "0.002 dB"},           // 0.00183
    {"TxLossLeftEnd", kTxLossScale, 0, "0 dB"},
};

INSTANTIATE_TEST_SUITE_P(Scales, ValueTexts, testing::ValuesIn(kValueTextCases),
                         [](const testing::TestParamInfo<ValueTextCase>& param) {
                             return std::string(param.param.Test);
                         });

const SliderScale* const kScales[] = {&kDistanceScale, &kGainScale,      &kDiameterScale,
                                      &kPowerScale,    &kNoiseTempScale, &kRxLossScale,
                                      &kTxLossScale};

// A screen reader that says the same value after an arrow key hides the step from its user.
TEST(ValueText, EveryStepOfTwentyPositionsReadsDifferently) {
    for (const SliderScale* scale : kScales) {
        for (int position = 0; position + kSliderSmallChange <= kSliderMax; ++position) {
            ASSERT_NE(ValueText(*scale, position), ValueText(*scale, position + kSliderSmallChange))
                << SliderName(*scale) << " at " << position;
        }
    }
}

TEST(ValueText, IgnoresTheLocalesDecimalComma) {
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before != nullptr ? before : "C";
    if (std::setlocale(LC_NUMERIC, kCommaLocale) == nullptr) {
        GTEST_FAIL() << kCommaLocale << " is missing: the corvatel_locales fixture makes it";
    }
    const std::string text = ValueText(kPowerScale, 13646);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "500.7 W");
}

TEST(PositionOf, FindsEveryPositionFromItsValueAndStaysOnTheScale) {
    for (const SliderScale* scale : kScales) {
        for (int position = 0; position <= kSliderMax; ++position) {
            ASSERT_EQ(PositionOf(*scale, ValueAt(*scale, position)), position)
                << SliderName(*scale);
        }
        EXPECT_EQ(PositionOf(*scale, scale->Offset - scale->Span), 0);
        EXPECT_EQ(PositionOf(*scale, scale->Offset + 2 * scale->Span), kSliderMax);
    }
}

TEST(SliderName, GivesTheUnitAfterTheQuantity) {
    EXPECT_EQ(SliderName(kPowerScale), "Transmitter RF power, W");
    EXPECT_EQ(SliderName(kDistanceScale), "Earth\u2013Moon distance, km");
}

// Every pair relates a label to another control that the layout builds.
TEST(Captions, RelateLabelsOfTheLayoutToItsControls) {
    std::set<std::pair<Ctl, int>> built;
    for (const LayoutEntry& entry : kLayout) {
        built.insert({entry.Name, entry.Index});
    }
    std::set<std::pair<Ctl, int>> captioned;
    for (const CaptionPair& pair : kCaptions) {
        ASSERT_TRUE(built.count({pair.Label.Name, pair.Label.Index}))
            << NameOf(pair.Label.Name) << " " << pair.Label.Index;
        ASSERT_TRUE(built.count({pair.Target.Name, pair.Target.Index}))
            << NameOf(pair.Target.Name) << " " << pair.Target.Index;
        EXPECT_EQ(EntryOf(pair.Label).Type, Kind::Label) << NameOf(pair.Label.Name);
        EXPECT_FALSE(pair.Label == pair.Target) << NameOf(pair.Label.Name);
        captioned.insert({pair.Target.Name, pair.Target.Index});
    }
    // Every readout, slider and the combo box is captioned, or names itself by its role.
    for (const LayoutEntry& entry : kLayout) {
        EXPECT_TRUE(NamedByCaption(entry) || entry.Purpose[0] != '\0') << NameOf(entry.Name);
    }
    EXPECT_TRUE(captioned.count({Ctl::Check1, -1})) << "the bare Yagi box needs its caption";
}

TEST(NamedByCaption, TellsCaptionedControlsFromTheRest) {
    struct Case {
        ControlKey Control;
        bool Named;
    } const cases[] = {
        {{Ctl::Label3}, true},    {{Ctl::Frame1}, true},   {{Ctl::Frame7}, false},  // no caption
        {{Ctl::Check2}, true},    {{Ctl::Command2}, true}, {{Ctl::HScroll1}, false},
        {{Ctl::Text6, 0}, false}, {{Ctl::Combo1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamedByCaption(EntryOf(c.Control)), c.Named) << NameOf(c.Control.Name);
    }
}

TEST(WarningDescription, DescribesOnlyTheControlsTheWarningStyleIsUsedOn) {
    constexpr bool kGain = false;
    EXPECT_EQ(WarningDescription({Ctl::Label8}, false, kGain),
              std::string(EntryOf({Ctl::Label8}).Purpose));
    EXPECT_NE(WarningDescription({Ctl::Label8}, true, kGain),
              WarningDescription({Ctl::Label8}, false, kGain));
    EXPECT_EQ(WarningDescription({Ctl::Text9, 3}, false, kGain), std::string());
    EXPECT_NE(WarningDescription({Ctl::Text9, 3}, true, kGain), std::string());
    EXPECT_FALSE(WarningDescription({Ctl::Text6, 3}, true, kGain).has_value());
    EXPECT_FALSE(WarningDescription({Ctl::Label7, 0}, true, kGain).has_value());
}

// In dish mode the warning line always shows the warning style, as the legend of the antenna
// boxes: it is described as that legend, not as a warning that is on.
TEST(WarningDescription, TheLineInDishModeIsTheLegend) {
    constexpr bool kDish = true;
    const auto legend = WarningDescription({Ctl::Label8}, true, kDish);
    ASSERT_TRUE(legend.has_value());
    EXPECT_NE(legend, WarningDescription({Ctl::Label8}, true, false));
    EXPECT_EQ(legend->find("warning, on"), std::string_view::npos) << *legend;
    EXPECT_EQ(WarningDescription({Ctl::Text9, 5}, true, kDish),
              WarningDescription({Ctl::Text9, 5}, true, false));
}

// The spelling every binding and test gives a control: the layout's name, an array member's
// index in brackets; a placeholder's initial text is that id.
TEST(IdOf, SpellsAnArrayMemberWithItsIndex) {
    struct Case {
        ControlKey Control;
        const char* Id;
    } const cases[] = {
        {{Ctl::Form1}, "Form1"},
        {{Ctl::Text6, 2}, "Text6(2)"},
        {{Ctl::Label2, 0}, "Label2(0)"},
        {{Ctl::HScroll6}, "HScroll6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdOf(c.Control), c.Id);
    }
    EXPECT_EQ(InitialText(EntryOf({Ctl::Text6, 2})), "Text6(2)");
    EXPECT_EQ(InitialText(EntryOf({Ctl::Label3})), "CORVATEL");
    EXPECT_EQ(InitialText(EntryOf({Ctl::Check1})), "");
}

// Tab positions 0 to 78, each once: the order is the layout's, and the focus starts on the
// antenna slider, the first control of it that takes the focus (tab 3, after two frames and
// the caption of the antenna parameter).
TEST(TabOrder, FollowsTheTabPositionsAndStartsOnTheAntennaSlider) {
    const auto& order = InTabOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->Tab, static_cast<int>(i)) << IdOf(KeyOf(*order[i]));
    }
    EXPECT_EQ(KeyOf(FirstTabStop()), ControlKey{Ctl::HScroll2});
    const struct Case {
        Kind Type;
        bool Focus;
    } cases[] = {
        {Kind::Frame, false},   {Kind::Label, false},   {Kind::TextBox, true}, {Kind::Slider, true},
        {Kind::CheckBox, true}, {Kind::ComboBox, true}, {Kind::Button, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakesFocus(c.Type), c.Focus) << static_cast<int>(c.Type);
    }
}

// The layout's fonts at 96 dots per inch, 72 points to the inch: 8.25 pt is 11 pixels and
// 20.25 pt is 27; the standard and banner faces are bold, the window's own font is not.
TEST(FontStyleOf, GivesThePointSizesInPixelsAtTheLayoutsResolution) {
    const struct Case {
        FontSetting Setting;
        double Points;
        bool Bold;
    } cases[] = {
        {FontSetting::Standard, 8.25, true},
        {FontSetting::Banner, 20.25, true},
        {FontSetting::Window, 8.25, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontStyleOf(c.Setting).Pixels, c.Points * kLayoutDpi / 72);
        EXPECT_EQ(FontStyleOf(c.Setting).Bold, c.Bold);
    }
    EXPECT_EQ(PixelsOf(kClientWidth), 791);  // 11865 twips
    EXPECT_EQ(PixelsOf(kClientHeight), 542);
}

// A readout of a bare number is built described by its column and unit, an echo level with
// the verdict its band's comment shows; a captioned control by what it is for.
TEST(InitialDescription, DescribesReadoutsAndCaptionedControls) {
    EXPECT_EQ(InitialDescription(EntryOf({Ctl::Text6, 4})), "Echo level in dB, verdict: Verdict");
    EXPECT_EQ(InitialDescription(EntryOf({Ctl::Text1, 0})), "Path attenuation in dB");
    EXPECT_EQ(InitialDescription(EntryOf({Ctl::Command1})),
              std::string(EntryOf({Ctl::Command1}).Purpose));
    EXPECT_FALSE(InitialDescription(EntryOf({Ctl::HScroll3})).has_value());
}

}  // namespace
}  // namespace corvatel

namespace corvatel {
namespace {

// A slider is named by its row's purpose until the panel gives it its scale, and by the scale's
// name after: the two must be the same words, so that a screen reader hears the same name
// before and after the load (the antenna slider's row names both of its quantities).
TEST(LayoutTable, ASliderIsNamedAsItsScaleNamesIt) {
    const struct Case {
        Ctl Slider;
        const SliderScale& Scale;
    } cases[] = {
        {Ctl::HScroll1, kDistanceScale},  {Ctl::HScroll3, kPowerScale},
        {Ctl::HScroll4, kNoiseTempScale}, {Ctl::HScroll5, kRxLossScale},
        {Ctl::HScroll6, kTxLossScale},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(EntryOf({c.Slider}).Purpose, c.Scale.Name) << NameOf(c.Slider);
    }
}

}  // namespace
}  // namespace corvatel

namespace corvatel {
namespace {

// A window is kept on the working area along each axis: moved back where it sticks out, and
// where it is longer than the area, its start (the title bar) on the area's start.
TEST(Placement, AWindowIsKeptOnTheWorkingArea) {
    const struct Case {
        const char* What;
        int Start, Length, AreaStart, AreaLength, Expected;
    } cases[] = {
        {"inside", 100, 791, 0, 1280, 100},
        {"sticking out at the end", 600, 791, 0, 1280, 489},
        {"sticking out at the start", -50, 791, 0, 1280, 0},
        {"on an area that starts further on", 10, 791, 40, 1280, 40},
        {"longer than the area", 0, 791, 0, 640, 0},
        {"longer than the area, asked further on", 300, 791, 20, 640, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptInside(c.Start, c.Length, c.AreaStart, c.AreaLength), c.Expected) << c.What;
    }
}

}  // namespace
}  // namespace corvatel
