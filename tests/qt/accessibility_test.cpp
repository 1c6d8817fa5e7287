// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Qt binding tells a screen reader, seen from inside the process: every accessibility
// event that gets past the binding's event policy is caught where the bridge would take it.
// Qt sends accessibility events only while a bridge is active, which the offscreen platform
// never has, so the test runs on an X server and accessibility bus of its own
// (tests/robustness/memcheck/on_xvfb.sh --accessibility-bus), and the window's settle time is
// cut short rather than waited for, so that the whole test takes a second or so. The sliders' names
// and value texts in their units, the readouts' columns, units, verdicts and relations, the
// announcement after each kind of change, one announcement for a held key or a drag, and the policy
// itself: a step sends events of the focused slider alone, what the user is not on is sent once
// when the results settle, and a write that changes nothing sends nothing.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "form/accessible.h"
#include "form/scale.h"
#include "qt/accessibility.h"
#include "qt/accessible_events.h"
#include "qt/qt_window.h"
#include "qt/widgets.h"
#include "tests/behaviour_table.h"
#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

// One event as the bridge would have received it.
struct Heard {
    QPointer<QObject> Object;
    std::string Name;  // the object's name, "Text6(2)"
    QAccessible::Event Type;
    std::string Announced;  // the message, for an announcement
};

std::vector<Heard>& Log() {
    static std::vector<Heard> log;
    return log;
}

bool IsAnnouncement(const QAccessibleEvent* event, [[maybe_unused]] const QObject* object) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return event->type() == QAccessible::Announcement;
#else
    // Before Qt 6.8 the window announces by showing a notification named by its message.
    return event->type() == QAccessible::ObjectShow && object != nullptr &&
           object->objectName() == QStringLiteral("Announcer");
#endif
}

void Capture(QAccessibleEvent* event) {
    QObject* object = event->object();
    Heard heard{object, object != nullptr ? object->objectName().toStdString() : "", event->type(),
                ""};
    if (IsAnnouncement(event, object)) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        heard.Announced =
            static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString();
#else
        heard.Announced =
            QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name).toStdString();
#endif
    }
    Log().push_back(heard);
}

class AccessibilityTest : public UiTest {
  protected:
    AccessibilityTest() : Station(StartStation()) {
        // The bridge comes up once Qt has found the accessibility bus.
        static_cast<void>(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
        // The policy passes what it lets through to the handler installed before it.
        QAccessible::installUpdateHandler(Capture);
        InstallAccessibleInterfaces();
        for (QTimer* timer : Station.Form()->findChildren<QTimer*>()) {
            if (timer->isSingleShot() && timer->interval() == BindingCore::kSettleMs) {
                SettleTimer = timer;
            }
        }
        Settle();
    }

    void SetUp() override {
        ASSERT_TRUE(QAccessible::isActive()) << "no accessibility bridge: no X server or bus";
        ASSERT_NE(SettleTimer, nullptr);
    }

    QWidget* Widget(ControlKey control) const { return Station.Window->Widget(control); }
    QAccessibleInterface* Accessible(ControlKey control) const {
        return QAccessible::queryAccessibleInterface(Widget(control));
    }

    // Ends the settle time now, as if the results had been quiet for it.
    void EndSettleTime() {
        if (SettleTimer != nullptr && SettleTimer->isActive()) {
            SettleTimer->start(0);
            static_cast<void>(QTest::qWaitFor([this] { return !SettleTimer->isActive(); }, 1000));
            SettleTimer->setInterval(BindingCore::kSettleMs);
        }
    }
    // Lets the results settle and the window announce, then forgets what was heard.
    void Settle() {
        EndSettleTime();
        SendHeldAccessibleChanges();
        Log().clear();
    }
    // What was announced since the log was last cleared, after the results settled.
    std::vector<std::string> AnnouncedAfterSettling() {
        EndSettleTime();
        std::vector<std::string> said;
        for (const Heard& heard : Log()) {
            if (!heard.Announced.empty()) {
                said.push_back(heard.Announced);
            }
        }
        return said;
    }

    void Focus(ControlKey control) {
        Widget(control)->setFocus(Qt::TabFocusReason);
        Settle();
    }

    RunningCalculator Station;
    QTimer* SettleTimer = nullptr;
};

constexpr Ctl kSliders[] = {Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3,
                            Ctl::HScroll4, Ctl::HScroll5, Ctl::HScroll6};

std::string ValueTextOf(QAccessibleInterface* slider) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAttributesInterface* attributes = slider->attributesInterface();
    if (attributes == nullptr) {
        return {};
    }
    return attributes->attributeValue(QAccessible::Attribute::Custom)
        .value<QHash<QString, QString>>()
        .value(QStringLiteral("valuetext"))
        .toStdString();
#else
    return slider->text(QAccessible::Description).toStdString();
#endif
}

