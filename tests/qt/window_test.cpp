// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window driven the way a user drives it: geometry in twips, the tab cycle, the
// sliders' keys and mouse, the notifications each control gives (and the ones it must not),
// label styles and the names a screen reader reads.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "form/layout.h"
#include "qt/qt_window.h"
#include "tests/notify_contract.h"
#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

// At this rate 791 by 542 pixels make 11865 by 8130 twips. Pixel values are multiplied up to twips
// and never divided down, so the comparisons below stay exact in whole numbers.
constexpr int kTwips = 15;  // per device-independent pixel
constexpr int kSliderMax = 32767;

// The names whose notifications the fixture counts. Form1 is among them, so showing the window
// adds to the total as well, and tests that show it subtract Form1's count. Text boxes and labels
// are not bound here, so their slots stay at zero whatever happens to them.
constexpr Ctl kBindable[] = {Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3, Ctl::HScroll4,
                             Ctl::HScroll5, Ctl::HScroll6, Ctl::Check1,   Ctl::Check2,
                             Ctl::Combo1,   Ctl::Command1, Ctl::Command2, Ctl::Form1};
constexpr Ctl kSliders[] = {Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3,
                            Ctl::HScroll4, Ctl::HScroll5, Ctl::HScroll6};

// The enum's value serves as the index into the counter array, so every name passed in must lie
// below kNameCount; the array's operator[] does not check it.
std::size_t Slot(Ctl name) {
    return static_cast<std::size_t>(name);
}

std::string Str(const QString& text) {
    return text.toStdString();
}

// A widget's rectangle in twips, relative to Form1's client area.
struct TwipRect {
    // Right and Bottom are the edges just past the rectangle, unlike QRect::right(), which is one
    // less. A control at 120 that is 255 wide ends at 375, so two controls touch without
    // overlapping when one's Right equals the other's Left.
    int Left, Top, Width, Height;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

// Most controls sit inside a frame, so their own x() and y() are relative to that frame. Mapping
// the origin up to the window adds the offsets of all parents, which makes controls from different
// frames comparable.
TwipRect InForm(const QWidget* widget) {
    const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
    return {origin.x() * kTwips, origin.y() * kTwips, widget->width() * kTwips,
            widget->height() * kTwips};
}

// The style decides where arrows, track and thumb lie, so the point is asked of it and not
// computed from the bar's size. It is in the bar's own coordinates and holds only for the bar's
// present value, as the thumb and the track on either side of it move with the value.
QPoint CentreOf(const QScrollBar* bar, QStyle::SubControl part) {
    const QStyleOptionSlider option = ScrollBarOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// Each test gets a fresh window and counters at zero, as gtest builds a new fixture object per
// test. The constructor binds a counter to each bindable name before anything is shown, so the
// notification from Form1 on showing is counted too. The helpers drive the window by real key
// events and read the focus back by control name.
class WindowTest : public UiTest {
  protected:
    WindowTest() {
        for (Ctl name : kBindable) {
            // The name is captured by value because the loop variable is gone when the
            // notification comes; the counter is reached through this, so the callbacks are valid
            // only as long as the fixture.
            Window.Bind(name, [this, name] { ++Notified[Slot(name)]; });
        }
    }

    // Looks the control up and casts it to the widget type the test expects. A missing control or
    // one of another type records a failure and returns null without ending the test, since a
    // fatal assertion cannot be used in a function that returns a value; callers that go on to use
    // a typed pointer mostly assert on it first.
    template <class T = QWidget>
    T* Get(ControlKey control) const {
        T* widget = qobject_cast<T*>(Window.Widget(control));
        EXPECT_NE(widget, nullptr) << NameOf(control.Name) << "(" << control.Index << ")";
        return widget;
    }

    int NotifiedBy(Ctl name) const { return Notified[Slot(name)]; }
    // Comparing this sum with one control's count shows that no other bound control was notified
    // along the way, which a check of the single count would miss.
    int NotifiedInAll() const {
        int total = 0;
        for (int count : Notified) {
            total += count;
        }
        return total;
    }

    // Shows the window and makes it the active one, as it is when the program starts.
    void ShowActive() {
        // The order matters: the window is waited for until it is on the screen, and only then
        // activated. Without an active window QApplication::focusWidget() may be null, and Press,
        // Type and FocusedControl would have nothing to work on. A failed assertion here leaves
        // only this helper, not the test that called it.
        Window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.Form()));
        Window.Form()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.Form()));
    }

    // The control holding the keyboard focus: the focus widget or the nearest control it
    // belongs to (the combo box's edit field belongs to the combo box).
    std::string FocusedControl() const {
        // Climbs from the focus widget through its parents and stops at the first one that is a
        // control of the layout table. With the focus in the combo box's edit field, the field
        // itself matches nothing and its parent gives "Combo1". Elements of control arrays come
        // back with their index, as "Text6(2)".
        for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
             widget = widget->parentWidget()) {
            for (const LayoutEntry& entry : kLayout) {
                if (Window.Widget({entry.Name, entry.Index}) == widget) {
                    return Str(widget->objectName());
                }
            }
        }
        return "(none)";
    }

    // The focus is looked up afresh for every key, so after a Tab the next key goes to the newly
    // focused widget, as it would for a user. With no focus the assertion fails and no key is
    // sent.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // Characters all go to the widget focused at the start, so a text that moves the focus midway
    // would still be typed into the first one.
    void Type(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }

    // Declared before the counters, yet both exist before the constructor's body binds the
    // callbacks, so a notification can never reach an uninitialised counter.
    QtWindow Window;
    std::array<int, kNameCount> Notified{};
};

