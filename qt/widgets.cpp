// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/widgets.h"

#include "qt/classic_style.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QObject>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <utility>

namespace corvatel {

namespace {

constexpr int kRingWidth = 2;  // pixels

// Paints the ring after the widget has painted itself; repaints on a change of focus.
class FocusRing final : public QObject {
  public:
    explicit FocusRing(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                widget->update();
                break;
            case QEvent::Paint:
                if (widget->hasFocus()) {
                    static_cast<QObject*>(widget)->event(event);
                    Draw(widget);
                    return true;
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static void Draw(QWidget* widget) {
        QPainter painter(widget);
        const QColor colour = FocusRingColour(widget->palette());
        const QRect r = widget->rect();
        painter.fillRect(QRect(r.left(), r.top(), r.width(), kRingWidth), colour);
        painter.fillRect(QRect(r.left(), r.bottom() - kRingWidth + 1, r.width(), kRingWidth),
                         colour);
        painter.fillRect(QRect(r.left(), r.top(), kRingWidth, r.height()), colour);
        painter.fillRect(QRect(r.right() - kRingWidth + 1, r.top(), kRingWidth, r.height()),
                         colour);
    }
};

}  // namespace

void AddFocusRing(QWidget* widget) {
    new FocusRing(widget);
}

Slider::Slider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setRange(0, kSliderMax);
    setSingleStep(kSliderSmallChange);
    setPageStep(kSliderLargeChange);
    setFocusPolicy(Qt::StrongFocus);
}

bool Slider::SetScale(const SliderScale& scale) {
    const bool renamed = Measured != &scale;
    Measured = &scale;
    return renamed;
}

// Every arrow, page, Home and End key moves the slider the same way, whatever modifier it
// carries: the keypad's keys carry one of their own, and Shift or Ctrl must not fall through to
// Qt's handling, which goes the other way.
void Slider::keyPressEvent(QKeyEvent* event) {
    const SliderAction action = ActionOf(event->key());
    if (action == SliderNoAction) {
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

MultiLineBox::MultiLineBox(QWidget* parent) : QTextEdit(parent) {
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
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    // Only the first line shows: the box never scrolls, so that Enter or a long text typed in
    // cannot move that line out of its 19 pixels.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
            if (value != 0) {
                bar->setValue(0);
            }
        });
    }
}

// Qt 6.4's QWidgetTextControl::insertFromMimeData reads the first of the source's formats
// without asking whether there is one, and an empty X clipboard (no owner, or an owner that
// offers nothing) has none: Ctrl+V or Shift+Insert would read past an empty list and crash.
// A source without a format holds nothing to insert, so it is turned away here.
bool MultiLineBox::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && !source->formats().isEmpty() &&
           QTextEdit::canInsertFromMimeData(source);
}

void MultiLineBox::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && !source->formats().isEmpty()) {
        QTextEdit::insertFromMimeData(source);
    }
}

// QLineEdit selects its whole text when the focus comes by Tab, Backtab or a shortcut; any
// other reason leaves the cursor where it was.
void EditField::focusInEvent(QFocusEvent* event) {
    QFocusEvent arrived(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&arrived);
    event->setAccepted(arrived.isAccepted());
}

LineBox::LineBox(const QString& text, QWidget* parent) : EditField(text, parent) {
    setAlignment(Qt::AlignCenter);
    setCursorPosition(0);
}

}  // namespace corvatel
