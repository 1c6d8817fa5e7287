// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "form/scale.h"
#include "qt/accessible_events.h"
#include "qt/announcements.h"
#include "qt/widgets.h"

namespace corvatel {

namespace {

// Where the accessible interfaces find what the window tells them, kept on the widgets themselves.
constexpr const char* kLabelledBy = "corvatelLabelledBy";  // QObjectList
constexpr const char* kLabelFor = "corvatelLabelFor";      // QObjectList

QObjectList Related(const QWidget* widget, const char* property) {
    return widget->property(property).value<QObjectList>();
}

void AddRelated(QWidget* widget, const char* property, QWidget* other) {
    QObjectList list = Related(widget, property);
    if (!list.contains(other)) {
        list.append(other);
    }
    widget->setProperty(property, QVariant::fromValue(list));
}

QString StripAmpersands(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The common part of every accessible interface here: relations from the window's labels, and the
// focused state on the focus widget alone (Qt's own interfaces also call a widget focused whose
// focus proxy has the focus, and a closed list's current item too).
class AccessibleControl : public QAccessibleWidget {
  public:
    AccessibleControl(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return widget()->accessibleName().isEmpty() ? Caption() : widget()->accessibleName();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = widget()->isVisible() && QApplication::focusWidget() == widget();
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> result;
        const auto add = [&](const char* property, QAccessible::Relation relation) {
            if ((match & relation) == 0) {
                return;
            }
            for (QObject* other : Related(widget(), property)) {
                if (QAccessibleInterface* related = QAccessible::queryAccessibleInterface(other)) {
                    result.append({related, relation});
                }
            }
        };
        add(kLabelledBy, QAccessible::Label);
        add(kLabelFor, QAccessible::Labelled);
        return result;
    }

  protected:
    // The name of a control that has no accessible name of its own: its visible caption, or
    // else the captions of the labels that label it.
    virtual QString Caption() const {
        if (widget()->isWindow()) {
            return widget()->windowTitle();
        }
        QStringList captions;
        for (QObject* label : Related(widget(), kLabelledBy)) {
            if (auto* shown = qobject_cast<QLabel*>(label)) {
                captions.append(shown->text());
            }
        }
        return captions.join(QLatin1Char(' '));
    }
};

class AccessibleLabel final : public AccessibleControl {
  public:
    explicit AccessibleLabel(QLabel* label) : AccessibleControl(label, QAccessible::StaticText) {}

  protected:
    QString Caption() const override { return static_cast<QLabel*>(widget())->text(); }
};

class AccessibleFrame final : public AccessibleControl {
  public:
    explicit AccessibleFrame(QGroupBox* frame) : AccessibleControl(frame, QAccessible::Grouping) {}

  protected:
    QString Caption() const override { return static_cast<QGroupBox*>(widget())->title(); }
};

// Push buttons and check boxes: named by their caption, pressed or toggled by their action.
class AccessibleButton final : public AccessibleControl {
  public:
    explicit AccessibleButton(QAbstractButton* button)
        : AccessibleControl(button, qobject_cast<QCheckBox*>(button) != nullptr
                                        ? QAccessible::CheckBox
                                        : QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleControl::state();
        if (Button()->isCheckable()) {
            state.checkable = true;
            state.checked = Button()->isChecked();
        }
        state.pressed = Button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        const QString act = Button()->isCheckable() ? toggleAction() : pressAction();
        return QStringList{act} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction()) {
            if (Button()->isEnabled()) {
                Button()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  protected:
    QString Caption() const override {
        const QString text = StripAmpersands(Button()->text());
        return text.isEmpty() ? AccessibleControl::Caption() : text;
    }

  private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A slider valued in the quantity it sets: the current value, the ends and the step of the
// arrow keys in that quantity's unit, on the slider's scale. A value set from outside moves the
// slider to the nearest position, which notifies its handler as a user's move does.
//
// Screen readers read a slider's value text, in its unit, from the "valuetext" object attribute
// before they fall back to the bare number, which Orca rounds to the digits of the step. Qt
// offers object attributes from 6.8 on; before, the value text is the slider's description,
// which Orca 43 speaks after the value on arrival and in Where Am I.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using ObjectAttributes = QAccessibleAttributesInterface;

// The object attributes of a control whose value a screen reader should speak as `text`.
QVariant ValueTextAttribute(const QString& text) {
    QHash<QString, QString> attributes;
    attributes.insert(QStringLiteral("valuetext"), text.trimmed());
    return QVariant::fromValue(attributes);
}
#else
struct ObjectAttributes {};  // none before Qt 6.8
#endif

class AccessibleSlider final : public AccessibleControl,
                               public QAccessibleValueInterface,
                               public ObjectAttributes {
  public:
    explicit AccessibleSlider(Slider* slider)
        : AccessibleControl(slider, QAccessible::ScrollBar), Bar(slider) {}

    QVariant currentValue() const override { return Value(Bar->value()); }

    void setCurrentValue(const QVariant& value) override {
        const double wanted = value.toDouble();
        if (!std::isfinite(wanted)) {
            return;
        }
        const SliderScale* scale = Bar->Scale();
        Bar->setValue(scale != nullptr ? PositionOf(*scale, wanted)
                                       : static_cast<int>(std::lround(std::clamp(
                                             wanted, 0.0, static_cast<double>(kSliderMax)))));
    }

    QVariant maximumValue() const override { return Value(Bar->maximum()); }
    QVariant minimumValue() const override { return Value(Bar->minimum()); }

    QVariant minimumStepSize() const override {
        const SliderScale* scale = Bar->Scale();
        return scale != nullptr ? scale->Span * kSliderSmallChange / kSliderMax
                                : static_cast<double>(Bar->singleStep());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (type == QAccessible::AttributesInterface) {
            return static_cast<QAccessibleAttributesInterface*>(this);
        }
#endif
        return AccessibleControl::interface_cast(type);
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }

    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom || Bar->Scale() == nullptr) {
            return {};
        }
        return ValueTextAttribute(ValueTextNow());
    }
#endif

    // A slider with a scale is named by its quantity, ahead of any name set on the widget.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Bar->Scale() != nullptr) {
            return QString::fromStdString(SliderName(*Bar->Scale()));
        }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (kind == QAccessible::Description && Bar->Scale() != nullptr) {
            return ValueTextNow();
        }
#endif
        return AccessibleControl::text(kind);
    }

  private:
    QString ValueTextNow() const {
        return QString::fromStdString(ValueText(*Bar->Scale(), Bar->value()));
    }

    double Value(int position) const {
        const SliderScale* scale = Bar->Scale();
        return scale != nullptr ? ValueAt(*scale, position) : static_cast<double>(position);
    }

    Slider* const Bar;  // the widget, known as a slider when the table made it
};

// A readout box, multi-line (QTextEdit) or single-line (QLineEdit, also the combo box's edit
// field), read as plain text. It has no children: its scroll bars are always off.
class AccessibleTextBox final : public AccessibleControl, public QAccessibleTextInterface {
  public:
    explicit AccessibleTextBox(QTextEdit* box)
        : AccessibleControl(box, QAccessible::EditableText), MultiBox(box) {}
    explicit AccessibleTextBox(QLineEdit* box)
        : AccessibleControl(box, QAccessible::EditableText), SingleBox(box) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return AccessibleControl::interface_cast(type);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? All() : AccessibleControl::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleControl::state();
        const bool readOnly = Multi() != nullptr ? Multi()->isReadOnly() : Line()->isReadOnly();
        state.editable = !readOnly;
        state.readOnly = readOnly;
        state.multiLine = Multi() != nullptr;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override {
        *start = 0;
        *end = 0;
        if (index != 0) {
            return;
        }
        if (Multi() != nullptr && Multi()->textCursor().hasSelection()) {
            *start = Multi()->textCursor().selectionStart();
            *end = Multi()->textCursor().selectionEnd();
        } else if (Line() != nullptr && Line()->hasSelectedText()) {
            *start = Line()->selectionStart();
            *end = Line()->selectionEnd();
        }
    }

