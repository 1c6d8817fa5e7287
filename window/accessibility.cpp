// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace corvatel {

namespace {

// Screen readers on Linux name a combo box by its text, as Qt's own accessible combo box
// does there; this one is named by what it is for (its accessible name) and keeps its text
// as its value. Its children are the list and the edit field, as in Qt's.
class ComboAccessible final : public QAccessibleWidget {
  public:
    explicit ComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Combo()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return Combo()->lineEdit() != nullptr ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Combo()->view());
        }
        if (index == 1 && Combo()->lineEdit() != nullptr) {
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) {
                return i;
            }
        }
        return -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view()->isVisible();
        state.editable = Combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            Combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// Accessible faces of our own: the combo box above, and Form1 as a window (a plain top-level
// widget would otherwise be a client area, which screen readers do not take for a window).
QAccessibleInterface* AccessibleOf(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox")) {
        if (auto* combo = qobject_cast<QComboBox*>(object)) {
            return new ComboAccessible(combo);
        }
    }
    if (className == QLatin1String("QWidget")) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget != nullptr && widget->isWindow()) {
            return new QAccessibleWidget(widget, QAccessible::Window);
        }
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFaces() {
    QAccessible::removeFactory(AccessibleOf);
    QAccessible::installFactory(AccessibleOf);
}

}  // namespace corvatel
