// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control panel end to end in the real main window, driven the way a user drives it:
// slider moves, clicks, keys and drags. What each handler writes is checked on the fake
// window (panel_test.cpp); here the real window, step by step, shows exactly what the same
// panel writes into a fake beside it, nothing is left with a placeholder, and what only real
// widgets do (a drag before its release, typing into the bandwidth box) reaches the panel
// as it should.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/layout.h"
#include "panel/panel.h"
#include "panel/scales.h"
#include "tests/fake_controls.h"
#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

constexpr int kBands = 7;

// ---- Reading the window -------------------------------------------------------------------

template <class T = QWidget>
T* Find(const QWidget* form, const std::string& name) {
    T* widget = form->findChild<T*>(QString::fromStdString(name));
    if (widget == nullptr) {
        throw std::runtime_error("no control " + name);
    }
    return widget;
}

// Fonts, alignment and colours of labels and readout boxes; empty for other controls.
std::string StyleOf(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    const bool isBox = qobject_cast<const QTextEdit*>(widget) != nullptr ||
                       qobject_cast<const QLineEdit*>(widget) != nullptr;
    if (label == nullptr && !isBox) {
        return {};
    }
    const QPalette& palette = widget->palette();
    const QColor back =
        palette.color(QPalette::Active, label != nullptr ? QPalette::Window : QPalette::Base);
    const QColor fore =
        palette.color(QPalette::Active, label != nullptr ? QPalette::WindowText : QPalette::Text);
    std::string style = back.name().toStdString() + " on " + fore.name().toStdString();
    style += widget->font().bold() ? " bold" : " regular";
    if (label != nullptr) {
        style += " align " + std::to_string(label->alignment().toInt());
    }
    return style;
}

// A slider's position or a check box's value; -1 for other controls.
int ValueOf(const QWidget* widget) {
    if (const auto* slider = qobject_cast<const QScrollBar*>(widget)) {
        return slider->value();
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(widget)) {
        return check->isChecked() ? 1 : 0;
    }
    return -1;
}

// Text, enabled state, value and style of every control, by its name.
std::map<std::string, std::string> TakeSnapshot(const QWidget* form) {
    std::map<std::string, std::string> snapshot;
    for (const auto& [name, widget] : ControlsOf(form)) {
        snapshot[name] = ControlText(widget) +
                         (widget->isEnabled() ? " | enabled | " : " | disabled | ") +
                         std::to_string(ValueOf(widget)) + " | " + StyleOf(widget);
    }
    return snapshot;
}

// ---- Driving the window -------------------------------------------------------------------

// A mouse click where a user would click: a check box on its indicator, others in the middle.
void ClickOn(QWidget* widget) {
    QPoint at = widget->rect().center();
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        at = CheckBoxIndicatorCentre(check);
    }
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Picks an item of the bandwidth list with the arrow keys, as a user in the field does.
void ChooseWithArrowKeys(QComboBox* combo, const QString& item) {
    const int target = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(target, 0) << item.toStdString();
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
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
        Get<QScrollBar>(slider)->setValue(position);
    }
    std::string Focus() const { return WidgetName(QApplication::focusWidget()); }
};

// The same panel on a fake window, which starts with the texts, values and enabled states of
// a real window as it is built.
struct FakeStation {
    FakeStation() {
        auto fake = std::make_unique<FakeControls>();
        Window = fake.get();
        const QtWindow built;
        for (const LayoutEntry& entry : kLayout) {
            const QWidget* widget = built.Widget({entry.Name, entry.Index});
            FakeControls::State& state = Window->At({entry.Name, entry.Index});
            state.Text = ControlText(widget);
            state.Value = std::max(ValueOf(widget), 0);
            state.Enabled = widget->isEnabled();
        }
        Owner = std::make_unique<Panel>(std::move(fake));
        Owner->Run();
    }

    FakeControls* Window = nullptr;
    std::unique_ptr<Panel> Owner;
};

class PanelWindowTest : public UiTest {
  protected:
    void SetUp() override { Main = {StartStation()}; }

    Station Main;
};