// ---- Geometry ---------------------------------------------------------------------------

// The window's size, as the panel reads it to centre the window, is the whole window with the
// frame the platform puts round the client area.
TEST_F(WindowTest, ClientAreaIs11865By8130Twips) {
    // The frame is put on by the platform when the window appears, so its size can be read only
    // after showing. The whole may equal the client area, as a platform without frames adds
    // nothing; hence at least, and not more than, 791 by 542.
    ShowActive();
    EXPECT_EQ(Window.Form()->size(), QSize(791, 542));
    const QSize whole = Window.Form()->frameGeometry().size();
    EXPECT_GE(whole.width(), 791);
    EXPECT_GE(whole.height(), 542);
    EXPECT_EQ(Window.WindowSize().Width, whole.width() * kTwips);
    EXPECT_EQ(Window.WindowSize().Height, whole.height() * kTwips);
}

// Right and bottom cases are checked twice: the edge's own position, and its distance to the
// client area's edge. For the right side 11865 - 11775 = 90 twips, or 6 pixels; for the bottom
// 8130 - 7935 = 195, or 13 pixels. A change to the client size alone therefore fails too.
TEST_F(WindowTest, ControlsKeepTheWindowMargins) {
    enum class Edge { Left, Top, Right, Bottom };
    const struct Case {
        Ctl Name;
        Edge Side;
        int Twips;
    } cases[] = {
        {Ctl::Frame1, Edge::Right, 11775}, {Ctl::Frame8, Edge::Right, 11775},
        {Ctl::Frame7, Edge::Right, 11775}, {Ctl::Frame2, Edge::Bottom, 7935},
        {Ctl::Frame7, Edge::Bottom, 7935}, {Ctl::Frame4, Edge::Left, 120},
        {Ctl::Frame2, Edge::Left, 120},    {Ctl::Label3, Edge::Top, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.Name));
        const TwipRect rect = InForm(Get({c.Name}));
        switch (c.Side) {
            case Edge::Left:
                EXPECT_EQ(rect.Left, c.Twips);
                break;
            case Edge::Top:
                EXPECT_EQ(rect.Top, c.Twips);
                break;
            case Edge::Right:
                EXPECT_EQ(rect.Right(), c.Twips);
                EXPECT_EQ(kClientWidth - rect.Right(), 90);
                break;
            case Edge::Bottom:
                EXPECT_EQ(rect.Bottom(), c.Twips);
                EXPECT_EQ(kClientHeight - rect.Bottom(), 195);
                break;
        }
    }
}

// Four frames stand side by side and each holds one array with an element per band. Rows line up
// only if the frames' tops agree as well as the offsets inside them, so both are checked.
TEST_F(WindowTest, ColumnFramesShareTheBandRows) {
    QWidget* frame1 = Get({Ctl::Frame1});
    const struct Column {
        Ctl Frame;
        Ctl Member;
    } columns[] = {{Ctl::Frame6, Ctl::Label1},
                   {Ctl::Frame5, Ctl::Text1},
                   {Ctl::Frame3, Ctl::Text6},
                   {Ctl::Frame9, Ctl::Text9}};
    for (int band = 1; band <= 7; ++band) {
        const int rowTop = InForm(Get({Ctl::Label1, band - 1})).Top;
        for (const Column& column : columns) {
            SCOPED_TRACE(std::string(NameOf(column.Member)) + " of band " + std::to_string(band));
            QWidget* frame = Get({column.Frame});
            QWidget* member = Get({column.Member, band - 1});
            EXPECT_EQ(frame->parentWidget(), frame1);
            EXPECT_EQ(member->parentWidget(), frame);
            // Rows are 480 twips apart and start 360 below the frame's top: band 1 lies at 360,
            // band 2 at 840 and band 7 at 3240. Array indexes start at 0, hence band - 1.
            EXPECT_EQ(InForm(member).Top - InForm(frame).Top, 360 + 480 * (band - 1));
            EXPECT_EQ(InForm(member).Top, rowTop);
        }
    }
}

TEST_F(WindowTest, YagiCheckBoxStandsInTheSecondBandRowJustLeftOfItsLabel) {
    QWidget* check = Get({Ctl::Check1});
    QWidget* label = Get({Ctl::Label1, 1});
    // Both must be children of the same frame, because the x() and y() values below are relative
    // to the parent.
    ASSERT_EQ(check->parentWidget(), Get({Ctl::Frame6}));
    ASSERT_EQ(label->parentWidget(), Get({Ctl::Frame6}));
    EXPECT_EQ(check->x() * kTwips, 120);
    // This is the offset of the second band's row: 360 + 480 = 840.
    EXPECT_EQ(check->y() * kTwips, 840);
    EXPECT_EQ(check->width() * kTwips, 255);
    EXPECT_EQ(InForm(check).Top, InForm(label).Top);
    EXPECT_EQ(label->x() * kTwips, 360);
    // The check box ends at 120 + 255 = 375 and the label starts at 360 within the same frame,
    // which leaves 15 twips.
    EXPECT_EQ(InForm(check).Right() - InForm(label).Left, 15);  // one pixel of overlap
}

