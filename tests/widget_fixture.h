// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the widget tests share. First, probes that need Qt alone: where a user reaches into
// Corvatel's widgets (a scroll bar's thumb, a check box's square, a drag), what they show
// (any control's text, the warning and readout colours), and the controls of a window by
// name. The random user (robustness/user_events.h) reaches the widgets through them too,
// inside the driver preloaded into the real binary, which links no test framework: it uses
// nothing of the rest, so nothing of GoogleTest is linked into it.
//
// Then the fixture proper: the calculator started as app/main.cpp starts it, the check that
// every text fits its box, and UiTest, the base of every widget test's fixture, whose
// watchdog fails the test by the name of any stray modal dialog and closes it, so that the
// test ends instead of hanging in the dialog's modal loop.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "panel/panel.h"
#include "qt/qt_window.h"

namespace corvatel {

// ---- Probes -------------------------------------------------------------------------------

// The style option a scroll bar paints itself with, as QScrollBar's protected
// initStyleOption fills it.
inline QStyleOptionSlider ScrollBarOption(const QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return option;
}

// A scroll bar's thumb, in the bar's coordinates.
inline QRect ThumbRect(const QScrollBar* bar) {
    const QStyleOptionSlider option = ScrollBarOption(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        bar);
}

// The middle of a check box's square, where a user clicks it.
inline QPoint CheckBoxIndicatorCentre(const QCheckBox* check) {
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    return check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check).center();
}

// A readout's text box: a multi-line QTextEdit or a one-line QLineEdit; or the combo box's
// edit field. Empty for other widgets.
inline QString BoxText(const QWidget* box) {
    if (const auto* text = qobject_cast<const QTextEdit*>(box)) {
        return text->toPlainText();
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) {
        return line->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) {
        return combo->currentText();
    }
    return {};
}

// The text or caption of any control: a label's or a button's text, a frame's title, or what
// a text box or the combo box shows.
inline std::string ControlText(const QWidget* widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        text = label->text();
    } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        text = frame->title();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = button->text();
    } else {
        text = BoxText(widget);
    }
    return text.toStdString();
}

// A widget's object name, or "(none)" where there is no widget.
inline std::string WidgetName(const QWidget* widget) {
    return widget == nullptr ? "(none)" : widget->objectName().toStdString();
}

