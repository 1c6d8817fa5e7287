// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests read off Corvatel's widgets and where they reach into them as a user does:
// the style option a scroll bar paints itself with and its thumb, the square of a check box
// a click lands on, the text or caption of any control, a widget's or an array member's
// object name, and a mouse move with the left button held, as in a drag. Shared by the widget
// tests and by the random user events (tests/user_events.h), which the driver preloaded into
// the real binary uses too, so it needs Qt alone and no test framework.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTextEdit>
#include <concepts>
#include <string>

namespace corvatel {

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

}  // namespace corvatel
