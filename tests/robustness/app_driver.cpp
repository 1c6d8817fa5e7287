// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the real corvatel binary by the start-up tests: once the event loop runs,
// it does what a user would to end the program, named by CORVATEL_DRIVE: "Command2" clicks
// the Quit button with the mouse, "title" prints the window's title on standard output and
// then clicks Quit, "close" closes the window as its title bar does, "random"
// first performs CORVATEL_EVENTS (300) random user events seeded by CORVATEL_SEED (1), each
// in its own turn of the event loop, then clicks Quit. "platform" prints the Qt platform in
// use and whether the whole window lies inside its screen's working area, then clicks Quit;
// "hold" prints the same once the window is drawn and clicks Quit when standard input ends;
// "maximise" asks for the maximised state as Qt's own title bar does, and prints the state
// and size the window is left in once the compositor has answered; "controls" prints the
// platform, the scale the window is drawn at, and whether every control lies inside the
// screen (naming those that do not), then clicks Quit.

#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "tests/robustness/user_events.h"

namespace {

QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1")) {
            return widget;
        }
    }
    return nullptr;
}

void ClickQuit(QWidget* form) {
    auto* quit = form->findChild<QPushButton*>(QStringLiteral("Command2"));
    if (quit == nullptr) {
        std::exit(4);
    }
    QTest::mouseClick(quit, Qt::LeftButton);
}

// One event per turn of the event loop, so that the window repaints between them.
void RunEvents(QWidget* form, std::shared_ptr<corvatel::drive::UserEvents> events,
               std::uint64_t left) {
    if (left == 0) {
        ClickQuit(form);
        return;
    }
    events->Next();
    QTimer::singleShot(0, form, [form, events, left] { RunEvents(form, events, left - 1); });
}

// The platform, and whether the window, frame and all, lies inside the working area.
void PrintPlacement(QWidget* form) {
    if (!QTest::qWaitForWindowExposed(form)) {
        std::fputs("app_driver: the main window is not exposed\n", stderr);
        std::exit(3);
    }
    const QRect area = form->screen()->availableGeometry();
    std::printf("%s %s\n", QGuiApplication::platformName().toUtf8().constData(),
                area.contains(form->frameGeometry()) ? "inside" : "outside");
    std::fflush(stdout);
}

// The platform, the window's scale (device pixels to a pixel of its layout) and whether every
// control, as placed on the screen, lies inside it: "xcb 0.80 inside", or "outside:" and the
// controls that stick out.
void PrintControls(QWidget* form) {
    if (!QTest::qWaitForWindowExposed(form)) {
        std::fputs("app_driver: the main window is not exposed\n", stderr);
        std::exit(3);
    }
    const QRect screen = form->screen()->geometry();
    QString outside;
    for (const QWidget* control : form->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || !control->isVisible()) {
            continue;  // the parts Qt adds inside a control (viewports, edit fields)
        }
        if (!screen.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()))) {
            outside += QLatin1Char(' ') + control->objectName();
        }
    }
    std::printf("%s %.2f %s\n", QGuiApplication::platformName().toUtf8().constData(),
                form->devicePixelRatioF(),
                outside.isEmpty() ? "inside" : ("outside:" + outside).toUtf8().constData());
    std::fflush(stdout);
}

// Clicks Quit once standard input ends.
void QuitAtEndOfInput(QWidget* form) {
    auto* input = new QSocketNotifier(0, QSocketNotifier::Read, form);
    QObject::connect(input, &QSocketNotifier::activated, form, [form, input] {
        char buffer[64];
        if (read(0, buffer, sizeof buffer) <= 0) {
            input->setEnabled(false);
            ClickQuit(form);
        }
    });
}

void Maximise(QWidget* form) {
    QWindow* window = form->windowHandle();
    // What the maximise button of Qt's title bar (the bradient decoration) does.
    window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
    // The state changes when the compositor agrees; a window that is given it back must leave
    // it again.
    const bool reached = QTest::qWaitFor(
        [window] { return (window->windowStates() & Qt::WindowMaximized) != 0; }, 3000);
    // Left, at the window's one size.
    const bool left = QTest::qWaitFor(
        [window, form] {
            return (window->windowStates() & Qt::WindowMaximized) == 0 &&
                   form->size() == form->minimumSize();
        },
        3000);
    std::fprintf(stderr, "app_driver: maximised %s, %s\n", reached ? "reached" : "never reached",
                 left ? "left" : "kept");
    std::printf("%s %dx%d\n", window->windowStates() & Qt::WindowMaximized ? "maximised" : "normal",
                form->width(), form->height());
    std::fflush(stdout);
}

void Drive() {
    const char* action = std::getenv("CORVATEL_DRIVE");
    if (action == nullptr) {
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), [what = std::string_view(action)] {
        QWidget* form = MainWindow();
        if (form == nullptr || !form->isVisible()) {
            std::fputs("app_driver: the main window is not shown\n", stderr);
            std::exit(3);
        }
        if (what == "Command2") {
            ClickQuit(form);
        } else if (what == "title") {
            std::puts(form->windowTitle().toUtf8().constData());
            std::fflush(stdout);
            ClickQuit(form);
        } else if (what == "random") {
            form->activateWindow();
            using corvatel::drive::EnvNumber;
            const auto events =
                std::make_shared<corvatel::drive::UserEvents>(form, EnvNumber("CORVATEL_SEED", 1));
            RunEvents(form, events, EnvNumber("CORVATEL_EVENTS", 300));
        } else if (what == "platform") {
            PrintPlacement(form);
            ClickQuit(form);
        } else if (what == "hold") {
            form->repaint();
            PrintPlacement(form);
            QuitAtEndOfInput(form);
        } else if (what == "maximise") {
            PrintPlacement(form);
            Maximise(form);
            ClickQuit(form);
        } else if (what == "controls") {
            PrintControls(form);
            ClickQuit(form);
        } else if (what == "close") {
            form->windowHandle()->close();
        }
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