// Every control of the real window shows the text, value and enabled state that the fake
// holds; the moon-beam warning and the antenna column have the fake's colours, and every other
// label and box keeps the style it started with.
void ExpectShowsWhatThePanelWrote(const Station& real, const FakeControls& fake,
                                  const std::map<std::string, std::string>& startStyles) {
    for (const LayoutEntry& entry : kLayout) {
        const ControlKey key{entry.Name, entry.Index};
        const QWidget* widget = real.Window->Widget(key);
        const FakeControls::State want = fake.Of(key);
        const std::string name = WidgetName(widget);
        SCOPED_TRACE(name);
        EXPECT_EQ(ControlText(widget), want.Text);
        EXPECT_EQ(widget->isEnabled(), want.Enabled);
        if (ValueOf(widget) >= 0) {
            EXPECT_EQ(ValueOf(widget), want.Value);
        }
        if (entry.Name == Ctl::Label8) {
            ExpectWarningStyle(qobject_cast<const QLabel*>(widget),
                               want.Back == Colour::WindowText);
        } else if (entry.Name == Ctl::Text9) {
            ExpectBoxColours(widget, want.Back == Colour::WindowText);
        } else {
            EXPECT_EQ(StyleOf(widget), startStyles.at(name));
        }
    }
    const auto* combo = real.Get<QComboBox>("Combo1");
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) {
        items.push_back(combo->itemText(i).toStdString());
    }
    EXPECT_EQ(items, fake.Of({Ctl::Combo1}).Items);
}

// ---- The whole window ---------------------------------------------------------------------

TEST_F(PanelWindowTest, StartUpLeavesNoPlaceholderOrInvalidNumber) {
    const std::map<std::string, QWidget*> controls = ControlsOf(Main.Form());
    ASSERT_EQ(controls.size(), 79u);  // every control of the window
    static const QRegularExpression kInvalidNumber(
        QStringLiteral("(^|[^a-z])-?(nan|inf)([^a-z]|$)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const auto& [name, widget] : controls) {
        SCOPED_TRACE(name);
        const std::string text = ControlText(widget);
        const std::string control = name.substr(0, name.find('('));
        EXPECT_EQ(text.find(control), std::string::npos) << text;
        EXPECT_FALSE(kInvalidNumber.match(QString::fromStdString(text)).hasMatch()) << text;
        if (control == "Label7") {
            EXPECT_EQ(text.find("Verdict"), std::string::npos);
        }
    }
    EXPECT_EQ(Main.Focus(), "HScroll2");
}

TEST_F(PanelWindowTest, WindowShowsWhatThePanelWritesAtEveryStep) {
    std::map<std::string, std::string> startStyles;
    for (const auto& [name, widget] : ControlsOf(Main.Form())) {
        startStyles[name] = StyleOf(widget);
    }
    FakeStation fake;
    FakeControls& beside = *fake.Window;
    const auto slider = [&](const char* name, Ctl control, int position) {
        return std::pair<std::function<void()>, std::function<void()>>{
            [&, name, position] { Main.Move(name, position); },
            [&, control, position] { beside.SetValue({control}, position); }};
    };
    const auto click = [&](const char* name, Ctl control) {
        return std::pair<std::function<void()>, std::function<void()>>{
            [&, name] { ClickOn(Main.Get(name)); }, [&, control] { beside.Click(control); }};
    };
    const struct Step {
        const char* What;
        std::pair<std::function<void()>, std::function<void()>> RealAndFake;
        const char* Focus;  // where the step leaves the keyboard focus
    } steps[] = {
        {"start-up", {[] {}, [] {}}, "HScroll2"},
        {"a nearer moon", slider("HScroll1", Ctl::HScroll1, 3000), "HScroll2"},
        {"51 dBi", slider("HScroll2", Ctl::HScroll2, PositionOf(kGainScale, 51)), "HScroll2"},
        {"less power", slider("HScroll3", Ctl::HScroll3, 3000), "HScroll2"},
        {"a noisier receiver", slider("HScroll4", Ctl::HScroll4, 30000), "HScroll2"},
        {"more receiving loss", slider("HScroll5", Ctl::HScroll5, 15000), "HScroll2"},
        {"more transmitting loss", slider("HScroll6", Ctl::HScroll6, 9000), "HScroll2"},
        {"the Yagi option on", click("Check1", Ctl::Check1), "HScroll2"},
        {"250 Hz with the arrow keys",
         {[&] { ChooseWithArrowKeys(Main.Get<QComboBox>("Combo1"), QStringLiteral(" 250 Hz")); },
          [&] { beside.Choose(" 250 Hz"); }},
         "Combo1"},
        {"dish mode", click("Check2", Ctl::Check2), "HScroll2"},
        {"a 15 m dish", slider("HScroll2", Ctl::HScroll2, kSliderMax), "HScroll2"},
        {"a click on the disabled Yagi option", click("Check1", Ctl::Check1), "HScroll2"},
        {"the default settings", click("Command1", Ctl::Command1), "HScroll2"},
        {"dish mode at the defaults", click("Check2", Ctl::Check2), "HScroll2"},
        {"gain mode again", click("Check2", Ctl::Check2), "HScroll2"},
        {"the default settings again", click("Command1", Ctl::Command1), "HScroll2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.RealAndFake.first();
        step.RealAndFake.second();
        ExpectShowsWhatThePanelWrote(Main, beside, startStyles);
        EXPECT_EQ(Main.Focus(), step.Focus);
    }
}

// ---- What only real widgets do ------------------------------------------------------------

TEST_F(PanelWindowTest, DraggingTheThumbUpdatesTheReadoutBeforeRelease) {
    auto* bar = Main.Get<QScrollBar>("HScroll3");
    const std::string startLevel = Main.Text("Text6(0)");
    const QRect thumb = ThumbRect(bar);
    ASSERT_TRUE(thumb.isValid());
    QPoint at = thumb.center();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(bar->isSliderDown());

    // The power readout of a position, by the slider's scale: 1 W plus 1200 W of 32767 steps.
    const auto watts = [](int position) {
        return QString::number(1200.0 * position / 32767 + 1, 'f', 0).toStdString() + " W";
    };
    int last = bar->value();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        at += QPoint(15, 0);
        SendDragMove(bar, at);
        ASSERT_TRUE(bar->isSliderDown());
        EXPECT_GT(bar->value(), last);
        last = bar->value();
        EXPECT_EQ(Main.Text("Text4"), watts(last));
    }
    EXPECT_GT(std::stod(Main.Text("Text4")), 500.0);
    EXPECT_GT(std::stod(Main.Text("Text6(0)")), std::stod(startLevel));

    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(bar->isSliderDown());
    EXPECT_EQ(Main.Text("Text4"), watts(bar->value()));
}

// Every control but the combo box as before, and the window as a whole unchanged except in the
// excepted controls.
void ExpectSameExcept(const std::map<std::string, std::string>& expected,
                      const std::map<std::string, std::string>& actual, const std::string& except) {
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [name, want] : expected) {
        if (name != except) {
            EXPECT_EQ(actual.at(name), want) << name;
        }
    }
}

