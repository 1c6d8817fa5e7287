// Texts are never shortened to fit: every caption and readout of the computed window, at
// start-up and in dish mode, must show whole on the first line of its box.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <memory>

#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

class ComputedWindow : public UiTest {
  protected:
    RunningCalculator Calculator = StartCalculator();
    QtWindow* Window = Calculator.Window;
};

TEST_F(ComputedWindow, EveryTextFitsAtStartUp) {
    ExpectEveryTextFits(Window->Form());
}

TEST_F(ComputedWindow, EveryTextFitsInDishMode) {
    Window->Form()->findChild<QCheckBox*>(QStringLiteral("Check2"))->click();
    ExpectEveryTextFits(Window->Form());
}

}  // namespace
}  // namespace corvatel
