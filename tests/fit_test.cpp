// Texts are never shortened to fit: every caption and readout of the computed window, at
// start-up and in dish mode, must show whole on the first line of its box.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <memory>

#include "panel/panel.h"
#include "text_fit.h"
#include "window/qt_window.h"

namespace corvatel {
namespace {

class ComputedWindow : public ::testing::Test {
  protected:
    ComputedWindow() {
        auto owned = std::make_unique<QtWindow>();
        Window = owned.get();
        Calculator = std::make_unique<Panel>(std::move(owned));
        Calculator->Run();
    }

    QtWindow* Window;
    std::unique_ptr<Panel> Calculator;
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
