// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel: an Earth-Moon-Earth link-budget calculator in one window.

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/display.h"
#include "app/window_limits.h"
#include "form/version.h"
#include "panel/panel.h"
#include "qt/accessibility.h"
#include "qt/qt_window.h"

int main(int argc, char* argv[]) {
    corvatel::DisplayProbe probe;
    if (const std::string missing = corvatel::MissingDisplay(argc, argv, probe); !missing.empty()) {
        std::fputs((missing + "\n").c_str(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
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
    return QApplication::exec();
}
