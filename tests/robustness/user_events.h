// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Random use of Corvatel's main window, the way a user works it: slider writes, keys on a
// focused slider and thumb drags; check-box clicks and Space; picks from the bandwidth list
// and with the arrow keys on the closed box; the default-settings button; Tab and Shift+Tab;
// and typing of any Unicode, pastes of 100 kB, of nothing (an empty clipboard) and Enter in
// every text box and in the combo box's edit field. Seeded, so that a seed replays the same
// sequence. Shared by the random event-sequence test, which checks the window after every
// event, and by the driver that is preloaded into the real binary, which may send the clicks
// and keys through a real X server instead (RealInput). It never touches the Quit button.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/widget_fixture.h"

namespace corvatel::drive {

// A number the environment gives a run (CORVATEL_SEED, CORVATEL_EVENTS), or `fallback`.
inline std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// A way to send clicks and keys as a user's arrive, through the display server, for the driver
// on a real X server. Each call returns once the window has received the event, or false when
// it cannot send that event (the point is covered, the widget does not have the focus), and
// QTest then hands it to the widget instead.
class RealInput {
  public:
    virtual ~RealInput() = default;
    virtual bool Click(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                       QPoint at) = 0;
    virtual bool Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) = 0;
};

enum class EventKind {
    SliderWrite,    // QScrollBar::setValue, as code or an assistive tool writes the position
    SliderKeys,     // arrows, PageUp, PageDown, Home, End on the focused slider
    ThumbDrag,      // press on the thumb, moves, release
    SliderClick,    // clicks on the arrows and the trough, the mouse wheel
    CheckClick,     // mouse click on a check box
    CheckSpace,     // Space on a focused check box
    ListPick,       // the list opened, then a bandwidth picked with the mouse or the keys,
                    // or the list dismissed with Escape
    ArrowPick,      // arrow or page keys, or the mouse wheel, on the closed combo box
    DefaultsClick,  // the default-settings button, by mouse or Space
    TabKey,         // Tab or Shift+Tab from the focused control
    Typing,         // keys with text, editing keys, shortcuts
    Paste,          // a 100 kB paste, or a paste from an empty clipboard
    Enter,          // Return or keypad Enter
};

// The sliders' small change, for the arrow buttons and the arrow keys, and their large
// change, for a click in the track and the page keys, in positions.
inline constexpr int kSmallStep = 20;
inline constexpr int kLargeStep = 500;

// One write, key press or click on a slider, with the positions before and after it and what
// the sliders' design says it does: a write of `Written`, clamped to 0 to 32767; or a step
// of `Size` positions, 20 (arrow buttons and arrow keys) or 500 (the track and the page
// keys), to the right (`Direction` +1), to the left (-1) or either way (0, a key that points
// neither way), clamped at both ends. Neither for what the design leaves to the toolkit:
// Home, End, the wheel, middle and Shift clicks.
struct SliderStep {
    std::string What;
    int From = 0;  // positions
    int To = 0;
    std::optional<int> Written;
    int Size = 0;
    int Direction = 0;
};

struct UserEvent {
    EventKind Kind;
    QWidget* Target;                     // the control the event went to
    bool Chosen = false;                 // ListPick: the list closed on a choice
    std::string Description;             // what was done, for a failure message
    std::vector<SliderStep> Steps = {};  // slider writes, keys and clicks, in order
};

