// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the Qt binding tells a screen reader what a change did (the sentence itself comes from
// the form's Announcer): an announcement event where Qt has one, a notification before.

#include <QString>

class QAccessibleInterface;
class QWidget;

namespace corvatel {

// Tells a screen reader `message` without moving the focus from `focus`, the control that has
// it. Where Qt has announcements (6.8 and later), it is one; before, a notification of the
// window shows with it, which Orca speaks wherever the focus is.
void Announce(QWidget* focus, const QString& message);

// The accessible interface of the window's notification, for the binding's factory; nullptr
// for any other widget.
QAccessibleInterface* AccessibleNotificationOf(QWidget* widget);

}  // namespace corvatel
