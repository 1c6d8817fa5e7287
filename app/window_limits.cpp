// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_limits.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace corvatel {
namespace {

// Undoes the maximised state as soon as the window reaches it; the compositor or window
// manager then gives the window back its place, and the platform its one size (Qt 6.8's
// Wayland platform applies the compositor's maximised size even to a window of fixed size,
// and its normal size again when the compositor leaves the maximised state). The window
// never resizes itself meanwhile: on Wayland a frame of its own size committed before the
// compositor has left the maximised state is a protocol error that ends the connection.
class Unmaximised final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange && event->type() != QEvent::Resize) {
            return false;
        }
        auto* form = static_cast<QWidget*>(watched);
        if (form->windowState() & Qt::WindowMaximized) {
            QTimer::singleShot(0, form, [form] {
                form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
            });
        }
        return false;
    }
};

}  // namespace

std::string TooLargeAtScale(const QWidget& form) {
    const QByteArray text = qgetenv("QT_SCALE_FACTOR");
    bool number = false;
    const double factor = text.toDouble(&number);
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!number || screen == nullptr) {
        return {};
    }
    // Both sizes in Qt's device-independent pixels, which the factor scales alike.
    const QSize area = screen->availableGeometry().size();
    const QSize size = form.size();
    if (size.width() <= area.width() && size.height() <= area.height()) {
        return {};
    }
    const double fits = std::min(static_cast<double>(area.width()) / size.width(),
                                 static_cast<double>(area.height()) / size.height());
    std::ostringstream line;
    line << std::fixed << std::setprecision(2)
         << "corvatel: at QT_SCALE_FACTOR=" << text.constData() << " the window ("
         << std::lround(size.width() * factor) << " x " << std::lround(size.height() * factor)
         << " pixels) does not fit the screen's working area; give a factor of at most "
         << std::floor(factor * fits * 100) / 100;
    return line.str();
}

void KeepUnmaximised(QWidget& form) {
    form.installEventFilter(new Unmaximised(&form));
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        form.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint);
    }
}

}  // namespace corvatel
