// Writes every picture of the window that the README shows: at start-up in the classic
// style's light palette (DIR/corvatel.png) and in a dark desktop palette (DIR/corvatel-dark.png), and
// in dish mode in the dark palette, where the moon-beam warnings show white on black
// (DIR/corvatel-dark-dish.png). Refresh them with `build/dev/tests/corvatel_screenshots docs`.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "panel/panel.h"
#include "tests/desktop/dark_palette.h"
#include "window/qt_window.h"

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    if (argc != 2) {
        std::fputs("usage: corvatel_screenshots DIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    auto window = std::make_unique<corvatel::QtWindow>();
    QWidget* form = window->Form();
    auto* dishMode = qobject_cast<QCheckBox*>(window->Widget({corvatel::Ctl::Check2}));
    corvatel::Panel panel(std::move(window));
    panel.Run();
    QApplication::processEvents();

    bool saved = true;
    const auto shoot = [&](const char* name) {
        QApplication::processEvents();
        saved = form->grab().save(dir.filePath(QString::fromLatin1(name))) && saved;
    };
    shoot("corvatel.png");
    QApplication::setPalette(corvatel::DarkPalette());
    shoot("corvatel-dark.png");
    if (dishMode != nullptr) {
        dishMode->click();
        shoot("corvatel-dark-dish.png");
    }
    if (!saved || dishMode == nullptr) {
        std::fprintf(stderr, "corvatel_screenshots: cannot write the pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
