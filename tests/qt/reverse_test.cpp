// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's -reverse argument (and a right-to-left locale) turns the application's layout
// direction round; the window's layout is fixed and stays left to right: every control reads
// and lays out left to right, and the window is drawn pixel for pixel as without it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTextEdit>
#include <string>

#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

class ReverseTest : public UiTest {
  protected:
    ~ReverseTest() override { QApplication::setLayoutDirection(Qt::LeftToRight); }

    // The window at start-up, drawn, under the application's layout direction.
    static QImage DrawnUnder(Qt::LayoutDirection direction) {
        QApplication::setLayoutDirection(direction);
        RunningCalculator calculator = StartCalculator();
        QApplication::processEvents();
        return calculator.Form()->grab().toImage();
    }
};

TEST_F(ReverseTest, EveryControlStaysLeftToRight) {
    QApplication::setLayoutDirection(Qt::RightToLeft);  // what -reverse does
    RunningCalculator calculator = StartCalculator();
    EXPECT_EQ(calculator.Form()->layoutDirection(), Qt::LeftToRight);
    for (const auto& [name, widget] : ControlsOf(calculator.Form())) {
        SCOPED_TRACE(name);
        EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight);
        if (const auto* box = qobject_cast<const QTextEdit*>(widget)) {
            EXPECT_EQ(box->document()->defaultTextOption().textDirection(), Qt::LeftToRight);
        }
    }
    // The thumb of a slider at 0 sits at its left end.
    auto* bar = calculator.Form()->findChild<QScrollBar*>(QStringLiteral("HScroll6"));
    ASSERT_NE(bar, nullptr);
    bar->setValue(0);
    EXPECT_LT(ThumbRect(bar).center().x(), bar->width() / 2);
}

TEST_F(ReverseTest, WindowIsDrawnAsWithoutIt) {
    const QImage leftToRight = DrawnUnder(Qt::LeftToRight);
    const QImage reversed = DrawnUnder(Qt::RightToLeft);
    ASSERT_EQ(reversed.size(), leftToRight.size());
    int differing = 0;
    for (int y = 0; y < reversed.height(); ++y) {
        for (int x = 0; x < reversed.width(); ++x) {
            differing += reversed.pixel(x, y) != leftToRight.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace corvatel