// ---- Keyboard focus ---------------------------------------------------------------------

const std::vector<std::string> kTabCycle = {
    "HScroll2", "Text3",    "HScroll3", "Text4",    "HScroll4", "Text5",    "Combo1",   "Text6(0)",
    "Text6(1)", "Text6(2)", "Text6(3)", "Text6(4)", "Text6(5)", "Text2",    "HScroll1", "Text1(5)",
    "Text1(4)", "Text1(3)", "Text1(2)", "Text1(1)", "Text1(0)", "Command1", "Command2", "HScroll5",
    "HScroll6", "Text7",    "Text8",    "Text1(6)", "Text6(6)", "Text9(0)", "Text9(1)", "Text9(2)",
    "Text9(3)", "Text9(4)", "Text9(5)", "Text9(6)", "Check1",   "Check2"};

// The slider is also the first entry of kTabCycle; the walk through the cycle relies on starting
// there.
TEST_F(WindowTest, ShowPutsTheFocusOnTheAntennaSlider) {
    ShowActive();
    EXPECT_EQ(FocusedControl(), "HScroll2");
}

// One Tab per entry must visit every control and end where it began. Going forward from HScroll2
// the first stop is the second entry, so the expected list is the cycle turned by one, with
// HScroll2 last.
TEST_F(WindowTest, TabAndShiftTabWalkTheWholeCycle) {
    ShowActive();
    ASSERT_EQ(FocusedControl(), "HScroll2");
    const std::size_t n = kTabCycle.size();

    std::vector<std::string> forward;
    for (std::size_t i = 0; i < n; ++i) {
        Press(Qt::Key_Tab);
        forward.push_back(FocusedControl());
    }
    std::vector<std::string> expectedForward(kTabCycle.begin() + 1, kTabCycle.end());
    expectedForward.push_back(kTabCycle.front());
    EXPECT_EQ(forward, expectedForward);

    std::vector<std::string> backward;
    for (std::size_t i = 0; i < n; ++i) {
        // Shift+Tab reaches widgets as the key Backtab with Shift held, so that is what is sent.
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        backward.push_back(FocusedControl());
    }
    // The forward walk ended on HScroll2, so the first step back lands on the last entry, Check2,
    // and the last step on HScroll2 again: the cycle simply reversed. If the forward walk goes
    // wrong, this part starts from another place and fails with it.
    std::vector<std::string> expectedBackward(kTabCycle.rbegin(), kTabCycle.rend());
    EXPECT_EQ(backward, expectedBackward);
}

TEST_F(WindowTest, DisabledYagiCheckBoxDropsOutOfTheCycle) {
    ShowActive();
    // Check1 stands between Text9(6) and Check2 in the cycle. Once disabled it must be skipped in
    // both directions, so one Tab and one Backtab lead from one neighbour to the other and back.
    Window.SetEnabled({Ctl::Check1}, false);
    Window.SetFocus({Ctl::Text9, 6});
    ASSERT_EQ(FocusedControl(), "Text9(6)");
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedControl(), "Check2");
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedControl(), "Text9(6)");
}

TEST_F(WindowTest, ClickingLabelsAndFramesLeavesTheFocusWhereItWas) {
    ShowActive();
    for (const LayoutEntry& entry : kLayout) {
        if (entry.Type != Kind::Label && entry.Type != Kind::Frame) {
            continue;
        }
        QWidget* widget = Get({entry.Name, entry.Index});
        SCOPED_TRACE(Str(widget->objectName()));
        // The focus is put back for each widget, so one that wrongly takes it fails alone and does
        // not spoil the checks of those after it.
        Window.SetFocus({Ctl::Text4});
        // The click lands near the top-left corner and not on the default centre, which in a frame
        // may be covered by one of its members.
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(FocusedControl(), "Text4");
    }
}

// ---- Sliders ----------------------------------------------------------------------------

TEST_F(WindowTest, SliderKeysStepAndClampAtTheEnds) {
    const struct Case {
        const char* What;
        int Start;
        std::vector<Qt::Key> Keys;
        int Expected;
    } cases[] = {
        {"Right steps up", 0, {Qt::Key_Right}, 20},
        {"Left steps down", 1000, {Qt::Key_Left}, 980},
        {"PageDown pages up", 0, {Qt::Key_PageDown}, 500},
        {"PageUp pages down", 1000, {Qt::Key_PageUp}, 500},
        {"Home goes to the start", 1000, {Qt::Key_Home}, 0},
        {"End goes to the end", 0, {Qt::Key_End}, kSliderMax},
        {"Left at the start stays", 0, {Qt::Key_Left}, 0},
        {"PageUp near the start clamps", 100, {Qt::Key_PageUp}, 0},
        {"Right at the end stays", kSliderMax, {Qt::Key_Right}, kSliderMax},
        {"End then PageDown stays at the end", 0, {Qt::Key_End, Qt::Key_PageDown}, kSliderMax},
    };
    for (Ctl name : kSliders) {
        auto* bar = Get<QScrollBar>({name});
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), kSliderMax);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(name)) + ": " + c.What);
            Window.SetValue({name}, c.Start);
            for (Qt::Key key : c.Keys) {
                // Keys are sent straight to the bar and not through Press, so the window need be
                // neither shown nor active.
                QTest::keyClick(bar, key);
            }
            EXPECT_EQ(Window.Value({name}), c.Expected);
        }
    }
}

