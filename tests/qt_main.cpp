// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// main() of the widget tests: a QApplication on the offscreen platform (unless the
// environment names another) with the classic look that the program's main installs, the C
// locale for number texts, and an alarm that ends a process stuck where the watchdog of each
// test (tests/widget_fixture.h), which runs in Qt's event loop, cannot reach.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <clocale>
#include <csignal>
#include <cstdlib>

#include "qt/accessibility.h"
#include "qt/qt_window.h"

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    corvatel::InstallClassicLook(app);
    corvatel::InstallAccessibleInterfaces();
    std::setlocale(LC_ALL, "C");
    alarm(600);  // SIGALRM ends the process: a binary that hangs fails
    return RUN_ALL_TESTS();
}
