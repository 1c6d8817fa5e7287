// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window under Qt's own scaling, one run per factor (QT_SCALE_FACTOR 1, 1.25, 1.5 and 2):
// every control keeps the geometry of its layout row in device-independent pixels, the
// client area keeps its size, and every text fits its box, as texts are never shortened to
// fit: at start-up, in dish mode and with every slider at either end. Factor 1 is the window
// as most desktops show it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>

#include "form/layout.h"
#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

QString ObjectNameOf(const LayoutEntry& entry) {
    QString name = QString::fromLatin1(NameOf(entry.Name));
    if (entry.Index >= 0) {
        name += QStringLiteral("(%1)").arg(entry.Index);
    }
    return name;
}

double ScaleFactor() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor != nullptr && *factor != '\0' ? std::atof(factor) : 1.0;
}

class ScaledWindow : public UiTest {
  protected:
    ScaledWindow() { EXPECT_TRUE(QTest::qWaitForWindowExposed(Window->Form())); }

    QWidget* Form() const { return Window->Form(); }

    void MoveEverySlider(int position) const {
        for (QScrollBar* bar : Form()->findChildren<QScrollBar*>()) {
            if (bar->objectName().startsWith(QLatin1String("HScroll"))) {
                bar->setValue(position);
            }
        }
    }

    RunningCalculator Calculator = StartCalculator();
    QtWindow* Window = Calculator.Window;
};

TEST_F(ScaledWindow, RunsAtTheFactorOfItsEnvironment) {
    EXPECT_DOUBLE_EQ(Form()->windowHandle()->devicePixelRatio(), ScaleFactor());
}

TEST_F(ScaledWindow, EveryControlKeepsItsLayoutGeometry) {
    EXPECT_EQ(Form()->size(), QSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel));
    EXPECT_EQ(Form()->windowHandle()->size(), Form()->size());
    for (const LayoutEntry& entry : kLayout) {
        const QString name = ObjectNameOf(entry);
        SCOPED_TRACE(name.toStdString());
        const QWidget* widget = Form()->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(),
                  QRect(entry.Left / kTwipsPerPixel, entry.Top / kTwipsPerPixel,
                        entry.Width / kTwipsPerPixel, entry.Height / kTwipsPerPixel));
    }
}

TEST_F(ScaledWindow, EveryTextFitsAtStartUp) {
    ExpectEveryTextFits(Form());
}

TEST_F(ScaledWindow, EveryTextFitsInDishMode) {
    Form()->findChild<QCheckBox*>(QStringLiteral("Check2"))->click();
    ExpectEveryTextFits(Form());
}

TEST_F(ScaledWindow, EveryTextFitsWithTheSlidersAtEitherEnd) {
    for (const bool dish : {false, true}) {
        for (const int position : {0, 32767}) {
            SCOPED_TRACE(std::string(dish ? "dish mode" : "gain mode") + ", sliders at " +
                         std::to_string(position));
            Form()->findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(dish);
            MoveEverySlider(position);
            ExpectEveryTextFits(Form());
        }
    }
}

}  // namespace
}  // namespace corvatel
