// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/accessible_events.h"

#include "form/binding.h"

#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <bit>
#include <vector>

namespace corvatel {

namespace {

// What is held of one control until the results settle.
struct Held {
    QPointer<QObject> Object;
    bool Name = false;
    bool Description = false;
    bool Value = false;
    quint64 States = 0;  // the bits of QAccessible::State that changed
};

quint64 BitsOf(const QAccessible::State& state) {
    return std::bit_cast<quint64>(state);
}

QAccessible::State StateOf(quint64 bits) {
    return std::bit_cast<QAccessible::State>(bits);
}

// Qt's update handler is a bare function, called with no context of ours: what it holds lives
// here, in the one policy of the process.
struct Policy {
    QAccessible::UpdateHandler Next = nullptr;
    std::vector<Held> Controls;
    bool Scheduled = false;
    QElapsedTimer SinceHeld;
};

Policy& ThePolicy() {
    static Policy policy;
    return policy;
}

// Held changes of a window that no user run settles (its load, a write from code) go out after
// the settle time without another, as a user's run does.
constexpr int kHoldMs = BindingCore::kSettleMs;

void Handle(QAccessibleEvent* event);

void Forward(QAccessibleEvent* event) {
    Policy& policy = ThePolicy();
    if (policy.Next != nullptr) {
        policy.Next(event);
        return;
    }
    // The platform's bridge is reached through updateAccessibility with no handler installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(Handle);
}

// Whether an event concerns the focus: the focus widget, what is inside it (the combo box's
// edit field), or the window itself.
bool OnFocus(QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return true;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow()) {
        return true;
    }
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (widget == focus || focus->isAncestorOf(widget));
}

Held& HeldFor(QObject* object) {
    Policy& policy = ThePolicy();
    for (Held& held : policy.Controls) {
        if (held.Object == object) {
            return held;
        }
    }
    policy.Controls.push_back(Held{object});
    return policy.Controls.back();
}

void ScheduleSend() {
    Policy& policy = ThePolicy();
    if (policy.Scheduled || QCoreApplication::instance() == nullptr) {
        return;
    }
    policy.Scheduled = true;
    const auto check = [] {
        Policy& now = ThePolicy();
        now.Scheduled = false;
        if (now.Controls.empty()) {
            return;
        }
        if (now.SinceHeld.elapsed() >= kHoldMs) {
            SendHeldAccessibleChanges();
        } else {
            ScheduleSend();
        }
    };
    QTimer::singleShot(kHoldMs, QCoreApplication::instance(), check);
}

void Handle(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (object == nullptr && event->accessibleInterface() != nullptr) {
        object = event->accessibleInterface()->object();
    }
    if (event->child() >= 0 || OnFocus(object)) {
        Forward(event);
        return;
    }
    switch (event->type()) {
        case QAccessible::TextInserted:
        case QAccessible::TextRemoved:
        case QAccessible::TextUpdated:
        case QAccessible::TextCaretMoved:
        case QAccessible::TextSelectionChanged:
        case QAccessible::TextAttributeChanged:
        case QAccessible::TextColumnChanged:
        case QAccessible::VisibleDataChanged:
            return;  // read by a client when it asks; nothing of it is kept
        case QAccessible::NameChanged:
            HeldFor(object).Name = true;
            break;
        case QAccessible::DescriptionChanged:
            HeldFor(object).Description = true;
            break;
        case QAccessible::ValueChanged:
            HeldFor(object).Value = true;
            break;
        case QAccessible::StateChanged:
            HeldFor(object).States |=
                BitsOf(static_cast<QAccessibleStateChangeEvent*>(event)->changedStates());
            break;
        default:
            Forward(event);
            return;
    }
    ThePolicy().SinceHeld.start();
    ScheduleSend();
}

}  // namespace

void InstallAccessibleEventPolicy() {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(Handle);
    if (previous != Handle) {
        ThePolicy().Next = previous;
    }
}

void SendHeldAccessibleChanges() {
    std::vector<Held> held;
    held.swap(ThePolicy().Controls);
    for (const Held& control : held) {
        QObject* object = control.Object.data();
        if (object == nullptr) {
            continue;
        }
        if (control.Name) {
            QAccessibleEvent event(object, QAccessible::NameChanged);
            Forward(&event);
        }
        if (control.Description) {
            QAccessibleEvent event(object, QAccessible::DescriptionChanged);
            Forward(&event);
        }
        if (control.Value) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
            if (iface != nullptr && iface->valueInterface() != nullptr) {
                QAccessibleValueChangeEvent event(object, iface->valueInterface()->currentValue());
                Forward(&event);
            }
        }
        if (control.States != 0) {
            QAccessibleStateChangeEvent event(object, StateOf(control.States));
            Forward(&event);
        }
    }
}

}  // namespace corvatel
