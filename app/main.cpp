// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel: an Earth-Moon-Earth link-budget calculator in one window.

#include <sys/stat.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/display.h"
#include "app/window_limits.h"
#include "form/version.h"
#include "panel/panel.h"
#include "panel/station.h"
#include "qt/accessibility.h"
#include "qt/qt_window.h"

namespace {

// Names the session bus for libdbus (Qt's D-Bus module, and through it the accessibility
// bridge) where the environment names none. libdbus would then take the user's bus at
// $XDG_RUNTIME_DIR/bus, or else autolaunch dbus-launch and a dbus-daemon for the X display,
// which detach from the program and outlive it (and whose set-up the leak checker reports).
// The first is named as it is; without it, a bus address of no transport ("disabled:") leaves
// the program without a session bus rather than starting one. A desktop session always names
// its bus, so nothing changes there.
void NameTheSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) {
        return;
    }
    std::string address = "disabled:";
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && *runtime == '/') {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info = {};
        if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) {
            address = "unix:path=" + socket;
        }
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace

int main(int argc, char* argv[]) {
    // The station's options first: a bad one, --help and --version end here, before a display
    // is looked for. Qt's own options go on to the display check and to Qt.
    corvatel::CommandLine line = corvatel::SplitCommandLine(argc, argv);
    const corvatel::OptionsParse options = corvatel::ParseOptions(line.Station);
    if (!options.Error.empty()) {
        std::fputs(("corvatel: " + options.Error + "\n").c_str(), stderr);
        return 2;
    }
    if (options.Request.Help) {
        std::fputs(corvatel::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.Request.Version) {
        std::fputs("corvatel " CORVATEL_VERSION "\n", stdout);
        return 0;
    }
    int qtArgc = static_cast<int>(line.Qt.size()) - 1;
    char** qtArgv = line.Qt.data();

    NameTheSessionBus();
    corvatel::DisplayProbe probe;
    if (const std::string missing = corvatel::MissingDisplay(qtArgc, qtArgv, probe);
        !missing.empty()) {
        std::fputs((missing + "\n").c_str(), stderr);
        return 1;
    }
    // As they are before Qt takes its options out and reads the desktop's start-up notice.
    const std::vector<char*> arguments = [&] {
        std::vector<char*> copy(argv, argv + argc);
        copy.push_back(nullptr);
        return copy;
    }();
    const corvatel::StartupNotice startup;
    QApplication app(qtArgc, qtArgv);
    probe.Close();
    // Who we are to the desktop: the window's class, the entry that launched it (its icon on
    // Wayland), and the name a screen reader lists.
    QApplication::setApplicationName(QStringLiteral("Corvatel"));
    QApplication::setApplicationVersion(QStringLiteral(CORVATEL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvatel"));
    QApplication::setOrganizationDomain(QStringLiteral("corvatel.github.io"));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVATEL_APP_ID));
    corvatel::InstallClassicLook(app);
    corvatel::InstallAccessibleInterfaces();
    auto window = std::make_unique<corvatel::QtWindow>();
    if (const std::string tooLarge = corvatel::TooLargeAtScale(*window->Form());
        !tooLarge.empty()) {
        std::fputs((tooLarge + "\n").c_str(), stderr);
        return 1;
    }
    // On a screen smaller than the window, every control stays on it at a smaller scale.
    if (const double factor = corvatel::FittingScale(*window->Form()); factor > 0) {
        corvatel::RestartAtScale(factor, arguments.data(), startup);
    }
    corvatel::KeepUnmaximised(*window->Form());
    corvatel::Panel panel(std::move(window));
    panel.Run();
    panel.ApplyStation(options.Request, corvatel::SystemClockUtc());
    return QApplication::exec();
}
