// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel: an Earth-Moon-Earth link-budget calculator in one window.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "app/display.h"
#include "panel/panel.h"
#include "window/qt_window.h"
#include "window/version.h"

int main(int argc, char* argv[]) {
    if (const std::string missing = corvatel::MissingDisplay(argc, argv); !missing.empty()) {
        std::fputs((missing + "\n").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // Who we are to the desktop: the window's class, the entry that launched it (its icon on
    // Wayland), and the name a screen reader lists.
    QApplication::setApplicationName(QStringLiteral("Corvatel"));
    QApplication::setApplicationVersion(QStringLiteral(CORVATEL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvatel"));
    QApplication::setOrganizationDomain(QStringLiteral("corvatel.github.io"));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVATEL_APP_ID));
    corvatel::InstallClassicLook(app);
    corvatel::Panel panel(std::make_unique<corvatel::QtWindow>());
    panel.Run();
    return QApplication::exec();
}