// ---- Names, values, relations and descriptions ---------------------------------------------

// Each slider is named by its quantity and unit and its value text is the value in that unit,
// with every step of the arrow keys heard as a change, in both antenna modes.
TEST_F(AccessibilityTest, SlidersAreNamedAndValuedInTheirUnits) {
    for (bool dish : {false, true}) {
        if (dish) {
            static_cast<QCheckBox*>(Widget({Ctl::Check2}))->click();
            Settle();
        }
        for (Ctl name : kSliders) {
            auto* bar = static_cast<Slider*>(Widget({name}));
            SCOPED_TRACE(WidgetName(bar) + (dish ? " in dish mode" : " in gain mode"));
            ASSERT_NE(bar->Scale(), nullptr);
            QAccessibleInterface* slider = Accessible({name});
            EXPECT_EQ(slider->text(QAccessible::Name).toStdString(), SliderName(*bar->Scale()));
            const std::string before = ValueTextOf(slider);
            EXPECT_EQ(before, ValueText(*bar->Scale(), bar->value()));
            EXPECT_NE(before.find(bar->Scale()->Unit), std::string::npos) << before;
            const int position = bar->value();
            bar->setValue(position < kSliderMax - 20 ? position + 20 : position - 20);
            EXPECT_NE(ValueTextOf(slider), before) << "a step of 20 positions is not heard";
            bar->setValue(position);
        }
    }
}

// The readouts of bare numbers say their column and unit, an echo level its band's verdict as
// the comments show it, also after a change of verdict; each is labelled by its band.
TEST_F(AccessibilityTest, ReadoutsSayTheirColumnUnitAndVerdict) {
    const auto expectDescribed = [this] {
        for (int b = 0; b < kBandRows; ++b) {
            SCOPED_TRACE(MemberName("band ", b));
            const std::string verdict =
                static_cast<QLabel*>(Widget({Ctl::Label7, b}))->text().toStdString();
            EXPECT_EQ(Accessible({Ctl::Text6, b})->text(QAccessible::Description).toStdString(),
                      "Echo level in dB, verdict: " + verdict);
            EXPECT_EQ(Accessible({Ctl::Text1, b})->text(QAccessible::Description).toStdString(),
                      "Path attenuation in dB");
            const auto labels = Accessible({Ctl::Text6, b})->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels.front().first->object(), Widget({Ctl::Label1, b}));
        }
    };
    expectDescribed();
    // The power at its bottom, 1 W, changes the verdict of 2320 MHz from "power too high".
    const QString before = static_cast<QLabel*>(Widget({Ctl::Label7, 3}))->text();
    Focus({Ctl::HScroll3});
    QTest::keyClick(Widget({Ctl::HScroll3}), Qt::Key_Home);
    ASSERT_NE(static_cast<QLabel*>(Widget({Ctl::Label7, 3}))->text(), before);
    expectDescribed();
}