    int selectionCount() const override {
        int start = 0;
        int end = 0;
        selection(0, &start, &end);
        return end > start ? 1 : 0;
    }

    void addSelection(int start, int end) override { setSelection(0, start, end); }

    void removeSelection(int) override { setCursorPosition(cursorPosition()); }

    void setSelection(int, int start, int end) override {
        start = std::clamp(start, 0, characterCount());
        end = std::clamp(end, 0, characterCount());
        if (Multi() != nullptr) {
            QTextCursor cursor = Multi()->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            Multi()->setTextCursor(cursor);
        } else {
            Line()->setSelection(start, end - start);
        }
    }

    int cursorPosition() const override {
        return Multi() != nullptr ? Multi()->textCursor().position() : Line()->cursorPosition();
    }

    void setCursorPosition(int position) override {
        position = std::clamp(position, 0, characterCount());
        if (Multi() != nullptr) {
            QTextCursor cursor = Multi()->textCursor();
            cursor.setPosition(position);
            Multi()->setTextCursor(cursor);
        } else {
            Line()->setCursorPosition(position);
        }
    }

    QString text(int start, int end) const override {
        const QString all = All();
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = end < 0 ? static_cast<int>(all.size())
                      : std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }

    int characterCount() const override { return static_cast<int>(All().size()); }

