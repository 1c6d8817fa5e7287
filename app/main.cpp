// Corvatel: an Earth-Moon-Earth link-budget calculator in one window.

#include <QApplication>
#include <memory>

#include "panel/panel.h"
#include "window/qt_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvatel::Panel panel(std::make_unique<corvatel::QtWindow>());
    panel.Run();
    return QApplication::exec();
}
