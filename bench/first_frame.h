// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The end of the two start-up processes that tools/bench times: once the main window has
// painted its first frame, the event loop quits and the process exits.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace corvatel::bench {

// Quits the event loop once the window's first paint has been delivered (the children paint
// right after their parent, in the same pass, before the queued quit runs).
class FirstFrame final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Painted) {
            Painted = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

    bool Painted = false;
};

// Runs the event loop until `form` has painted once; the process's exit status.
inline int ExitAfterFirstFrame(QWidget* form, FirstFrame& frame) {
    QTimer::singleShot(10000, form, [] {
        std::fputs("start-up benchmark: the window never painted\n", stderr);
        std::exit(3);
    });
    const int status = QApplication::exec();
    return frame.Painted ? status : 4;
}

}  // namespace corvatel::bench
