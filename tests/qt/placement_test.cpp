// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window opens, on the screen its environment gives it (one run per screen, each an
// offscreen screen of its own size and position): centred on the screen's working area, the
// whole window with its frame, as the load handler centres it; and kept inside that area, its
// top-left corner (the title bar) at least at the area's top-left where the window is larger.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <string>

#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

class Placement : public UiTest {};

TEST_F(Placement, WholeWindowCentredOnTheWorkingAreaAndKeptInside) {
    RunningCalculator calculator = StartCalculator();
    QWidget* form = calculator.Form();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QApplication::processEvents();

    const QRect area = form->screen()->availableGeometry();
    const QRect whole = form->frameGeometry();
    ASSERT_GT(whole.width(), form->width()) << "the platform puts no frame round the window";
    SCOPED_TRACE("working area " + std::to_string(area.width()) + "x" +
                 std::to_string(area.height()) + "+" + std::to_string(area.x()) + "+" +
                 std::to_string(area.y()));

    const struct Axis {
        const char* Name;
        int Start, Length, AreaStart, AreaLength;
    } axes[] = {{"horizontally", whole.x(), whole.width(), area.x(), area.width()},
                {"vertically", whole.y(), whole.height(), area.y(), area.height()}};
    for (const Axis& axis : axes) {
        SCOPED_TRACE(axis.Name);
        EXPECT_GE(axis.Start, axis.AreaStart);
        if (axis.Length <= axis.AreaLength) {
            EXPECT_LE(axis.Start + axis.Length, axis.AreaStart + axis.AreaLength);
            // Centred: the window's middle at the area's, within a pixel of rounding.
            EXPECT_NEAR(2 * axis.Start + axis.Length, 2 * axis.AreaStart + axis.AreaLength, 2);
        } else {
            EXPECT_EQ(axis.Start, axis.AreaStart);
        }
    }
}

}  // namespace
}  // namespace corvatel
