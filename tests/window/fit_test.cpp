// Texts are never shortened to fit: every caption and readout of the computed window, at
// start-up and in dish mode, must show whole on the first line of its box.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <memory>

#include "tests/calculator.h"
#include "tests/text_fit.h"

namespace corvatel {
namespace {

class ComputedWindow : public ::testing::Test {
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
