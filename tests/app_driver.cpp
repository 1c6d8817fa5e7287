// Preloaded into the real corvatel binary by the start-up tests: once the event loop runs,
// it does what a user would to end the program, named by CORVATEL_DRIVE: "Command2" clicks
// the Quit button with the mouse, "close" closes the window as its title bar does.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

QWidget* MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1")) {
            return widget;
        }
    }
    return nullptr;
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
            auto* quit = form->findChild<QPushButton*>(QStringLiteral("Command2"));
            if (quit == nullptr) {
                std::exit(4);
            }
            QTest::mouseClick(quit, Qt::LeftButton);
        } else if (what == "close") {
            form->windowHandle()->close();
        }
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Drive)