// The object name of a member of a control array: "Text6(2)".
template <std::integral Index>
std::string MemberName(const char* array, Index index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

// A mouse move to `at` with the left button held, as in a drag.
inline void SendDragMove(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Every control of a window (the 78 inside Form1), by its name: "Label8", "Text6(2)".
inline std::map<std::string, QWidget*> ControlsOf(const QWidget* form) {
    static const QRegularExpression kControlName(
        QStringLiteral("^(Label|Frame|Text|HScroll|Check|Combo|Command)\\d+(\\(\\d\\))?$"));
    std::map<std::string, QWidget*> controls;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (kControlName.match(widget->objectName()).hasMatch()) {
            controls[widget->objectName().toStdString()] = widget;
        }
    }
    return controls;
}

// The moon-beam warning's look: bold, centred, in the desktop's window face and text swapped
// (white on black where the text is black on a light face); otherwise that face and text,
// regular, on the left. What differs from it, or "".
inline std::string WarningStyleDiffers(const QLabel* label, bool warning) {
    const QPalette& palette = label->palette();
    const QPalette& desktop = QApplication::palette();
    const QColor face = desktop.color(QPalette::Active, QPalette::Window);
    const QColor ink = desktop.color(QPalette::Active, QPalette::WindowText);
    const QColor back = warning ? ink : face;
    const QColor text = warning ? face : ink;
    const Qt::Alignment align = warning ? Qt::AlignHCenter : Qt::AlignLeft;
    std::string wrong;
    if (label->font().bold() != warning) {
        wrong += warning ? "not bold; " : "bold; ";
    }
    if ((label->alignment() & Qt::AlignHorizontal_Mask) != align) {
        wrong += "aligned " + std::to_string(label->alignment().toInt()) + ", not " +
                 std::to_string(align.toInt()) + "; ";
    }
    if (palette.color(QPalette::Active, QPalette::Window) != back) {
        wrong += "back " + palette.color(QPalette::Active, QPalette::Window).name().toStdString() +
                 ", not " + back.name().toStdString() + "; ";
    }
    if (palette.color(QPalette::Active, QPalette::WindowText) != text) {
        wrong += "text " +
                 palette.color(QPalette::Active, QPalette::WindowText).name().toStdString() +
                 ", not " + text.name().toStdString() + "; ";
    }
    return wrong;
}

// A readout box in the desktop's base and text colours swapped (`inverse`, a beam narrower than
// the moon: white on black in the standard scheme) or in those colours as they are (black on
// white). What differs from it, or "".
inline std::string BoxColoursDiffer(const QWidget* box, bool inverse) {
    const QPalette& palette = box->palette();
    const QPalette& desktop = QApplication::palette();
    const QColor base = desktop.color(QPalette::Active, QPalette::Base);
    const QColor ink = desktop.color(QPalette::Active, QPalette::Text);
    const QColor back = inverse ? ink : base;
    const QColor text = inverse ? base : ink;
    std::string wrong;
    if (palette.color(QPalette::Active, QPalette::Base) != back) {
        wrong += "back " + palette.color(QPalette::Active, QPalette::Base).name().toStdString() +
                 ", not " + back.name().toStdString() + "; ";
    }
    if (palette.color(QPalette::Active, QPalette::Text) != text) {
        wrong += "text " + palette.color(QPalette::Active, QPalette::Text).name().toStdString() +
                 ", not " + text.name().toStdString() + "; ";
    }
    return wrong;
}

// ---- The running calculator ---------------------------------------------------------------

// The whole program as the widget tests run it: the panel owning its window, started as
// app/main.cpp starts it, so that the window is loaded, computed and shown.
struct RunningCalculator {
    std::unique_ptr<Panel> Owner;
    QtWindow* Window = nullptr;

    QWidget* Form() const { return Window->Form(); }
};

inline RunningCalculator StartCalculator() {
    auto owned = std::make_unique<QtWindow>();
    RunningCalculator calculator;
    calculator.Window = owned.get();
    calculator.Owner = std::make_unique<Panel>(std::move(owned));
    calculator.Owner->Run();
    return calculator;
}

// The calculator as a user finds it: started, its window exposed and the active one. Throws
// where the platform does not get that far, which fails the test.
inline RunningCalculator StartStation() {
    RunningCalculator station = StartCalculator();
    if (!QTest::qWaitForWindowExposed(station.Form())) {
        throw std::runtime_error("window not exposed");
    }
    station.Form()->activateWindow();
    if (!QTest::qWaitForWindowActive(station.Form())) {
        throw std::runtime_error("window not active");
    }
    return station;
}

// ---- Expectations -------------------------------------------------------------------------

inline void ExpectWarningStyle(const QLabel* label, bool warning) {
    EXPECT_EQ(WarningStyleDiffers(label, warning), "")
        << WidgetName(label) << " in the " << (warning ? "warning" : "normal") << " style";
}

inline void ExpectBoxColours(const QWidget* box, bool inverse) {
    EXPECT_EQ(BoxColoursDiffer(box, inverse), "")
        << WidgetName(box) << (inverse ? " in its colours swapped" : " in its own colours");
}

// Whether each control's text shows whole on the first line of its box: texts are never
// shortened to fit.
inline constexpr int kOneLineHeightPx = 255 / 15;  // labels this high show a single line

struct Fit {
    QString Text;
    int Needed;     // px the text takes in its font
    int Available;  // px the control leaves for it
};

// Room inside each kind of control for the first line of its text.
inline std::optional<Fit> FitOf(QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    const auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->height() > kOneLineHeightPx) {
            return std::nullopt;  // a caption meant to wrap
        }
        return Fit{label->text(), width(label->text()), label->contentsRect().width()};
    }
    if (auto* box = qobject_cast<QTextEdit*>(widget)) {
        const QString text = box->toPlainText();
        const int margin = static_cast<int>(2 * box->document()->documentMargin());
        return Fit{text, width(text), box->viewport()->width() - margin};
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (qobject_cast<QComboBox*>(line->parentWidget()) != nullptr) {
            return std::nullopt;  // measured through its combo box
        }
        const int frame = 2 * line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const QMargins margins = line->textMargins();
        constexpr int kLineEditInnerMargin = 2 * 2;  // QLineEdit's own horizontal margin
        return Fit{line->text(), width(line->text()),
                   line->width() - frame - margins.left() - margins.right() - kLineEditInnerMargin};
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        QLineEdit* edit = combo->lineEdit();
        return Fit{combo->currentText(), width(combo->currentText()), edit->width() - 4};
    }
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        const QRect text =
            check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        return Fit{check->text(), width(check->text()), text.width()};
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        const int frame = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
        return Fit{button->text(), width(button->text()), button->width() - frame};
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        return Fit{frame->title(), width(frame->title()),
                   frame->width() - (label.left() - frame->rect().left()) - 4};
    }
    return std::nullopt;
}

inline void ExpectEveryTextFits(QWidget* form) {
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty()) {
            continue;
        }
        const std::optional<Fit> fit = FitOf(widget);
        if (!fit || fit->Text.isEmpty()) {
            continue;
        }
        EXPECT_LE(fit->Needed, fit->Available)
            << widget->objectName().toStdString() << " \"" << fit->Text.toStdString() << "\" in "
            << QFontInfo(widget->font()).family().toStdString();
    }
}

// ---- The fixture --------------------------------------------------------------------------

// A stray modal dialog, as a failure names it: its class, object name, title and text.
inline std::string DialogName(const QWidget* dialog) {
    std::string name = dialog->metaObject()->className();
    if (!dialog->objectName().isEmpty()) {
        name += " " + dialog->objectName().toStdString();
    }
    name += " \"" + dialog->windowTitle().toStdString() + "\"";
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog)) {
        name += ": " + box->text().toStdString();
    }
    return name;
}

// The base of every widget test's fixture. While the test runs, every turn of the event loop
// (a modal dialog's own loop included) is watched for a shown modal top-level widget: the
// test fails, naming it, and the dialog is closed, so that its loop returns and the test
// ends. Built and torn down with the fixture, so a derived fixture's SetUp and TearDown need
// not call it.
class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        QObject::connect(&Watchdog, &QTimer::timeout, &Watchdog, [] { CloseStrayDialogs(); });
        Watchdog.start(kWatchIntervalMs);
    }
    ~UiTest() override {
        Watchdog.stop();
        CloseStrayDialogs();  // one shown at the very end, with no turn of the loop after it
    }
    UiTest(const UiTest&) = delete;
    UiTest& operator=(const UiTest&) = delete;

  private:
    static constexpr int kWatchIntervalMs = 100;

    static void CloseStrayDialogs() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || !widget->isModal()) {
                continue;
            }
            ADD_FAILURE() << "stray dialog: " << DialogName(widget);
            if (auto* dialog = qobject_cast<QDialog*>(widget)) {
                dialog->reject();
            } else {
                widget->close();
            }
        }
    }

    QTimer Watchdog;
};

}  // namespace corvatel
