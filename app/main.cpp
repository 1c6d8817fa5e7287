// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel: an Earth-Moon-Earth link-budget calculator in one window.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/command_line.h"
#include "app/display.h"
#include "app/window_limits.h"
#include "form/version.h"
#include "panel/panel.h"
#include "panel/station.h"
#include "qt/accessibility.h"
#include "qt/qt_window.h"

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

    corvatel::DisplayProbe probe;
    if (const std::string missing = corvatel::MissingDisplay(qtArgc, qtArgv, probe);
        !missing.empty()) {
        std::fputs((missing + "\n").c_str(), stderr);
        return 1;
    }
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
    corvatel::KeepUnmaximised(*window->Form());
    corvatel::Panel panel(std::move(window));
    panel.Run();
    panel.ApplyStation(options.Request, corvatel::SystemClockUtc());
    return QApplication::exec();
}