// The keypad's keys arrive with the keypad modifier, and Shift or Ctrl add theirs: every one
// of them steps the way its key points, by the steps of 20 and 500.
TEST_F(WindowTest, SliderKeysStepTheSameWayWithAnyModifierOrFromTheKeypad) {
    const struct Key {
        Qt::Key Code;
        int Expected;  // from 1000
    } keys[] = {{Qt::Key_Right, 1020}, {Qt::Key_Left, 980},      {Qt::Key_Down, 1020},
                {Qt::Key_Up, 980},     {Qt::Key_PageDown, 1500}, {Qt::Key_PageUp, 500},
                {Qt::Key_Home, 0},     {Qt::Key_End, kSliderMax}};
    const struct Modifier {
        const char* What;
        Qt::KeyboardModifiers Held;
    } modifiers[] = {{"plain", Qt::NoModifier},
                     {"keypad", Qt::KeypadModifier},
                     {"Shift", Qt::ShiftModifier},
                     {"Ctrl", Qt::ControlModifier},
                     {"Alt", Qt::AltModifier},
                     {"Shift on the keypad", Qt::ShiftModifier | Qt::KeypadModifier},
                     {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier}};
    auto* bar = Get<QScrollBar>({Ctl::HScroll2});
    ASSERT_NE(bar, nullptr);
    for (const Modifier& modifier : modifiers) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(modifier.What) + " key " + std::to_string(key.Code));
            // Every combination starts again from 1000, far enough from both ends that no single
            // step is clamped and a step in the wrong direction shows: 980 in place of 1020.
            Window.SetValue({Ctl::HScroll2}, 1000);
            QTest::keyClick(bar, key.Code, modifier.Held);
            EXPECT_EQ(Window.Value({Ctl::HScroll2}), key.Expected);
        }
    }
}

TEST_F(WindowTest, QuickClicksOnArrowAndTrackStepOnce) {
    ShowActive();
    const struct Case {
        const char* What;
        QStyle::SubControl Part;
        int Expected;
    } cases[] = {
        {"right arrow", QStyle::SC_ScrollBarAddLine, 20},
        {"track right of the thumb", QStyle::SC_ScrollBarAddPage, 500},
    };
    auto* bar = Get<QScrollBar>({Ctl::HScroll1});
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The bar is set back first because the second case would otherwise start from 20. The
        // write may itself notify, so the count is read after it; and the click position is worked
        // out after it too, since the track to the right of the thumb depends on the value.
        Window.SetValue({Ctl::HScroll1}, 0);
        const int before = NotifiedBy(Ctl::HScroll1);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, CentreOf(bar, c.Part));
        // Events still waiting are let through before the checks, so a second step already queued
        // by the click would be seen in the value and the count.
        QCoreApplication::processEvents();
        EXPECT_EQ(Window.Value({Ctl::HScroll1}), c.Expected);
        EXPECT_EQ(NotifiedBy(Ctl::HScroll1) - before, 1);
    }
}

TEST_F(WindowTest, DraggingTheThumbNotifiesWhileItMoves) {
    ShowActive();
    auto* bar = Get<QScrollBar>({Ctl::HScroll3});
    ASSERT_NE(bar, nullptr);
    QPoint at = CentreOf(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 5; ++step) {
        // Five moves of 20 pixels take the thumb 100 pixels to the right of where it was pressed;
        // the position is kept so that the release happens where the last move ended.
        at += QPoint(20, 0);
        SendDragMove(bar, at);
    }
    // Count and value are taken while the button is still down. Read after the release, they could
    // not tell a slider that notifies during the drag from one that notifies only at its end.
    const int notifiedWhileDragging = NotifiedBy(Ctl::HScroll3);
    const int valueWhileDragging = Window.Value({Ctl::HScroll3});
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_GT(notifiedWhileDragging, 1);
    EXPECT_GT(valueWhileDragging, 0);
}

// ---- Notifications ----------------------------------------------------------------------

// The same table as on the panel tests' fake (tests/notify_contract.h).
TEST_F(WindowTest, WritesFromCodeNotifyInsideTheWriteAndOnlyOnAChange) {
    ExpectNotifyOnChange(Window);
}

// Mouse and keyboard must each toggle the box and notify once: the click takes the value from 0 to
// 1, Space from 1 back to 0.
TEST_F(WindowTest, UserClicksACheckBoxOnceByMouseOrSpace) {
    ShowActive();
    auto* check = Get<QCheckBox>({Ctl::Check2});
    ASSERT_NE(check, nullptr);

    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, CheckBoxIndicatorCentre(check));
    EXPECT_EQ(NotifiedBy(Ctl::Check2), 1);
    EXPECT_EQ(Window.Value({Ctl::Check2}), 1);

    Window.SetFocus({Ctl::Check2});
    ASSERT_EQ(FocusedControl(), "Check2");
    Press(Qt::Key_Space);
    EXPECT_EQ(NotifiedBy(Ctl::Check2), 2);
    EXPECT_EQ(Window.Value({Ctl::Check2}), 0);
    // Leaving out Form1's count from showing the window, the two notifications of Check2 are the
    // only ones: no other control was touched.
    EXPECT_EQ(NotifiedInAll() - NotifiedBy(Ctl::Form1), 2);
}

