// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the real corvatel binary by the start-up tests: once the event loop runs,
// it does what a user would to end the program, named by CORVATEL_DRIVE: "Command2" clicks
// the Quit button with the mouse, "title" prints the window's title on standard output and
// then clicks Quit, "close" closes the window as its title bar does, "random"
// first performs CORVATEL_EVENTS (300) random user events seeded by CORVATEL_SEED (1), each
// in its own turn of the event loop, then clicks Quit; with CORVATEL_INPUT=xtest on an X
// server, it sends their clicks and keys through the server (the XTest extension), as a
// user's arrive, and ends with status 5 where the server has no XTest. "platform" prints the Qt
// platform in use and whether the whole window lies inside its screen's working area, then clicks
// Quit; "hold" prints the same once the window is drawn and clicks Quit when standard input ends;
// "maximise" asks for the maximised state as Qt's own title bar does, and prints the state
// and size the window is left in once the compositor has answered; "controls" prints the
// platform, the scale the window is drawn at, and whether every control lies inside the
// screen (naming those that do not), then clicks Quit. "texts" prints every control's text, a
// line "Name=text" each (a newline in a text as \n), then clicks Quit.

#include <unistd.h>

#include <QtGui/qguiapplication_platform.h>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/robustness/user_events.h"

// Xlib last: its macros (KeyRelease, None, Bool, Status) would rename Qt's own names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease
#undef None
#undef Bool
#undef Status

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

// Clicks and keys sent through the X server with XTest: the server delivers them to the window
// under the pointer or with the focus, and Qt reads them back as a user's. Each waits until the
// window has received the last release it sent. Keys the window's focus widget would not get,
// points that another widget covers and keys without a plain key on the keyboard are left to
// QTest.
class XTestInput final : public QObject, public corvatel::drive::RealInput {
  public:
    explicit XTestInput(Display* display) : X(display) { qApp->installEventFilter(this); }
    ~XTestInput() override {
        std::fprintf(stderr,
                     "app_driver: %ld clicks and keys sent through XTest, %ld left to QTest\n",
                     Sent, Declined);
    }

    bool Click(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPoint at) override {
        const unsigned int number = button == Qt::LeftButton     ? 1
                                    : button == Qt::MiddleButton ? 2
                                    : button == Qt::RightButton  ? 3
                                                                 : 0;
        const QPoint global = widget->mapToGlobal(at);
        std::vector<KeyCode> held;
        if (number == 0 || !widget->isVisible() || QApplication::widgetAt(global) != widget ||
            !Modifiers(modifiers, held)) {
            ++Declined;
            return false;
        }
        const double ratio = widget->devicePixelRatioF();
        const long before = Releases;
        for (const KeyCode code : held) {
            XTestFakeKeyEvent(X, code, True, CurrentTime);
        }
        XTestFakeMotionEvent(X, -1, static_cast<int>(global.x() * ratio),
                             static_cast<int>(global.y() * ratio), CurrentTime);
        XTestFakeButtonEvent(X, number, True, CurrentTime);
        XTestFakeButtonEvent(X, number, False, CurrentTime);
        Release(held);
        return Received(before + 1 + static_cast<long>(held.size()));
    }