TEST_F(PanelWindowTest, TypingABandwidthIsNotAChoice) {
    const std::map<std::string, std::string> startUp = TakeSnapshot(Main.Form());
    auto* combo = Main.Get<QComboBox>("Combo1");
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, QStringLiteral(" 2500 Hz"));
    EXPECT_EQ(Main.Text("Combo1"), " 2500 Hz");
    ExpectSameExcept(startUp, TakeSnapshot(Main.Form()), "Combo1");

    // Enter, then leaving the field, with a text that is an item of the list.
    QTest::keyClick(combo, Qt::Key_Return);
    ClickOn(Main.Get("Text4"));
    ASSERT_NE(Main.Focus(), "Combo1");
    EXPECT_EQ(Main.Text("Combo1"), " 2500 Hz");
    ExpectSameExcept(startUp, TakeSnapshot(Main.Form()), "Combo1");

    // The next computation still uses the bandwidth chosen last.
    auto* power = Main.Get<QScrollBar>("HScroll3");
    const int start = power->value();
    power->setValue(0);
    power->setValue(start);
    ExpectSameExcept(startUp, TakeSnapshot(Main.Form()), "Combo1");
    EXPECT_EQ(Main.Text("Combo1"), " 2500 Hz");
    EXPECT_EQ(Main.Text("Text4"), "500 W");
}

TEST_F(PanelWindowTest, QuitClosesTheWindow) {
    ClickOn(Main.Get("Command2"));
    EXPECT_FALSE(Main.Form()->isVisible());
}

}  // namespace
}  // namespace corvatel
