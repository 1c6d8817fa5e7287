// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_limits.h"

#include <unistd.h>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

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

// Before the window is shown its frame is unknown; the room a usual window manager's frame
// takes, borders and title bar, in device-independent pixels, stands in for it. Where no
// frame is drawn the window is then scaled a little more than it must be.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 32;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

StartupNotice::StartupNotice()
    : StartupId(Env("DESKTOP_STARTUP_ID")), ActivationToken(Env("XDG_ACTIVATION_TOKEN")) {}

double FittingScale(const QWidget& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") || screen == nullptr) {
        return 0;
    }
    // In Qt's device-independent pixels, which a factor scales alike.
    const QSize area = screen->availableGeometry().size();
    const QSize whole = form.size() + QSize(kFrameWidth, kFrameHeight);
    if (area.isEmpty() || (whole.width() <= area.width() && whole.height() <= area.height())) {
        return 0;
    }
    const double fits = std::min(static_cast<double>(area.width()) / whole.width(),
                                 static_cast<double>(area.height()) / whole.height());
    // Hundredths, rounded down, so that the factor as written still fits.
    return std::floor(fits * 100) / 100;
}

void RestartAtScale(double factor, char* const arguments[], const StartupNotice& startup) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(2) << factor;
    setenv("QT_SCALE_FACTOR", text.str().c_str(), 1);
    const std::pair<const char*, const std::string*> notices[] = {
        {"DESKTOP_STARTUP_ID", &startup.StartupId},
        {"XDG_ACTIVATION_TOKEN", &startup.ActivationToken}};
    for (const auto& [name, value] : notices) {
        if (!value->empty()) {
            setenv(name, value->c_str(), 1);
        }
    }
    execv("/proc/self/exe", arguments);
    unsetenv("QT_SCALE_FACTOR");
}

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