TEST_F(WindowTest, DisabledCheckBoxIgnoresTheMouse) {
    ShowActive();
    for (Ctl name : {Ctl::Check1, Ctl::Check2}) {
        SCOPED_TRACE(NameOf(name));
        Window.SetEnabled({name}, false);
        auto* check = Get<QCheckBox>({name});
        ASSERT_NE(check, nullptr);
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, CheckBoxIndicatorCentre(check));
        // The count covers the whole test, so it also shows that disabling the box does not
        // notify.
        EXPECT_EQ(NotifiedBy(name), 0);
        EXPECT_EQ(Window.Value({name}), 0);
    }
}

// Adds four items to the combo box and shows the window before each test. The work is in SetUp and
// not in a constructor because fatal assertions are allowed there, and when one fails gtest skips
// the test's body. The items begin with a space, so texts compared with them must too.
class ComboTest : public WindowTest {
  protected:
    void SetUp() override {
        for (const char* item : {" 250 Hz", " 500 Hz", " 1500 Hz", " 2500 Hz"}) {
            Window.AddItem({Ctl::Combo1}, item);
        }
        Combo = Get<QComboBox>({Ctl::Combo1});
        ASSERT_NE(Combo, nullptr);
        ASSERT_EQ(Combo->count(), 4);
        ShowActive();
    }

    QComboBox* Combo = nullptr;
};

TEST_F(ComboTest, WrittenTextReadsBackWithoutAClick) {
    Window.SetText({Ctl::Combo1}, " 500 Hz");
    EXPECT_EQ(Window.Text({Ctl::Combo1}), " 500 Hz");
    // This text matches no item. The box must hold it all the same, and writing either kind of
    // text must not count as a choice.
    Window.SetText({Ctl::Combo1}, " 777 Hz");
    EXPECT_EQ(Window.Text({Ctl::Combo1}), " 777 Hz");
    EXPECT_EQ(NotifiedBy(Ctl::Combo1), 0);
}

// Even a typed text equal to an item's, confirmed with Enter or left by Tab, is not a choice from
// the list and gives no notification.
TEST_F(ComboTest, TypingIntoTheEditFieldNeverClicks) {
    const struct Case {
        const char* What;
        const char* Typed;
        Qt::Key Finish;  // Key_unknown: none
    } cases[] = {
        {"typing only", " 75", Qt::Key_unknown},
        {"other text and Enter", " 750 Hz", Qt::Key_Return},
        {"an item's text and Enter", " 2500 Hz", Qt::Key_Return},
        {"an item's text and Tab away", " 1500 Hz", Qt::Key_Tab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Window.SetText({Ctl::Combo1}, "");
        Window.SetFocus({Ctl::Combo1});
        ASSERT_EQ(FocusedControl(), "Combo1");
        Type(QString::fromLatin1(c.Typed));
        if (c.Finish != Qt::Key_unknown) {
            Press(c.Finish);
        }
        EXPECT_EQ(NotifiedInAll() - NotifiedBy(Ctl::Form1), 0);
        // Enter must not add the typed text to the list, which an editable QComboBox does by
        // default.
        EXPECT_EQ(Combo->count(), 4);
        EXPECT_EQ(Window.Text({Ctl::Combo1}), c.Typed);
    }
}

// Each choice follows a typed text confirmed with Enter, which must not leave the list
// deaf to the choices after it.
TEST_F(ComboTest, ChoosingFromTheListClicksOnce) {
    enum class Pick { ArrowAndEnter, MouseOnItem };
    const struct Case {
        const char* What;
        Qt::Key Opener;
        Qt::KeyboardModifiers OpenerModifiers;
        Pick How;
    } cases[] = {
        {"Alt+Down, Down and Enter", Qt::Key_Down, Qt::AltModifier, Pick::ArrowAndEnter},
        {"F4 and a click on the item", Qt::Key_F4, Qt::NoModifier, Pick::MouseOnItem},
    };
    QAbstractItemView* list = Combo->view();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Window.SetText({Ctl::Combo1}, "");
        Window.SetFocus({Ctl::Combo1});
        Type(QStringLiteral(" 250 Hz"));
        Press(Qt::Key_Return);
        Window.SetText({Ctl::Combo1}, " 500 Hz");
        // Read after the typing and the write above, so that only what the opening and the choice
        // bring about is counted.
        const int before = NotifiedBy(Ctl::Combo1);

        Press(c.Opener, c.OpenerModifiers);
        // Fatal, because the keys and clicks below go to the list and would mean nothing if it had
        // not opened.
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(NotifiedBy(Ctl::Combo1), before);  // opening the list is no choice
        if (c.How == Pick::ArrowAndEnter) {
            // The box shows " 500 Hz", row 1, when the list opens. One Down moves to row 2, " 1500
            // Hz", the same item the mouse case clicks, so both ways share one expected text.
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            // Item rectangles are in the coordinates of the list's viewport, so the click is sent
            // to the viewport and not to the list itself.
            const QRect item = list->visualRect(list->model()->index(2, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        }
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(NotifiedBy(Ctl::Combo1) - before, 1);
        EXPECT_EQ(Window.Text({Ctl::Combo1}), " 1500 Hz");
    }
}

// With the list closed each arrow key is a choice of its own and notifies once. From row 1 the
// keys lead to rows 2, 3 and back to 2.
TEST_F(ComboTest, ArrowKeysOnTheClosedBoxStepThroughTheItems) {
    Window.SetText({Ctl::Combo1}, " 500 Hz");
    Window.SetFocus({Ctl::Combo1});
    const struct Step {
        Qt::Key Key;
        const char* Shown;
    } steps[] = {{Qt::Key_Down, " 1500 Hz"}, {Qt::Key_Down, " 2500 Hz"}, {Qt::Key_Up, " 1500 Hz"}};
    int expectedClicks = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Shown);
        Press(step.Key);
        EXPECT_EQ(NotifiedBy(Ctl::Combo1), ++expectedClicks);
        EXPECT_EQ(Window.Text({Ctl::Combo1}), step.Shown);
    }
}

