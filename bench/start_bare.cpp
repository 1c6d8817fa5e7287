// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the start-up: the same 79 widgets built from the same layout table, in the
// program's look, shown with their placeholder texts, with no display check, no panel and so no
// logic at all; then the event loop, as the program's. startup_bench ends it at its first
// frame (first_frame_probe.cpp).

#include <QApplication>

#include "qt/qt_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvatel::InstallClassicLook(app);
    corvatel::QtWindow window;
    window.Show();  // no load handler is bound: nothing is computed
    return QApplication::exec();
}
