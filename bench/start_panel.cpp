// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of Corvatel as the program runs it: the window built from its layout table, the
// load sequence that fills and computes every readout, the first frame; then it exits.

#include <QApplication>
#include <memory>

#include "bench/first_frame.h"
#include "panel/panel.h"
#include "qt/qt_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvatel::InstallClassicLook(app);
    auto window = std::make_unique<corvatel::QtWindow>();
    QWidget* form = window->Form();
    corvatel::bench::FirstFrame frame;
    form->installEventFilter(&frame);
    corvatel::Panel panel(std::move(window));
    panel.Run();
    return corvatel::bench::ExitAfterFirstFrame(form, frame);
}