TEST_F(WindowTest, TypingIntoTextBoxesNotifiesNothingAndTheTextStays) {
    ShowActive();
    const struct Case {
        ControlKey Box;
        const char* Typed;
    } cases[] = {{{Ctl::Text2}, "384400 km"}, {{Ctl::Text9, 0}, "Yagi 4x"}, {{Ctl::Text3}, "30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.Box.Name));
        // A text box starts out showing its own name, so it is emptied first; otherwise the typed
        // text would be mixed with that.
        Window.SetText(c.Box, "");
        Window.SetFocus(c.Box);
        Type(QString::fromLatin1(c.Typed));
        EXPECT_EQ(Window.Text(c.Box), c.Typed);
    }
    EXPECT_EQ(NotifiedInAll() - NotifiedBy(Ctl::Form1), 0);
}

TEST_F(WindowTest, MouseClickPressesEachButtonOnce) {
    ShowActive();
    for (Ctl name : {Ctl::Command1, Ctl::Command2}) {
        SCOPED_TRACE(NameOf(name));
        // The total is taken before each click, so its rise by exactly 1 shows that neither the
        // other button nor any other bound control was notified.
        const int before = NotifiedInAll();
        QTest::mouseClick(Get({name}), Qt::LeftButton);
        EXPECT_EQ(NotifiedBy(name), 1);
        EXPECT_EQ(NotifiedInAll() - before, 1);
    }
}

// Neither button may act as the window's default or cancel button. The counts are not reset
// between keys, so a single press by any earlier key makes all later checks fail as well; the
// first failing trace names the cause.
TEST_F(WindowTest, EnterAndEscapePressNoButton) {
    ShowActive();
    const ControlKey focused[] = {{Ctl::HScroll2}, {Ctl::Text9, 0}, {Ctl::Text4}};
    for (const ControlKey& control : focused) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(NameOf(control.Name)) + " key " + std::to_string(key));
            Window.SetFocus(control);
            Press(key);
            EXPECT_EQ(NotifiedBy(Ctl::Command1), 0);
            EXPECT_EQ(NotifiedBy(Ctl::Command2), 0);
        }
    }
}

// Only the first line of a multi-line readout shows; whatever is typed into it, Enter or a
// text longer than the box, that line stays where it was, whole.
TEST_F(WindowTest, TypingIntoAMultiLineReadoutNeverScrollsItsFirstLineAway) {
    ShowActive();
    const struct Case {
        const char* What;
        std::vector<Qt::Key> Keys;
        const char* Typed;
    } cases[] = {
        {"Enter", {Qt::Key_End, Qt::Key_Return}, ""},
        {"Enter on the keypad", {Qt::Key_End, Qt::Key_Enter}, ""},
        {"Enter and more lines", {Qt::Key_End, Qt::Key_Return, Qt::Key_Return}, "more"},
        {"a long text", {Qt::Key_End}, " and a text far too long for one line of this box"},
    };
    for (const ControlKey box :
         {ControlKey{Ctl::Text2}, ControlKey{Ctl::Text4}, ControlKey{Ctl::Text1, 3}}) {
        auto* edit = Get<QTextEdit>(box);
        ASSERT_NE(edit, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(Str(edit->objectName()) + ": " + c.What);
            Window.SetText(box, "384400 km");
            Window.SetFocus(box);
            for (Qt::Key key : c.Keys) {
                Press(key);
            }
            Type(QString::fromLatin1(c.Typed));
            EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
            EXPECT_EQ(edit->horizontalScrollBar()->value(), 0);
            // The first line's place in the box: its top at the box's top margin, its whole
            // height inside the box.
            const QRect first = edit->cursorRect(QTextCursor(edit->document()));
            // The rectangle is relative to the viewport, so a top below 0 would mean that the line
            // had been moved up out of sight.
            EXPECT_GE(first.top(), 0);
            EXPECT_LE(first.bottom(), edit->viewport()->height());
        }
    }
}

