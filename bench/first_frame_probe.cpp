// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded by startup_bench into both programs it times, the built corvatel and the bare
// window: once the first window has painted its first frame and the display has it (the
// children paint in the same pass, before the queued call runs; the sync is a round trip to the
// display), it writes one byte to the file descriptor named by CORVATEL_FIRST_FRAME_FD and ends
// the process at once, so that the peak memory the driver reads is the one at the first frame.

#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdlib>

namespace {

class FirstFrame final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Painted && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            Painted = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    QGuiApplication::sync();
                    const char* fd = std::getenv("CORVATEL_FIRST_FRAME_FD");
                    const char done = 1;
                    if (fd != nullptr && write(std::atoi(fd), &done, 1) == 1) {
                        _exit(0);
                    }
                    _exit(5);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool Painted = false;
};

void Watch() {
    QCoreApplication::instance()->installEventFilter(new FirstFrame);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
