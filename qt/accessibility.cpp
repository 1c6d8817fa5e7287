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

#include "qt/widgets.h"

namespace corvatel {

namespace {

// Where the faces find what the window tells them, kept on the widgets themselves.
constexpr const char* kLabelledBy = "corvatelLabelledBy";  // QObjectList
constexpr const char* kLabelFor = "corvatelLabelFor";      // QObjectList

constexpr int kSliderMax = 32767;
constexpr int kSmallChange = 20;  // positions, the step of the arrow keys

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

// The common part of every face: relations from the window's labels, and the focused state on
// the focus widget alone (Qt's own faces also call a widget focused whose focus proxy has the
// focus, and a closed list's current item too).
class Face : public QAccessibleWidget {
  public:
    Face(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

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
                if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(other)) {
                    result.append({face, relation});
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

class LabelFace final : public Face {
  public:
    explicit LabelFace(QLabel* label) : Face(label, QAccessible::StaticText) {}

  protected:
    QString Caption() const override { return static_cast<QLabel*>(widget())->text(); }
};

class FrameFace final : public Face {
  public:
    explicit FrameFace(QGroupBox* frame) : Face(frame, QAccessible::Grouping) {}

  protected:
    QString Caption() const override { return static_cast<QGroupBox*>(widget())->title(); }
};

// Push buttons and check boxes: named by their caption, pressed or toggled by their action.
class ButtonFace final : public Face {
  public:
    explicit ButtonFace(QAbstractButton* button)
        : Face(button, qobject_cast<QCheckBox*>(button) != nullptr ? QAccessible::CheckBox
                                                                   : QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = Face::state();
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
        return text.isEmpty() ? Face::Caption() : text;
    }

  private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A slider valued in the quantity it sets: the current value, the ends and the step of the
// arrow keys in that quantity's unit. A value set from outside moves the slider to the nearest
// position, which notifies its handler as a user's move does.
class SliderFace final : public Face, public QAccessibleValueInterface {
  public:
    explicit SliderFace(Slider* slider) : Face(slider, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return Face::interface_cast(type);
    }

    QVariant currentValue() const override { return ValueAt(Bar()->value()); }

    void setCurrentValue(const QVariant& value) override {
        const SliderQuantity* quantity = Bar()->Quantity();
        const double wanted = value.toDouble();
        const double position = quantity != nullptr
                                    ? kSliderMax * (wanted - quantity->Offset) / quantity->Span
                                    : wanted;
        if (std::isfinite(position)) {
            Bar()->setValue(static_cast<int>(
                std::lround(std::clamp(position, 0.0, static_cast<double>(kSliderMax)))));
        }
    }

    QVariant maximumValue() const override { return ValueAt(Bar()->maximum()); }
    QVariant minimumValue() const override { return ValueAt(Bar()->minimum()); }

    QVariant minimumStepSize() const override {
        const SliderQuantity* quantity = Bar()->Quantity();
        return quantity != nullptr ? quantity->Span * kSmallChange / kSliderMax
                                   : static_cast<double>(Bar()->singleStep());
    }

    // A slider with a quantity is named by it, ahead of any name set on the widget.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Bar()->Quantity() != nullptr) {
            return Bar()->Quantity()->Name;
        }
        return Face::text(kind);
    }

  private:
    Slider* Bar() const { return static_cast<Slider*>(widget()); }

    // The same order as the panel's scale: span times position, over 32767, plus the offset.
    double ValueAt(int position) const {
        const SliderQuantity* quantity = Bar()->Quantity();
        return quantity != nullptr ? quantity->Span * position / kSliderMax + quantity->Offset
                                   : static_cast<double>(position);
    }
};

// A readout box, multi-line (QTextEdit) or single-line (QLineEdit, also the combo box's edit
// field), read as plain text. It has no children: its scroll bars are always off.
class TextBoxFace final : public Face, public QAccessibleTextInterface {
  public:
    explicit TextBoxFace(QWidget* box) : Face(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return Face::interface_cast(type);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? All() : Face::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = Face::state();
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
    QTextEdit* Multi() const { return qobject_cast<QTextEdit*>(widget()); }
    QLineEdit* Line() const { return qobject_cast<QLineEdit*>(widget()); }
    QString All() const { return Multi() != nullptr ? Multi()->toPlainText() : Line()->text(); }
};

// Screen readers on Linux name a combo box by its text, as Qt's own accessible combo box
// does there; this one is named by what it is for and keeps its text as its value. Its
// children are its edit field, and its list while the list is open: a closed list's current
// item would otherwise report itself focused and showing beside the focused combo box.
class ComboFace final : public Face {
  public:
    explicit ComboFace(QComboBox* combo) : Face(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Combo()->currentText();
        }
        return Face::text(kind);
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
        QAccessible::State state = Face::state();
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

    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        if (Combo()->view()->isVisible()) {
            children.append(Combo()->view());
        }
        if (Combo()->lineEdit() != nullptr) {
            children.append(Combo()->lineEdit());
        }
        return children;
    }
};

// Before Qt 6.8 there is no announcement event, and Qt 6.4 sends an object where Orca 43
// expects the new text of a changed name or description, so neither is spoken. What Orca does
// speak, wherever the focus is, is a notification that shows: this widget of no size, never
// drawn and never focused, is one, named by its message.
class Announcer final : public QWidget {
  public:
    explicit Announcer(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("Announcer"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
    }

    QString Message;
};

class AnnouncerFace final : public QAccessibleWidget {
  public:
    explicit AnnouncerFace(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<Announcer*>(widget())->Message : QString();
    }
};

QAccessibleInterface* AccessibleOf(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (auto* announcer = dynamic_cast<Announcer*>(widget)) {
        return new AnnouncerFace(announcer);
    }
    if (className == QLatin1String("QWidget") && widget->isWindow()) {
        // A plain top-level widget would be a client area, which screen readers do not take
        // for a window.
        return new Face(widget, QAccessible::Window);
    }
    if (className == QLatin1String("QComboBox")) {
        return new ComboFace(static_cast<QComboBox*>(widget));
    }
    if (className == QLatin1String("QScrollBar")) {
        if (auto* slider = dynamic_cast<Slider*>(widget)) {
            return new SliderFace(slider);
        }
        return nullptr;  // the scroll bars of Qt's own views keep Qt's faces
    }
    if (className == QLatin1String("QTextEdit") || className == QLatin1String("QLineEdit")) {
        return new TextBoxFace(widget);
    }
    if (className == QLatin1String("QLabel")) {
        return new LabelFace(static_cast<QLabel*>(widget));
    }
    if (className == QLatin1String("QGroupBox")) {
        return new FrameFace(static_cast<QGroupBox*>(widget));
    }
    if (className == QLatin1String("QCheckBox") || className == QLatin1String("QPushButton")) {
        return new ButtonFace(static_cast<QAbstractButton*>(widget));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFaces() {
    QAccessible::removeFactory(AccessibleOf);
    QAccessible::installFactory(AccessibleOf);
}

void RelateLabel(QWidget* label, QWidget* target) {
    AddRelated(label, kLabelFor, target);
    AddRelated(target, kLabelledBy, label);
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
    auto* announcer = dynamic_cast<Announcer*>(
        window->findChild<QWidget*>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly));
    if (announcer == nullptr) {
        announcer = new Announcer(window);
    }
    announcer->hide();
    announcer->Message = message;
    announcer->show();
#endif
}

}  // namespace corvatel