    QRect characterRect(int offset) const override {
        const QString all = All();
        if (offset < 0 || offset >= all.size()) {
            return {};
        }
        const QFontMetrics metrics(widget()->font());
        const int width = metrics.horizontalAdvance(all.at(offset));
        if (Multi() != nullptr) {
            QTextCursor cursor(Multi()->document());
            cursor.setPosition(offset);
            const QRect at = Multi()->cursorRect(cursor);
            return QRect(Multi()->viewport()->mapToGlobal(at.topLeft()), QSize(width, at.height()));
        }
        // The line is centred in the box.
        const QRect area = Line()->contentsRect();
        const int left =
            area.left() + std::max(0, (area.width() - metrics.horizontalAdvance(all)) / 2);
        const QPoint topLeft(left + metrics.horizontalAdvance(all.left(offset)),
                             area.top() + (area.height() - metrics.height()) / 2);
        return QRect(Line()->mapToGlobal(topLeft), QSize(width, metrics.height()));
    }

    int offsetAtPoint(const QPoint& point) const override {
        if (Multi() != nullptr) {
            return Multi()->cursorForPosition(Multi()->viewport()->mapFromGlobal(point)).position();
        }
        return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
    }

    void scrollToSubstring(int, int) override {}  // a box shows its first line; nothing scrolls

    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    // The box's widget as the factory knew it: exactly one of the two is set.
    QTextEdit* Multi() const { return MultiBox; }
    QLineEdit* Line() const { return SingleBox; }
    QString All() const { return Multi() != nullptr ? Multi()->toPlainText() : Line()->text(); }

    QTextEdit* const MultiBox = nullptr;
    QLineEdit* const SingleBox = nullptr;
};

// Screen readers on Linux name a combo box by its text, as Qt's own accessible combo box
// does there; this one is named by what it is for and keeps its text as its value. Its
// children are its edit field, and its list while the list is open: a closed list's current
// item would otherwise report itself focused and showing beside the focused combo box.
//
// Orca 48 reads a combo box's value from its "valuetext" attribute first (Qt 6.8 and later);
// Orca 43 from its value.
class AccessibleCombo final : public AccessibleControl, public ObjectAttributes {
  public:
    explicit AccessibleCombo(QComboBox* combo)
        : AccessibleControl(combo, QAccessible::ComboBox), Combo(combo) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Combo->currentText();
        }
        return AccessibleControl::text(kind);
    }

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr ? static_cast<int>(Children().indexOf(child->object())) : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = AccessibleControl::state();
        state.expandable = true;
        state.expanded = Combo->view()->isVisible();
        state.editable = Combo->isEditable();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            Combo->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::AttributesInterface) {
            return static_cast<QAccessibleAttributesInterface*>(this);
        }
        return AccessibleControl::interface_cast(type);
    }

    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }

    QVariant attributeValue(QAccessible::Attribute key) const override {
        return key == QAccessible::Attribute::Custom ? ValueTextAttribute(Combo->currentText())
                                                     : QVariant();
    }
#endif

  private:
    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        if (Combo->view()->isVisible()) {
            children.append(Combo->view());
        }
        if (Combo->lineEdit() != nullptr) {
            children.append(Combo->lineEdit());
        }
        return children;
    }

    QComboBox* const Combo;  // the widget, known as a combo box when the table made it
};

QAccessibleInterface* AccessibleOf(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (QAccessibleInterface* notification = AccessibleNotificationOf(widget)) {
        return notification;
    }
    if (className == QLatin1String("QWidget") && widget->isWindow()) {
        // A plain top-level widget would be a client area, which screen readers do not take
        // for a window.
        return new AccessibleControl(widget, QAccessible::Window);
    }
    if (className == QLatin1String("QComboBox")) {
        return new AccessibleCombo(static_cast<QComboBox*>(widget));
    }
    if (className == QLatin1String("QScrollBar")) {
        if (auto* slider = dynamic_cast<Slider*>(widget)) {
            return new AccessibleSlider(slider);
        }
        return nullptr;  // the scroll bars of Qt's own views keep Qt's interfaces
    }
    if (className == QLatin1String("QTextEdit")) {
        return new AccessibleTextBox(static_cast<QTextEdit*>(widget));
    }
    if (className == QLatin1String("QLineEdit")) {
        return new AccessibleTextBox(static_cast<QLineEdit*>(widget));
    }
    if (className == QLatin1String("QLabel")) {
        return new AccessibleLabel(static_cast<QLabel*>(widget));
    }
    if (className == QLatin1String("QGroupBox")) {
        return new AccessibleFrame(static_cast<QGroupBox*>(widget));
    }
    if (className == QLatin1String("QCheckBox") || className == QLatin1String("QPushButton")) {
        return new AccessibleButton(static_cast<QAbstractButton*>(widget));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::removeFactory(AccessibleOf);
    QAccessible::installFactory(AccessibleOf);
    InstallAccessibleEventPolicy();
}

void RelateLabel(QWidget* label, QWidget* target) {
    AddRelated(label, kLabelFor, target);
    AddRelated(target, kLabelledBy, label);
}

}  // namespace corvatel
