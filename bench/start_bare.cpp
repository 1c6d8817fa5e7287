// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the start-up: the same 79 widgets built from the same layout table and shown
// with their placeholder texts, with no panel and so no logic at all; the first frame; exit.

#include <QApplication>

#include "bench/first_frame.h"
#include "qt/qt_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvatel::InstallClassicLook(app);
    corvatel::QtWindow window;
    corvatel::bench::FirstFrame frame;
    window.Form()->installEventFilter(&frame);
    window.Show();  // no load handler is bound: nothing is computed
    return corvatel::bench::ExitAfterFirstFrame(window.Form(), frame);
}