// A client that asks gets every value as the widgets show it, at once, though their events
// wait for the results to settle.
TEST_F(AccessibilityTest, ValuesAreCurrentForAClientThatAsks) {
    Focus({Ctl::HScroll3});
    QTest::keyClick(Widget({Ctl::HScroll3}), Qt::Key_PageDown);
    for (const ControlKey box :
         {ControlKey{Ctl::Text4}, ControlKey{Ctl::Text6, 0}, ControlKey{Ctl::Text6, 3}}) {
        QAccessibleTextInterface* text = Accessible(box)->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), BoxText(Widget(box)))
            << WidgetName(Widget(box));
    }
    EXPECT_EQ(Accessible({Ctl::Label7, 3})->text(QAccessible::Name),
              static_cast<QLabel*>(Widget({Ctl::Label7, 3}))->text());
}

// ---- The event policy ----------------------------------------------------------------------

// A step of any slider sends events of that slider alone: its value (and, before Qt 6.8, the
// description that holds its value text); nothing of the readouts it rewrites.
TEST_F(AccessibilityTest, AStepSendsEventsOfTheFocusedSliderAlone) {
    for (Ctl name : kSliders) {
        SCOPED_TRACE(NameOf(name));
        Focus({name});
        QTest::keyClick(Widget({name}), Qt::Key_Right);
        ASSERT_FALSE(Log().empty());
        for (const Heard& heard : Log()) {
            EXPECT_EQ(heard.Name, NameOf(name)) << "event " << heard.Type;
        }
        EXPECT_LE(Log().size(), 2U);
    }
}

