// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every readout fits its box at every slider position, as texts are never shortened to fit:
// each slider swept through all of its 32768 positions, the antenna slider in gain mode with
// and without the 432 MHz Yagi option and in dish mode; and every corner of the six sliders
// with each bandwidth, where the echo levels reach their extremes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

// The last position of a slider. Loops run from 0 up to and including it, which makes 32768
// positions.
constexpr int kSliderMax = 32767;

// SweepName indexes an array by these values, so the order here and there must stay the same.
enum class Mode { Gain, GainWithYagi, Dish };

const char* ModeName(Mode mode) {
    switch (mode) {
        case Mode::Gain:
            return "gain mode";
        case Mode::GainWithYagi:
            return "gain mode with the Yagi option";
        case Mode::Dish:
            return "dish mode";
    }
    return "";
}

class FitSweep : public UiTest {
  protected:
    QWidget* Form() const { return Calculator.Form(); }

    // ASSERT_NE works only in functions returning void, so a missing widget is recorded with
    // EXPECT_NE and the null pointer goes back to the caller.
    template <class T>
    T* Get(const char* name) const {
        T* widget = Form()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Check2 is set first, so dish mode is already left when Check1 changes. In dish mode Check1
    // keeps the state it had.
    void SetMode(Mode mode) const {
        Get<QCheckBox>("Check2")->setChecked(mode == Mode::Dish);
        if (mode != Mode::Dish) {
            Get<QCheckBox>("Check1")->setChecked(mode == Mode::GainWithYagi);
        }
    }

    // Checks the readouts whose text changed since they were last checked; each failing
    // text is reported once.
    void CheckChangedReadouts(const std::string& where) {
        for (QWidget* widget : Readouts) {
            const std::optional<Fit> fit = FitOf(widget);
            // The lookup adds an empty entry for a widget not seen before, so its first text
            // counts as changed unless it is empty.
            if (!fit || Checked[widget] == fit->Text) {
                continue;
            }
            Checked[widget] = fit->Text;
            // A text exactly as wide as its box passes. The insert runs only for a text that is
            // too wide, and as the set holds texts without their widget, the same text in two
            // readouts is reported once.
            if (fit->Needed > fit->Available && Reported.insert(fit->Text.toStdString()).second) {
                ADD_FAILURE() << WidgetName(widget) << " \"" << fit->Text.toStdString()
                              << "\" needs " << fit->Needed << " px of " << fit->Available << " at "
                              << where;
            }
        }
    }

    // Must stay declared before Readouts, whose initialiser already calls Form(): members are
    // initialised in the order of declaration.
    RunningCalculator Calculator = StartCalculator();
    std::vector<QWidget*> Readouts = [this] {
        std::vector<QWidget*> readouts;
        for (const auto& [name, widget] : ControlsOf(Form())) {
            if (name.starts_with("Text") || name.starts_with("Label7")) {
                readouts.push_back(widget);
            }
        }
        return readouts;
    }();
    std::map<QWidget*, QString> Checked;
    std::set<std::string> Reported;
};

struct Sweep {
    const char* Slider;
    Mode Shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Sweep.
void PrintTo(const Sweep& sweep, std::ostream* out) {
    *out << sweep.Slider << " in " << ModeName(sweep.Shown);
}

class EverySliderPosition : public FitSweep, public ::testing::WithParamInterface<Sweep> {};

TEST_P(EverySliderPosition, FitsEveryReadout) {
    const Sweep& sweep = GetParam();
    SetMode(sweep.Shown);
    auto* bar = Get<QScrollBar>(sweep.Slider);
    ASSERT_NE(bar, nullptr);
    // Position 0 may already be set and then changes nothing, yet the first pass still checks the
    // readouts because Checked starts empty in each test.
    for (int position = 0; position <= kSliderMax; ++position) {
        bar->setValue(position);
        CheckChangedReadouts(std::string(sweep.Slider) + " at " + std::to_string(position) +
                             " in " + ModeName(sweep.Shown));
    }
}

constexpr Sweep kSweeps[] = {
    {"HScroll2", Mode::Gain}, {"HScroll2", Mode::GainWithYagi}, {"HScroll2", Mode::Dish},
    {"HScroll1", Mode::Gain}, {"HScroll3", Mode::Gain},         {"HScroll4", Mode::Gain},
    {"HScroll5", Mode::Gain}, {"HScroll6", Mode::Gain},
};

// Test names may hold only letters, digits and underscores, so the spaced texts of ModeName won't
// do here. HScroll2 with Mode::Dish gives HScroll2InDish.
std::string SweepName(const ::testing::TestParamInfo<Sweep>& sweep) {
    const char* modes[] = {"Gain", "GainWithYagi", "Dish"};
    return std::string(sweep.param.Slider) + "In" + modes[static_cast<int>(sweep.param.Shown)];
}

INSTANTIATE_TEST_SUITE_P(Sweeps, EverySliderPosition, ::testing::ValuesIn(kSweeps), SweepName);

TEST_F(FitSweep, EveryCornerOfTheSlidersWithEachBandwidth) {
    const char* sliders[] = {"HScroll1", "HScroll2", "HScroll3",
                             "HScroll4", "HScroll5", "HScroll6"};
    auto* bandwidth = Get<QComboBox>("Combo1");
    ASSERT_NE(bandwidth, nullptr);
    for (Mode mode : {Mode::Gain, Mode::GainWithYagi, Mode::Dish}) {
        SetMode(mode);
        for (int item = 0; item < bandwidth->count(); ++item) {
            bandwidth->setCurrentIndex(item);
            // setCurrentIndex does not emit activated, which Qt keeps for choices made by the
            // user.
            emit bandwidth->activated(item);  // as a choice from the list
            for (int corner = 0; corner < 64; ++corner) {
                for (int s = 0; s < 6; ++s) {
                    // Bit s of corner places slider s: corner 5, binary 000101, puts HScroll1 and
                    // HScroll3 at 32767 and the other four at 0.
                    Get<QScrollBar>(sliders[s])->setValue((corner >> s & 1) != 0 ? kSliderMax : 0);
                }
                const std::string where = std::string(ModeName(mode)) + ", corner " +
                                          std::to_string(corner) + ", " +
                                          bandwidth->currentText().toStdString();
                SCOPED_TRACE(where);
                // Runs once all six sliders are in place, so the mixed states on the way to a
                // corner are not checked.
                ExpectEveryTextFits(Form());
            }
        }
    }
}

}  // namespace
}  // namespace corvatel