class UserEvents {
  public:
    explicit UserEvents(QWidget* form, std::uint64_t seed, int pasteLength = 100'000)
        : Form(form), Random(seed), PasteLength(pasteLength) {
        for (const char* name :
             {"HScroll1", "HScroll2", "HScroll3", "HScroll4", "HScroll5", "HScroll6"}) {
            Sliders.push_back(Find<QScrollBar>(name));
        }
        Checks = {Find<QCheckBox>("Check1"), Find<QCheckBox>("Check2")};
        Combo = Find<QComboBox>("Combo1");
        Defaults = Find<QPushButton>("Command1");
        for (const char* name : {"Text2", "Text3", "Text4", "Text5", "Text7", "Text8"}) {
            Boxes.push_back(Find<QWidget>(name));
        }
        for (const char* array : {"Text1", "Text6", "Text9"}) {
            for (int i = 0; i < 7; ++i) {
                Boxes.push_back(Find<QWidget>(MemberName(array, i)));
            }
        }
    }

    const std::vector<QWidget*>& TextBoxes() const { return Boxes; }

    // Sends the clicks and keys that it can through INPUT from now on (nullptr: none).
    void SendThrough(RealInput* input) { Input = input; }

    // Performs one random event and says what it was.
    UserEvent Next() {
        // Weights of the event kinds, in the order of EventKind.
        static constexpr std::array<double, 13> kWeights = {14, 11, 7, 5,  8,   4,  6,
                                                            6,  4,  6, 21, 0.5, 7.5};
        std::discrete_distribution<int> kind(kWeights.begin(), kWeights.end());
        switch (static_cast<EventKind>(kind(Random))) {
            case EventKind::SliderWrite:
                return SliderWrite();
            case EventKind::SliderKeys:
                return SliderKeys();
            case EventKind::ThumbDrag:
                return ThumbDrag();
            case EventKind::SliderClick:
                return SliderClick();
            case EventKind::CheckClick:
                return CheckClick();
            case EventKind::CheckSpace:
                return CheckSpace();
            case EventKind::ListPick:
                return ListPick();
            case EventKind::ArrowPick:
                return ArrowPick();
            case EventKind::DefaultsClick:
                return DefaultsClick();
            case EventKind::TabKey:
                return TabKey();
            case EventKind::Typing:
                return Typing();
            case EventKind::Paste:
                return Paste();
            case EventKind::Enter:
                return Enter();
        }
        return Typing();
    }

    // Random text of `length` code points: ASCII, digits and number-like words, Latin,
    // combining marks, scripts of both directions, characters outside the BMP (surrogate
    // pairs), format characters and control characters; `loneSurrogates` adds unpaired
    // halves of surrogate pairs, which only a paste can bring.
    QString RandomText(int length, bool loneSurrogates = false) {
        static const char* const kWords[] = {"nan",  "inf",   "-inf",    "1e308",   "-0",
                                             "0x1F", " Hz",   "2500",    " 500 Hz", "\u00b0K",
                                             "dBi",  "Text2", "Verdict", "%s%n",    "\\0"};
        QString text;
        for (int i = 0; i < length; ++i) {
            const int group = Int(0, 99);
            char32_t c = 0;
            if (group < 30) {
                c = static_cast<char32_t>(Int(0x20, 0x7e));
            } else if (group < 36) {
                text += QString::fromUtf8(kWords[Int(0, std::size(kWords) - 1)]);
                continue;
            } else if (group < 46) {
                c = static_cast<char32_t>(Int(0xa0, 0x24f));
            } else if (group < 56) {
                c = static_cast<char32_t>(Chance(0.8) ? Int(0x300, 0x36f) : Int(0x20d0, 0x20ff));
            } else if (group < 66) {
                static constexpr std::array<std::array<int, 2>, 5> kScripts = {{{0x590, 0x5ff},
                                                                                {0x600, 0x6ff},
                                                                                {0x900, 0x97f},
                                                                                {0x4e00, 0x9fff},
                                                                                {0xac00, 0xd7a3}}};
                const auto& range = kScripts[static_cast<std::size_t>(Int(0, 4))];
                c = static_cast<char32_t>(Int(range[0], range[1]));
            } else if (group < 76) {
                c = static_cast<char32_t>(Chance(0.6) ? Int(0x1f300, 0x1faff)
                                                      : Int(0x10000, 0x10ffff));
            } else if (group < 84) {
                static constexpr char32_t kFormat[] = {0x200b, 0x200c, 0x200d, 0x200e, 0x200f,
                                                       0x202a, 0x202e, 0x2028, 0x2029, 0xfeff,
                                                       0xfffd, 0xfffe, 0xffff, 0x00ad, 0x034f};
                c = kFormat[Int(0, std::size(kFormat) - 1)];
            } else if (group < 92) {
                c = static_cast<char32_t>(Chance(0.7) ? Int(0, 0x1f)
                                                      : (Chance(0.5) ? 0x7f : Int(0x80, 0x9f)));
            } else if (loneSurrogates && group < 95) {
                text += QChar(static_cast<char16_t>(Int(0xd800, 0xdfff)));
                continue;
            } else {
                c = static_cast<char32_t>(Int(0x30, 0x39));
            }
            text += QString::fromUcs4(&c, 1);
        }
        return text;
    }

    // Text a plain keyboard types: printable ASCII with Backspace, Tab, Return and Escape.
    QString KeyboardText(int length) {
        static constexpr char kControls[] = {'\b', '\t', '\r', '\x1b'};
        QString text;
        for (int i = 0; i < length; ++i) {
            text += QChar::fromLatin1(Chance(0.05) ? kControls[Int(0, std::size(kControls) - 1)]
                                                   : static_cast<char>(Int(0x20, 0x7e)));
        }
        return text;
    }

  private:
    template <class T>
    T* Find(const std::string& name) const {
        return Form->findChild<T*>(QString::fromStdString(name));
    }

    // A click or key press and release, through the real input where there is one.
    void ClickOn(QWidget* widget, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPoint at = QPoint()) {
        if (at.isNull()) {
            at = widget->rect().center();  // as QTest clicks
        }
        if (Input == nullptr || !Input->Click(widget, button, modifiers, at)) {
            QTest::mouseClick(widget, button, modifiers, at);
        }
    }
    void KeyOn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (Input == nullptr || !Input->Key(widget, key, modifiers)) {
            QTest::keyClick(widget, key, modifiers);
        }
    }

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }
    int Int(int low, std::size_t high) { return Int(low, static_cast<int>(high)); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(Random); }

    // Text for a failure message: printable ASCII as it is, everything else as \u{...}.
    static std::string Shown(const QString& text, qsizetype limit = 60) {
        std::string shown;
        const QList<uint> points = text.left(limit).toUcs4();
        for (const uint c : points) {
            if (c >= 0x20 && c < 0x7f) {
                shown += static_cast<char>(c);
            } else {
                shown += "\\u{" + QString::number(c, 16).toStdString() + "}";
            }
        }
        if (text.size() > limit) {
            shown += "... (" + std::to_string(text.size()) + " UTF-16 units)";
        }
        return shown;
    }

    QScrollBar* AnySlider() {
        return Sliders[static_cast<std::size_t>(Int(0, Sliders.size() - 1))];
    }

    UserEvent SliderWrite() {
        QScrollBar* bar = AnySlider();
        const int now = bar->value();
        const int max = bar->maximum();
        int value = 0;
        switch (Int(0, 8)) {
            case 0:
                value = Int(0, max);
                break;
            case 1:
                value = 0;
                break;
            case 2:
                value = max;
                break;
            case 3:
                value = now + (Chance(0.5) ? 20 : -20);
                break;
            case 4:
                value = now + (Chance(0.5) ? 500 : -500);
                break;
            case 5:
                // Within a step of an end, where the next step is clamped.
                value = Chance(0.5) ? Int(1, 499) : max - Int(1, 499);
                break;
            case 6:
                // Past an end.
                value = Chance(0.5) ? -Int(1, 1000) : max + Int(1, 1000);
                break;
            default:
                value = now + Int(-3, 3);
                break;
        }
        const std::string what = WidgetName(bar) + ".setValue(" + std::to_string(value) + ")";
        bar->setValue(value);
        return {EventKind::SliderWrite,
                bar,
                false,
                what + " from " + std::to_string(now),
                {{what, now, bar->value(), value}}};
    }

    UserEvent SliderKeys() {
        static constexpr std::array<Qt::Key, 8> kKeys = {
            Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        QScrollBar* bar = AnySlider();
        bar->setFocus(Qt::TabFocusReason);
        UserEvent event{EventKind::SliderKeys, bar, false,
                        WidgetName(bar) + " keys from " + std::to_string(bar->value()) + ":"};
        const int presses = Int(1, 4);
        for (int i = 0; i < presses; ++i) {
            const Qt::Key key = kKeys[static_cast<std::size_t>(Int(0, kKeys.size() - 1))];
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
            if (Chance(0.15)) {
                static constexpr std::array<Qt::KeyboardModifier, 3> kModifiers = {
                    Qt::ShiftModifier, Qt::ControlModifier, Qt::KeypadModifier};
                modifiers = kModifiers[static_cast<std::size_t>(Int(0, kModifiers.size() - 1))];
            }
            std::string name = QKeySequence(static_cast<int>(key) | static_cast<int>(modifiers))
                                   .toString()
                                   .toStdString();
            if (modifiers == Qt::KeypadModifier) {
                name = "keypad " + name;
            }
            const int from = bar->value();
            KeyOn(bar, key, modifiers);
            event.Description += " " + name;
            event.Steps.push_back(
                {name, from, bar->value(), std::nullopt, KeyStepSize(key), KeyDirection(key)});
        }
        return event;
    }

    // The step of each slider key: the arrows' small one, the page keys' large one; Left and
    // Right point the way they step.
    static int KeyStepSize(Qt::Key key) {
        switch (key) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                return kSmallStep;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                return kLargeStep;
            default:
                return 0;
        }
    }
    static int KeyDirection(Qt::Key key) {
        return key == Qt::Key_Right ? 1 : (key == Qt::Key_Left ? -1 : 0);
    }

    UserEvent ThumbDrag() {
        QScrollBar* bar = AnySlider();
        const QRect thumb = ThumbRect(bar);
        QPoint at = thumb.center() + QPoint(Int(-thumb.width() / 3, thumb.width() / 3), 0);
        std::string description =
            WidgetName(bar) + " drag from " + std::to_string(bar->value()) + ":";
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        const int moves = Int(0, 4);
        for (int i = 0; i < moves; ++i) {
            // Mostly along the bar; now and then far off it, where the thumb snaps back.
            at += QPoint(Int(-300, 300), Chance(0.1) ? Int(-120, 120) : Int(-4, 4));
            SendDragMove(bar, at);
            description += " (" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ")";
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
        return {EventKind::ThumbDrag, bar, false, description};
    }

    static void Wheel(QWidget* widget, QPoint at, int steps) {
        QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(),
                          QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(widget, &wheel);
    }

    UserEvent SliderClick() {
        QScrollBar* bar = AnySlider();
        const QRect thumb = ThumbRect(bar);
        const int middle = bar->height() / 2;
        const int from = bar->value();
        std::string description = WidgetName(bar) + " from " + std::to_string(from) + ": ";
        SliderStep step;
        const int choice = Int(0, 3);
        if (choice <= 1) {
            // On an arrow or the trough, left or right of the thumb; now and then with Shift.
            const bool left = Chance(0.5);
            const int x =
                left ? Int(0, std::max(0, thumb.left() - 1))
                     : Int(std::min(bar->width() - 1, thumb.right() + 1), bar->width() - 1);
            const bool shift = Chance(0.15);
            const QPoint at(x, middle);
            const QStyleOptionSlider option = ScrollBarOption(bar);
            const QStyle::SubControl part =
                bar->style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, at, bar);
            ClickOn(bar, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, at);
            step.What = std::string(shift ? "Shift+click" : "click") + " at x " +
                        std::to_string(x) + PartName(part);
            if (!shift) {
                step.Size =
                    part == QStyle::SC_ScrollBarSubLine || part == QStyle::SC_ScrollBarAddLine
                        ? kSmallStep
                        : (part == QStyle::SC_ScrollBarSubPage ||
                                   part == QStyle::SC_ScrollBarAddPage
                               ? kLargeStep
                               : 0);
                step.Direction =
                    part == QStyle::SC_ScrollBarAddLine || part == QStyle::SC_ScrollBarAddPage ? 1
                                                                                               : -1;
            }
        } else if (choice == 2) {
            const int x = Int(0, bar->width() - 1);
            ClickOn(bar, Qt::MiddleButton, Qt::NoModifier, QPoint(x, middle));
            step.What = "middle click at x " + std::to_string(x);
        } else {
            const int steps = Chance(0.5) ? Int(1, 3) : -Int(1, 3);
            Wheel(bar, QPoint(Int(0, bar->width() - 1), middle), steps);
            step.What = "wheel " + std::to_string(steps);
        }
        step.From = from;
        step.To = bar->value();
        return {EventKind::SliderClick, bar, false, description + step.What, {step}};
    }

    // Where on a slider a click landed, for a failure message.
    static std::string PartName(QStyle::SubControl part) {
        switch (part) {
            case QStyle::SC_ScrollBarSubLine:
                return " (left arrow)";
            case QStyle::SC_ScrollBarAddLine:
                return " (right arrow)";
            case QStyle::SC_ScrollBarSubPage:
                return " (track left of the thumb)";
            case QStyle::SC_ScrollBarAddPage:
                return " (track right of the thumb)";
            case QStyle::SC_ScrollBarSlider:
                return " (thumb)";
            default:
                return " (elsewhere)";
        }
    }

    UserEvent CheckClick() {
        QCheckBox* check = Checks[static_cast<std::size_t>(Int(0, 1))];
        QPoint at = check->rect().center();
        if (Chance(0.7)) {
            at = CheckBoxIndicatorCentre(check);
        }
        if (Chance(0.1)) {
            // A double click: press, release, the second press as a double click, release.
            QTest::mousePress(check, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(check, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(check, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(check, Qt::LeftButton, Qt::NoModifier, at);
            return {EventKind::CheckClick, check, false, "double click on " + WidgetName(check)};
        }
        ClickOn(check, Qt::LeftButton, Qt::NoModifier, at);
        return {EventKind::CheckClick, check, false, "click on " + WidgetName(check)};
    }

    UserEvent CheckSpace() {
        QCheckBox* check = Checks[static_cast<std::size_t>(Int(0, 1))];
        check->setFocus(Qt::TabFocusReason);  // a disabled box takes no focus and no key
        KeyOn(check, Qt::Key_Space);
        return {EventKind::CheckSpace, check, false, "Space on " + WidgetName(check)};
    }

    UserEvent ListPick() {
        const int row = Int(0, Combo->count() - 1);
        Combo->showPopup();
        QAbstractItemView* view = Combo->view();
        std::string how;
        bool dismissed = false;
        const int choice = Int(0, 9);
        if (choice < 6) {
            const QRect item = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
            how = "pick of row " + std::to_string(row) + " from the open list";
        } else if (choice < 9) {
            const int presses = Int(0, 4);
            const bool down = Chance(0.5);
            for (int i = 0; i < presses; ++i) {
                QTest::keyClick(view, down ? Qt::Key_Down : Qt::Key_Up);
            }
            QTest::keyClick(view, Qt::Key_Return);
            how = "open list, " + std::to_string(presses) + "x " + (down ? "Down" : "Up") +
                  ", Return";
        } else {
            QTest::keyClick(view, Qt::Key_Escape);
            dismissed = true;
            how = "open list dismissed with Escape";
        }
        const bool closed = !view->isVisible();
        if (!closed) {
            Combo->hidePopup();
        }
        const bool chosen = closed && !dismissed;
        // A desktop hands the activation back to the main window when the list closes; the
        // offscreen platform leaves it with the list's own window.
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != Form) {
            Form->activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(Form));
        }
        return {EventKind::ListPick, Combo, chosen,
                how + (closed ? "" : " (the list stayed open)")};
    }

    UserEvent ArrowPick() {
        static constexpr std::array<Qt::Key, 4> kKeys = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                                                         Qt::Key_PageDown};
        ClickOn(Combo->lineEdit(), Qt::LeftButton);
        std::string description =
            "keys on the closed Combo1 from row " + std::to_string(Combo->currentIndex()) + ":";
        const int presses = Int(1, 3);
        for (int i = 0; i < presses; ++i) {
            if (Chance(0.2)) {
                const int steps = Chance(0.5) ? 1 : -1;
                Wheel(Combo, Combo->rect().center(), steps);
                description += " wheel " + std::to_string(steps);
                continue;
            }
            const Qt::Key key = kKeys[static_cast<std::size_t>(Int(0, kKeys.size() - 1))];
            KeyOn(Combo, key);
            description += " " + QKeySequence(key).toString().toStdString();
        }
        return {EventKind::ArrowPick, Combo, false, description};
    }

    UserEvent DefaultsClick() {
        if (Chance(0.75)) {
            ClickOn(Defaults, Qt::LeftButton);
            return {EventKind::DefaultsClick, Defaults, false, "click on Command1"};
        }
        Defaults->setFocus(Qt::TabFocusReason);
        KeyOn(Defaults, Qt::Key_Space);
        return {EventKind::DefaultsClick, Defaults, false, "Space on Command1"};
    }

    UserEvent TabKey() {
        QWidget* from = QApplication::focusWidget();
        QWidget* target = from != nullptr ? from : Form;
        const bool back = Chance(0.4);
        const int presses = Int(1, 3);
        for (int i = 0; i < presses; ++i) {
            QWidget* focus = QApplication::focusWidget();
            KeyOn(focus != nullptr ? focus : Form, back ? Qt::Key_Backtab : Qt::Key_Tab,
                  back ? Qt::ShiftModifier : Qt::NoModifier);
        }
        return {EventKind::TabKey, target, false,
                std::to_string(presses) + "x " + (back ? "Shift+Tab" : "Tab") + " from " +
                    WidgetName(from) + " to " + WidgetName(QApplication::focusWidget())};
    }

    // A text box or the combo box, focused with a click as a user does before typing.
    QWidget* ClickIntoAnyBox() {
        QWidget* box =
            Chance(0.2) ? Combo : Boxes[static_cast<std::size_t>(Int(0, Boxes.size() - 1))];
        if (box == Combo) {
            ClickOn(Combo->lineEdit(), Qt::LeftButton);
        } else if (auto* text = qobject_cast<QTextEdit*>(box)) {
            ClickOn(text->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(Int(1, text->viewport()->width() - 1),
                           Int(1, text->viewport()->height() - 1)));
        } else {
            ClickOn(box, Qt::LeftButton, Qt::NoModifier,
                    QPoint(Int(1, box->width() - 1), box->height() / 2));
        }
        return box;
    }

    // The key a keyboard sends with a character: editing and focus keys for the control
    // characters that have them, letters and ASCII symbols by their own code, and no key
    // for the rest, as an input method delivers them.
    static Qt::Key KeyOf(char32_t c) {
        switch (c) {
            case 0x08:
                return Qt::Key_Backspace;
            case 0x09:
                return Qt::Key_Tab;
            case 0x0a:
            case 0x0d:
                return Qt::Key_Return;
            case 0x1b:
                return Qt::Key_Escape;
            case 0x7f:
                return Qt::Key_Delete;
            default:
                break;
        }
        if (c >= 'a' && c <= 'z') {
            return static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(c - 'a'));
        }
        if (c >= 0x20 && c < 0x7f) {
            return static_cast<Qt::Key>(c);
        }
        return Qt::Key_unknown;
    }

    // One key event per code point, with the whole code point (both halves of a surrogate
    // pair, or a base without its marks) as the event's text.
    static void Type(QWidget* widget, const QString& text) {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype units =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                    ? 2
                    : 1;
            const QString unit = text.mid(i, units);
            i += units;
            const char32_t c = units == 2 ? QChar::surrogateToUcs4(unit[0], unit[1])
                                          : static_cast<char32_t>(unit[0].unicode());
            QTest::sendKeyEvent(QTest::Click, widget, KeyOf(c), unit, Qt::NoModifier);
        }
    }

    UserEvent Typing() {
        QWidget* box = ClickIntoAnyBox();
        // Typing into the combo box goes through the box, as its edit field takes the keys,
        // or straight to the field.
        QWidget* keys = box == Combo && Chance(0.5) ? Combo->lineEdit() : box;
        std::string description = "typing into " + WidgetName(box) + ":";
        if (Chance(0.3)) {
            KeyOn(keys, Qt::Key_A, Qt::ControlModifier);
            description += " Ctrl+A";
        }
        if (Chance(0.15)) {
            const int presses = Int(1, 8);
            for (int i = 0; i < presses; ++i) {
                KeyOn(keys, Chance(0.5) ? Qt::Key_Backspace : Qt::Key_Delete);
            }
            description += " " + std::to_string(presses) + " deletions";
        }
        if (box == Combo && Chance(0.3)) {
            // A bandwidth as a user might type one: an item of the list or near it.
            static const char* const kBandwidths[] = {" 250 Hz", " 500 Hz",  " 1500 Hz", " 2500 Hz",
                                                      "2500",    "1e9 Hz",   "-500 Hz",  " nan Hz",
                                                      " 0 Hz",   " 2500 Hz "};
            const QString text = QString::fromUtf8(kBandwidths[Int(0, std::size(kBandwidths) - 1)]);
            QTest::keyClicks(keys, text);
            description += " keyClicks \"" + Shown(text) + "\"";
        } else if (Chance(0.6)) {
            const QString text = RandomText(Int(1, 40));
            Type(keys, text);
            description += " \"" + Shown(text) + "\"";
        } else {
            // QTest's own typing knows the keys of a plain keyboard only.
            const QString text = KeyboardText(Int(1, 40));
            QTest::keyClicks(keys, text);
            description += " keyClicks \"" + Shown(text) + "\"";
        }
        if (Chance(0.1)) {
            static constexpr std::array<Qt::Key, 4> kShortcuts = {Qt::Key_Z, Qt::Key_Y, Qt::Key_X,
                                                                  Qt::Key_C};
            const Qt::Key key = kShortcuts[static_cast<std::size_t>(Int(0, kShortcuts.size() - 1))];
            KeyOn(keys, key, Qt::ControlModifier);
            description += " Ctrl+" + QKeySequence(key).toString().toStdString();
        }
        return {EventKind::Typing, box, false, description};
    }

    // A paste of a long text, typed in or from the clipboard by Ctrl+V or Shift+Insert; or of
    // nothing: from a clipboard that nobody owns (cleared), or that offers no format at all.
    // On an X server, now and then a middle click into a multi-line box, which pastes the
    // selection, owned by nobody.
    UserEvent Paste() {
        QWidget* box = ClickIntoAnyBox();
        auto* multiLine = qobject_cast<QTextEdit*>(box);
        std::string description;
        const int choice = Int(0, 9);
        if (choice < 3) {
            QApplication::clipboard()->clear();
            description = "paste from an empty clipboard into " + WidgetName(box);
        } else if (choice < 4) {
            QApplication::clipboard()->setMimeData(new QMimeData);
            description = "paste of no format into " + WidgetName(box);
        } else {
            const QString text = RandomText(PasteLength, true);
            description =
                "paste of " + std::to_string(text.size()) + " UTF-16 units into " + WidgetName(box);
            if (multiLine != nullptr && choice < 7) {
                multiLine->insertPlainText(text);
                return {EventKind::Paste, box, false, description + " (insertPlainText)"};
            }
            QApplication::clipboard()->setText(text);
        }
        if (multiLine != nullptr && Input != nullptr && Chance(0.2)) {
            QApplication::clipboard()->clear(QClipboard::Selection);
            ClickOn(multiLine->viewport(), Qt::MiddleButton);
            return {EventKind::Paste, box, false,
                    description + " (middle click, the selection empty)"};
        }
        if (Chance(0.7)) {
            KeyOn(box, Qt::Key_V, Qt::ControlModifier);
            description += " (Ctrl+V)";
        } else {
            KeyOn(box, Qt::Key_Insert, Qt::ShiftModifier);
            description += " (Shift+Insert)";
        }
        return {EventKind::Paste, box, false, description};
    }

    UserEvent Enter() {
        QWidget* box = ClickIntoAnyBox();
        const bool keypad = Chance(0.3);
        KeyOn(box, keypad ? Qt::Key_Enter : Qt::Key_Return,
              keypad ? Qt::KeypadModifier : Qt::NoModifier);
        return {EventKind::Enter, box, false,
                std::string(keypad ? "keypad Enter" : "Return") + " in " + WidgetName(box)};
    }

    QWidget* Form;
    RealInput* Input = nullptr;
    std::mt19937_64 Random;
    int PasteLength;
    std::vector<QScrollBar*> Sliders;
    std::array<QCheckBox*, 2> Checks{};
    QComboBox* Combo = nullptr;
    QPushButton* Defaults = nullptr;
    std::vector<QWidget*> Boxes;
};

}  // namespace corvatel::drive