// A paste into a multi-line readout: of nothing (an X clipboard that nobody owns offers no
// format at all, which Qt 6.4's own text control reads past) it leaves the box as it was, and
// of a text it inserts that text, as typing would.
TEST_F(WindowTest, PastingNothingIntoAMultiLineReadoutLeavesItAsItWas) {
    ShowActive();
    const struct Case {
        const char* What;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } cases[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                 {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
    for (const ControlKey box :
         {ControlKey{Ctl::Text2}, ControlKey{Ctl::Text4}, ControlKey{Ctl::Text1, 3}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(NameOf(box.Name) + std::string(": ") + c.What);
            Window.SetText(box, "384400 km");
            Window.SetFocus(box);
            // An empty QMimeData offers no format at all. The clipboard takes ownership of it, so
            // it is not deleted here.
            QApplication::clipboard()->setMimeData(new QMimeData);
            Press(c.Key, c.Modifiers);
            EXPECT_EQ(Window.Text(box), "384400 km");
            QApplication::clipboard()->setText(QStringLiteral("1 "));
            // The cursor goes to the start of the line so that the place of the insertion is
            // known: "1 " pasted before "384400 km" gives "1 384400 km".
            Press(Qt::Key_Home);
            Press(c.Key, c.Modifiers);
            EXPECT_EQ(Window.Text(box), "1 384400 km");
        }
    }
    EXPECT_EQ(NotifiedInAll() - NotifiedBy(Ctl::Form1), 0);
}

// A window of fixed size has nothing to maximise: the desktop is asked for no such button,
// and still for the title, the system menu, minimise and close.
TEST_F(WindowTest, FixedSizeWindowOffersNoMaximiseButton) {
    ShowActive();
    const Qt::WindowFlags flags = Window.Form()->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint}) {
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    }
    // Equal minimum and maximum sizes are what fix the window's size, apart from the buttons
    // offered.
    EXPECT_EQ(Window.Form()->minimumSize(), Window.Form()->maximumSize());
}

TEST_F(WindowTest, ShowLoadsOnceBeforeTheWindowIsVisible) {
    int loads = 0;
    // Starts as true so that the check below fails if the load callback never runs.
    bool visibleDuringLoad = true;
    Window.Bind(Ctl::Form1, [&] {
        ++loads;
        visibleDuringLoad = Window.Form()->isVisible();
    });
    ShowActive();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(visibleDuringLoad);
    EXPECT_TRUE(Window.Form()->isVisible());
}

// The style is the application's, installed once by main: building a window must not replace
// it, which would restyle every window already built.
TEST_F(WindowTest, AnotherWindowLeavesTheApplicationsStyleAlone) {
    const QStyle* installed = QApplication::style();
    const QtWindow another;
    EXPECT_EQ(QApplication::style(), installed);
    EXPECT_EQ(Window.Form()->style(), installed);
}

// ---- Labels and captions ----------------------------------------------------------------

TEST_F(WindowTest, LabelsAreOpaqueAndWrap) {
    for (const LayoutEntry& entry : kLayout) {
        if (entry.Type != Kind::Label) {
            continue;
        }
        auto* label = Get<QLabel>({entry.Name, entry.Index});
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(Str(label->objectName()));
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_TRUE(label->wordWrap());
    }
}

TEST_F(WindowTest, UnfilledReadoutsShowTheirOwnNames) {
    // The names include the index of an array element, as in "Text9(0)", so a readout wired to the
    // wrong element is noticed too.
    for (const LayoutEntry& entry : kLayout) {
        const ControlKey key{entry.Name, entry.Index};
        QWidget* widget = Get(key);
        SCOPED_TRACE(Str(widget->objectName()));
        if (entry.Type == Kind::TextBox) {
            EXPECT_EQ(Window.Text(key), Str(widget->objectName()));
        } else if (entry.Name == Ctl::Label1 || entry.Name == Ctl::Label6) {
            EXPECT_EQ(Str(qobject_cast<QLabel*>(widget)->text()), Str(widget->objectName()));
        }
    }
    const QString verdict = Get<QLabel>({Ctl::Label7, 0})->text();
    EXPECT_FALSE(verdict.isEmpty());
    EXPECT_FALSE(verdict.contains(QLatin1Char(' ')));
    // All seven verdict labels are compared with the first, so the test need not spell out their
    // text.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Get<QLabel>({Ctl::Label7, i})->text(), verdict);
    }
}

TEST_F(WindowTest, CaptionsKeepTheirSpacing) {
    EXPECT_EQ(Str(Get<QLabel>({Ctl::Label8})->text()),
              "Gain >51 dBi equiv. to Aperture < avg  Moon radius (16 ')");
    EXPECT_EQ(Str(Get<QLabel>({Ctl::Label10})->text()),
              "Notes:  (1) Antenna System too big       (2) Power too high     (3) Both (1) "
              "and (2)");
    const std::string title = Str(Window.Form()->windowTitle());
    const std::string head = " Corvatel." + std::string(36, ' ');
    // Makes sure there is a character after the head before it is looked at. The head is 10
    // characters and 36 spaces, 46 in all, so title[46] must be no space: the gap is exactly 36
    // and not longer.
    ASSERT_GT(title.size(), head.size());
    EXPECT_EQ(title.substr(0, head.size()), head);
    EXPECT_NE(title[head.size()], ' ');
}

