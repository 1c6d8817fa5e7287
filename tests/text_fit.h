// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether each control's text shows whole on the first line of its box: texts are never
// shortened to fit. Shared by the fit test and the scale-factor test.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <optional>

namespace corvatel {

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

}  // namespace corvatel
