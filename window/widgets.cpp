// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/widgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

namespace corvatel {

namespace {

constexpr int kSliderMax = 32767;
constexpr int kSmallChange = 20;   // arrow buttons and keys
constexpr int kLargeChange = 500;  // a click in the track, the page keys

// The classic look, with slider thumbs as long as the bar is high: a thumb sized by the
// page step alone would be a sliver across 32767 positions, hard to see and to grab.
class ClassicStyle final : public QProxyStyle {
  public:
    explicit ClassicStyle(QStyle* base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarSliderMin) {
            return QProxyStyle::pixelMetric(PM_ScrollBarExtent, option, widget);
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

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

void UseClassicLook() {
    // The classic style draws a frame's caption in its top border, and its plain, flat look
    // suits a dense calculator; the colours still follow the desktop's palette.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(new ClassicStyle(classic));
    }
    static const bool accessibleFacesInstalled = [] {
        QAccessible::installFactory(AccessibleOf);
        return true;
    }();
    static_cast<void>(accessibleFacesInstalled);
}

Slider::Slider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setRange(0, kSliderMax);
    setSingleStep(kSmallChange);
    setPageStep(kLargeChange);
    setFocusPolicy(Qt::StrongFocus);
}

void Slider::keyPressEvent(QKeyEvent* event) {
    const SliderAction action = ActionOf(event->key());
    if (action == SliderNoAction || event->modifiers() != Qt::NoModifier) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
}

// The style draws no focus on a scroll bar; a dotted frame round the thumb shows which slider
// the keys move.
void Slider::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect =
        style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this)
            .adjusted(2, 2, -2, -2);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

// Keys step the way they point: Qt 6.4 reverses Left and Right on a horizontal scroll bar.
QAbstractSlider::SliderAction Slider::ActionOf(int key) {
    switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return SliderSingleStepAdd;
        case Qt::Key_Left:
        case Qt::Key_Up:
            return SliderSingleStepSub;
        case Qt::Key_PageDown:
            return SliderPageStepAdd;
        case Qt::Key_PageUp:
            return SliderPageStepSub;
        case Qt::Key_Home:
            return SliderToMinimum;
        case Qt::Key_End:
            return SliderToMaximum;
        default:
            return SliderNoAction;
    }
}

TextBox::TextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(1);
    // Set on the document's default option, which setPlainText keeps.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    document()->setDefaultTextOption(option);
}

}  // namespace corvatel
