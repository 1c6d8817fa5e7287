// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// main() of the widget tests: a QApplication on the offscreen platform (unless the
// environment names another), the C locale for number texts, and a watchdog that ends a test
// stuck in a stray modal loop instead of letting it hang.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <clocale>
#include <csignal>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    alarm(600);  // SIGALRM ends the process: a test that hangs fails
    return RUN_ALL_TESTS();
}
