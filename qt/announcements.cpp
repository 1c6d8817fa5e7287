// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/announcements.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QtGlobal>

namespace corvatel {

namespace {

// Before Qt 6.8 there is no announcement event, and Qt 6.4 sends an object where Orca 43
// expects the new text of a changed name or description, so neither is spoken. What Orca does
// speak, wherever the focus is, is a notification that shows: this widget of no size, never
// drawn and never focused, is one, named by its message.
class NotificationWidget final : public QWidget {
  public:
    explicit NotificationWidget(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("Announcer"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }

    QString Message;
};

class AccessibleNotification final : public QAccessibleWidget {
  public:
    explicit AccessibleNotification(NotificationWidget* notification)
        : QAccessibleWidget(notification, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<NotificationWidget*>(widget())->Message
                                         : QString();
    }
};

}  // namespace

QAccessibleInterface* AccessibleNotificationOf(QWidget* widget) {
    if (auto* notification = dynamic_cast<NotificationWidget*>(widget)) {
        return new AccessibleNotification(notification);
    }
    return nullptr;
}

void Announce(QWidget* focus, const QString& message) {
    if (focus == nullptr || message.isEmpty()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(focus, message);
    QAccessible::updateAccessibility(&event);
#else
    QWidget* window = focus->window();
    auto* notification = dynamic_cast<NotificationWidget*>(
        window->findChild<QWidget*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly));
    if (notification == nullptr) {
        notification = new NotificationWidget(window);
    }
    notification->hide();
    notification->Message = message;
    notification->show();
#endif
}

}  // namespace corvatel
