// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The whole program as the widget tests run it: the panel owning its window, started as
// app/main.cpp starts it, so that the window is loaded, computed and shown.

#include <memory>

#include "panel/panel.h"
#include "window/qt_window.h"

namespace corvatel {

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

}  // namespace corvatel
