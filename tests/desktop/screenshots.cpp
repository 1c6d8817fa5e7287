// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the README's pictures of the window.
//
// `corvatel_screenshots DIR`, on the offscreen platform: at start-up in the standard palette
// (DIR/corvatel.png) and in Breeze Dark's colours (DIR/corvatel-dark.png), and in dish
// mode in those colours, where the beams narrower than the moon are flagged
// (DIR/corvatel-dark-dish.png).
//
// `corvatel_screenshots --desktop SCHEME DIR`, on an X server: the window as a desktop's own
// mechanism colours it (SCHEME breeze-dark: Qt's KDE theme reading kdeglobals; qt6ct-darker:
// qt6ct's platform theme; adwaita-dark: the gtk3 platform theme with GTK_THEME=Adwaita:dark),
// in gain mode and in dish mode (DIR/corvatel-SCHEME-gain.png, DIR/corvatel-SCHEME-dish.png).
// It fails where the desktop's palette did not arrive. tests/desktop/desktop_screenshots.sh
// runs it on an X server of its own; `tests/desktop/desktop_screenshots.sh
// build/dev/tests/desktop/corvatel_screenshots docs` refreshes the pictures.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "panel/panel.h"
#include "qt/qt_window.h"
#include "tests/desktop/dark_palette.h"

namespace {

struct Desktop {
    const char* Name;
    corvatel::DarkScheme Scheme;
};

constexpr Desktop kDesktops[] = {{"breeze-dark", corvatel::DarkScheme::BreezeDark},
                                 {"qt6ct-darker", corvatel::DarkScheme::Qt6ctDarker},
                                 {"adwaita-dark", corvatel::DarkScheme::AdwaitaDark}};

std::optional<corvatel::DarkScheme> SchemeNamed(const char* name) {
    for (const Desktop& desktop : kDesktops) {
        if (std::strcmp(desktop.Name, name) == 0) {
            return desktop.Scheme;
        }
    }
    return std::nullopt;
}

int Usage() {
    std::fputs(
        "usage: corvatel_screenshots DIR\n"
        "       corvatel_screenshots --desktop breeze-dark|qt6ct-darker|adwaita-dark DIR\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool desktop = argc == 4 && std::strcmp(argv[1], "--desktop") == 0;
    if (argc != 2 && !desktop) {
        return Usage();
    }
    const std::optional<corvatel::DarkScheme> scheme =
        desktop ? SchemeNamed(argv[2]) : std::nullopt;
    if (desktop && !scheme) {
        return Usage();
    }
    QTemporaryDir home;
    if (desktop) {
        if (!home.isValid()) {
            std::fputs("corvatel_screenshots: no temporary directory\n", stderr);
            return 1;
        }
        corvatel::UseDesktopMechanism(*scheme, home.path());
    } else if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    corvatel::InstallClassicLook(app);
    std::setlocale(LC_ALL, "C");
    const char* dirName = argv[argc - 1];
    const QDir dir(QString::fromLocal8Bit(dirName));

    if (desktop) {
        // The desktop's scheme must have come through its own mechanism: light text on a
        // dark window.
        const QPalette given = QApplication::palette();
        if (given.color(QPalette::WindowText).lightness() <=
            given.color(QPalette::Window).lightness()) {
            std::fprintf(stderr, "corvatel_screenshots: %s gave no dark palette (window %s)\n",
                         argv[2], qPrintable(given.color(QPalette::Window).name()));
            return 1;
        }
    }

    auto window = std::make_unique<corvatel::QtWindow>();
    QWidget* form = window->Form();
    auto* dishMode = qobject_cast<QCheckBox*>(window->Widget({corvatel::Ctl::Check2}));
    corvatel::Panel panel(std::move(window));
    panel.Run();
    QApplication::processEvents();

    bool saved = true;
    const auto shoot = [&](const QString& name) {
        QApplication::processEvents();
        saved = form->grab().save(dir.filePath(name)) && saved;
    };
    if (desktop) {
        const QString stem = QStringLiteral("corvatel-%1-").arg(QLatin1String(argv[2]));
        shoot(stem + QStringLiteral("gain.png"));
        if (dishMode != nullptr) {
            dishMode->click();
            shoot(stem + QStringLiteral("dish.png"));
        }
    } else {
        shoot(QStringLiteral("corvatel.png"));
        QApplication::setPalette(corvatel::BreezeDarkPalette());
        shoot(QStringLiteral("corvatel-dark.png"));
        if (dishMode != nullptr) {
            dishMode->click();
            shoot(QStringLiteral("corvatel-dark-dish.png"));
        }
    }
    if (!saved || dishMode == nullptr) {
        std::fprintf(stderr, "corvatel_screenshots: cannot write the pictures to %s\n", dirName);
        return 1;
    }
    return 0;
}