// A key held down for a second (30 repeats) or a drag of the thumb, on the power slider, down
// to 1 W and back up, each through changes of verdict: one announcement when it settles, and
// each other control's change sent once.
TEST_F(AccessibilityTest, AHeldKeyOrADragIsAnnouncedOnceAndEachChangeSentOnce) {
    const auto hold = [this] {
        for (int repeat = 0; repeat < 30; ++repeat) {
            QTest::keyClick(Widget({Ctl::HScroll3}), Qt::Key_PageUp);
        }
    };
    const auto drag = [this] {
        auto* bar = static_cast<QScrollBar*>(Widget({Ctl::HScroll3}));
        const QStyleOptionSlider option = ScrollBarOption(bar);
        QPoint at =
            bar->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
                .center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        for (int step = 0; step < 10; ++step) {
            at += QPoint(10, 0);
            SendDragMove(bar, at);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    };
    const std::pair<const char*, std::function<void()>> runs[] = {{"a held key", hold},
                                                                  {"a drag", drag}};
    for (const auto& [what, run] : runs) {
        SCOPED_TRACE(what);
        Focus({Ctl::HScroll3});
        run();
        const std::vector<std::string> said = AnnouncedAfterSettling();
        ASSERT_EQ(said.size(), 1U);
        EXPECT_NE(said.front().find("Verdict "), std::string::npos) << said.front();
        std::map<std::pair<std::string, int>, int> sent;
        for (const Heard& heard : Log()) {
            if (heard.Name != "HScroll3" && heard.Announced.empty()) {
                ++sent[{heard.Name, heard.Type}];
            }
        }
        EXPECT_FALSE(sent.empty()) << "the readouts' changes never went out";
        for (const auto& [event, count] : sent) {
            EXPECT_EQ(count, 1) << event.first << " event " << event.second;
        }
    }
}

// A write that leaves a control as it shows sends nothing, whatever it writes: text, caption,
// colour, style, state. The comparison is with the widget: after the user has typed into a
// box, writing its text back is a change.
TEST_F(AccessibilityTest, WritesThatChangeNothingSendNothing) {
    QtWindow& window = *Station.Window;
    const ControlKey texts[] = {{Ctl::Label8},   {Ctl::Label7, 2}, {Ctl::Text4},  {Ctl::Text6, 0},
                                {Ctl::Text9, 1}, {Ctl::Combo1},    {Ctl::Check2}, {Ctl::Frame1},
                                {Ctl::Command1}, {Ctl::Label1, 3}, {Ctl::Text2}};
    for (const ControlKey control : texts) {
        SCOPED_TRACE(WidgetName(Widget(control)));
        if (Widget(control)->focusPolicy() != Qt::NoFocus) {
            Focus(control);  // so that the policy would let its events through at once
        }
        window.SetText(control, ControlText(Widget(control)));
        SendHeldAccessibleChanges();
        EXPECT_TRUE(Log().empty())
            << Log().size() << " events, the first of " << Log().front().Name;
        Log().clear();
    }
    // The gain mode's look as the panel wrote it at start-up, written again.
    window.SetBackColour({Ctl::Label8}, Colour::ButtonFace);
    window.SetTextColour({Ctl::Label8}, Colour::ButtonText);
    window.SetBold({Ctl::Label8}, false);
    window.SetAlignment({Ctl::Label8}, Alignment::Left);
    window.SetBackColour({Ctl::Text9, 6}, Colour::Window);
    window.SetTextColour({Ctl::Text9, 6}, Colour::WindowText);
    window.SetEnabled({Ctl::Check1}, true);
    window.SetValue({Ctl::HScroll3}, window.Value({Ctl::HScroll3}));
    SendHeldAccessibleChanges();
    EXPECT_TRUE(Log().empty()) << Log().size() << " events, the first of " << Log().front().Name;

    Focus({Ctl::Text4});
    const std::string shown = ControlText(Widget({Ctl::Text4}));
    QTest::keyClicks(Widget({Ctl::Text4}), QStringLiteral("x"));
    Log().clear();
    window.SetText({Ctl::Text4}, shown);
    EXPECT_EQ(ControlText(Widget({Ctl::Text4})), shown);
    EXPECT_FALSE(Log().empty()) << "the box the user typed into was not rewritten";
}

// ---- Announcements -------------------------------------------------------------------------

// The behaviour table (tests/behaviour_table.h), played through Qt's own input: each kind of
// change is announced once, saying what the user set before the results; the budget key reads
// every band wherever the focus is; every description agrees with what the window shows.
TEST_F(AccessibilityTest, EachKindOfChangeIsAnnouncedOnce) {
    const ShownWindow shown{
        [this](ControlKey c) { return ControlText(Widget(c)); },
        [this](ControlKey c) {
            if (c.Name == Ctl::Label8) {
                return WarningStyleDiffers(static_cast<QLabel*>(Widget(c)), true).empty();
            }
            return BoxColoursDiffer(Widget(c), true).empty();
        },
        [this](ControlKey c) { return static_cast<QAbstractButton*>(Widget(c))->isChecked(); },
        [this](ControlKey c) { return Widget(c)->accessibleDescription().toStdString(); },
    };
    for (const BehaviourCase& c : kBehaviourCases) {
        SCOPED_TRACE(c.What);
        Log().clear();
        switch (c.Change) {
            case UserChange::StepRight:
                Focus({c.Control});
                QTest::keyClick(Widget({c.Control}), Qt::Key_Right);
                break;
            case UserChange::Click:
                static_cast<QAbstractButton*>(Widget({c.Control}))->click();
                break;
            case UserChange::NextItem:
                Focus({c.Control});
                QTest::keyClick(Widget({c.Control}), Qt::Key_Down);
                break;
            case UserChange::Key: {
                Focus({c.Control});
                Qt::KeyboardModifiers modifiers;
                modifiers.setFlag(Qt::ControlModifier, c.Key.Ctrl);
                modifiers.setFlag(Qt::AltModifier, c.Key.Alt);
                modifiers.setFlag(Qt::ShiftModifier, c.Key.Shift);
                QTest::keyClick(Widget({c.Control}),
                                static_cast<Qt::Key>(Qt::Key_A + (c.Key.Letter - 'A')), modifiers);
                break;
            }
        }
        const std::vector<std::string> said = AnnouncedAfterSettling();
        ASSERT_EQ(said.size(), 1U);
        EXPECT_EQ(said.front().rfind(c.Begins, 0), 0U) << said.front();
        for (const std::string& fault : DescriptionFaults(shown)) {
            ADD_FAILURE() << fault;
        }
    }
}

}  // namespace
}  // namespace corvatel