TEST_F(WindowTest, LabelStylesFollowTheWrites) {
    auto* label = Get<QLabel>({Ctl::Label8});
    ASSERT_NE(label, nullptr);
    // The starting state is asserted so that the check after the write proves a change; the
    // alignment below is handled in the same way.
    ASSERT_FALSE(label->font().bold());
    Window.SetBold({Ctl::Label8}, true);
    EXPECT_TRUE(label->font().bold());

    // White on black is the label's face and text swapped.
    const QPalette desktop = QApplication::palette();
    Window.SetBackColour({Ctl::Label8}, Colour::WindowText);
    Window.SetTextColour({Ctl::Label8}, Colour::Window);
    // A palette holds separate colours for active, inactive and disabled widgets, so the group is
    // named and the result does not depend on whether the window is active.
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::Window),
              desktop.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText),
              desktop.color(QPalette::Active, QPalette::Window));

    ASSERT_FALSE(label->alignment() & Qt::AlignHCenter);
    Window.SetAlignment({Ctl::Label8}, Alignment::Centre);
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);

    Window.SetEnabled({Ctl::Label8}, false);
    EXPECT_FALSE(label->isEnabled());
    // A disabled label is drawn in the palette's disabled colours, so the text colour written
    // above must not leave it plain white there.
    EXPECT_NE(label->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
}

// In the standard scheme, which the widget tests run in, a text box's own colours are white
// and black, so the warning is exactly white on black and the normal look black on white.
TEST_F(WindowTest, TextBoxColoursFollowTheWrites) {
    // The expected colours below are fixed black and white, so the test stops at once if the
    // palette it runs in is another.
    ASSERT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    ASSERT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    const struct Case {
        Colour Back, Text;
        QColor ShownBack, ShownText;
    } cases[] = {{Colour::WindowText, Colour::Window, Qt::black, Qt::white},
                 {Colour::Window, Colour::WindowText, Qt::white, Qt::black}};
    // The warning look comes first and the normal one second, so the second case also proves that
    // a box can be turned back.
    for (const Case& c : cases) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(MemberName("Text9", i) + " back " + Str(c.ShownBack.name()));
            // For a text box the two colours land in the palette's Base and Text roles, where a
            // label uses Window and WindowText.
            Window.SetBackColour({Ctl::Text9, i}, c.Back);
            Window.SetTextColour({Ctl::Text9, i}, c.Text);
            const QPalette palette = Get({Ctl::Text9, i})->palette();
            EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), c.ShownBack);
            EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), c.ShownText);
        }
    }
}

// ---- Screen-reader names ----------------------------------------------------------------

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

TEST_F(WindowTest, EveryControlHasItsOwnAccessibleName) {
    // Captions of all frames are gathered before any control is checked, so the order of the
    // layout table does not matter. A control that is announced only by the title of a frame then
    // fails.
    std::vector<QString> frameCaptions;
    for (const LayoutEntry& entry : kLayout) {
        if (entry.Type == Kind::Frame) {
            frameCaptions.push_back(Get<QGroupBox>({entry.Name, entry.Index})->title());
        }
    }
    for (const LayoutEntry& entry : kLayout) {
        QWidget* widget = Get({entry.Name, entry.Index});
        SCOPED_TRACE(Str(widget->objectName()));
        const QString name = AccessibleName(widget);
        if (entry.Type == Kind::Label) {
            EXPECT_EQ(name, qobject_cast<QLabel*>(widget)->text());
        } else if (entry.Type != Kind::Frame) {
            EXPECT_FALSE(name.trimmed().isEmpty());
            for (const QString& caption : frameCaptions) {
                EXPECT_NE(name, caption);
            }
        }
    }

    const QString distance = AccessibleName(Get({Ctl::HScroll1}));
    // Only key words are looked for, in any case, so the wording of the name may change as long as
    // it still says what the slider sets.
    for (const char* word : {"earth", "moon", "distance"}) {
        EXPECT_TRUE(distance.contains(QLatin1String(word), Qt::CaseInsensitive)) << word;
    }
    const QString echo = AccessibleName(Get({Ctl::Text6, 2}));
    EXPECT_TRUE(echo.contains(QLatin1String("1296")));
    EXPECT_TRUE(echo.contains(QLatin1String("echo"), Qt::CaseInsensitive));
}

TEST_F(WindowTest, RewrittenLabelIsReadByItsNewText) {
    Window.SetText({Ctl::Label7, 3}, "OK (2)");
    EXPECT_EQ(AccessibleName(Get({Ctl::Label7, 3})), QStringLiteral("OK (2)"));
}

// ---- The widget tests' watchdog ---------------------------------------------------------

// A modal dialog that nothing in the test closes. Should the watchdog miss it, a timer closes
// it after 10 s, and the failure the test expects is missing.
void ShowStrayDialog() {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Stray"), QStringLiteral("Left open"));
    box.setObjectName(QStringLiteral("StrayBox"));
    QTimer::singleShot(10'000, &box, [&box] { box.done(QMessageBox::Cancel); });
    box.exec();
}

using StrayDialogWatchdog = UiTest;

// The macro catches the failures raised while the dialog is open and passes only if there is
// exactly one, non-fatal, containing the given text. Afterwards no visible modal window may
// remain, as that would block the tests that follow.
TEST_F(StrayDialogWatchdog, FailsTheTestByTheNameOfAStrayDialogAndClosesIt) {
    EXPECT_NONFATAL_FAILURE(ShowStrayDialog(),
                            "stray dialog: QMessageBox StrayBox \"Stray\": Left open");
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible() && widget->isModal()) << WidgetName(widget);
    }
}

}  // namespace
}  // namespace corvatel