    bool Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) override {
        std::vector<KeyCode> held;
        const KeySym symbol = SymbolOf(key, modifiers);
        const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(X, symbol) : 0;
        if (code == 0 || QApplication::focusWidget() != widget ||
            !widget->window()->isActiveWindow() ||
            !Modifiers(modifiers & ~Qt::KeypadModifier, held)) {
            ++Declined;
            return false;
        }
        const long before = Releases;
        for (const KeyCode down : held) {
            XTestFakeKeyEvent(X, down, True, CurrentTime);
        }
        XTestFakeKeyEvent(X, code, True, CurrentTime);
        XTestFakeKeyEvent(X, code, False, CurrentTime);
        Release(held);
        return Received(before + 1 + static_cast<long>(held.size()));
    }

  protected:
    // Counts the releases that arrive from the server, once each, at the window they go to.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->spontaneous() && watched->isWindowType() &&
            (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)) {
            ++Releases;
        }
        return false;
    }

  private:
    static KeySym SymbolOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        if ((modifiers & Qt::KeypadModifier) != 0) {
            return key == Qt::Key_Enter ? XK_KP_Enter : NoSymbol;
        }
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return XK_a + static_cast<KeySym>(key - Qt::Key_A);
        }
        static const std::pair<Qt::Key, KeySym> kKeys[] = {{Qt::Key_Left, XK_Left},
                                                           {Qt::Key_Right, XK_Right},
                                                           {Qt::Key_Up, XK_Up},
                                                           {Qt::Key_Down, XK_Down},
                                                           {Qt::Key_PageUp, XK_Prior},
                                                           {Qt::Key_PageDown, XK_Next},
                                                           {Qt::Key_Home, XK_Home},
                                                           {Qt::Key_End, XK_End},
                                                           {Qt::Key_Space, XK_space},
                                                           {Qt::Key_Tab, XK_Tab},
                                                           {Qt::Key_Backtab, XK_Tab},
                                                           {Qt::Key_Return, XK_Return},
                                                           {Qt::Key_Enter, XK_KP_Enter},
                                                           {Qt::Key_Escape, XK_Escape},
                                                           {Qt::Key_Backspace, XK_BackSpace},
                                                           {Qt::Key_Delete, XK_Delete},
                                                           {Qt::Key_Insert, XK_Insert}};
        for (const auto& [qt, symbol] : kKeys) {
            if (qt == key) {
                return symbol;
            }
        }
        return NoSymbol;
    }

    // The keys that hold MODIFIERS down, into HELD; false for a modifier it has no key for.
    bool Modifiers(Qt::KeyboardModifiers modifiers, std::vector<KeyCode>& held) const {
        const std::pair<Qt::KeyboardModifier, KeySym> kModifiers[] = {
            {Qt::ShiftModifier, XK_Shift_L},
            {Qt::ControlModifier, XK_Control_L},
            {Qt::AltModifier, XK_Alt_L}};
        for (const auto& [modifier, symbol] : kModifiers) {
            if ((modifiers & modifier) != 0) {
                held.push_back(XKeysymToKeycode(X, symbol));
                modifiers &= ~modifier;
            }
        }
        return modifiers == Qt::NoModifier &&
               std::find(held.begin(), held.end(), KeyCode{0}) == held.end();
    }

    void Release(const std::vector<KeyCode>& held) {
        for (auto code = held.rbegin(); code != held.rend(); ++code) {
            XTestFakeKeyEvent(X, *code, False, CurrentTime);
        }
        XFlush(X);
    }

    // Waits until COUNT releases have arrived in all; true where they did within 5 s.
    bool Received(long count) {
        ++Sent;
        if (QTest::qWaitFor([this, count] { return Releases >= count; }, 5000)) {
            return true;
        }
        std::fprintf(stderr, "app_driver: an XTest event did not arrive within 5 s\n");
        Releases = count;
        return true;  // sent, if lost
    }

    Display* X;
    long Releases = 0;
    long Sent = 0;
    long Declined = 0;
};

// The XTest input where CORVATEL_INPUT asks for it, or nullptr; ends the process where the X
// server cannot give it.
std::unique_ptr<XTestInput> RealInputOf() {
    const char* input = std::getenv("CORVATEL_INPUT");
    if (input == nullptr || std::string_view(input) != "xtest") {
        return nullptr;
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fputs("app_driver: CORVATEL_INPUT=xtest needs an X server with XTest\n", stderr);
        std::exit(5);
    }
    return std::make_unique<XTestInput>(display);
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

void PrintTexts(const QWidget* form) {
    for (const auto& [name, widget] : corvatel::ControlsOf(form)) {
        std::string text = corvatel::ControlText(widget);
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
            text.replace(at, 1, "\\n");
        }
        std::printf("%s=%s\n", name.c_str(), text.c_str());
    }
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
            // Owned by the window, so that it outlives every event.
            if (std::unique_ptr<XTestInput> input = RealInputOf()) {
                input->setParent(form);
                events->SendThrough(input.release());
            }
            RunEvents(form, events, EnvNumber("CORVATEL_EVENTS", 300));
        } else if (what == "texts") {
            PrintTexts(form);
            ClickQuit(form);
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
