// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own kinds of control: a slider that takes the focus, steps the way its keys
// point and knows the quantity it sets; readout boxes, multi-line and single-line; and the
// focus ring that every box, slider and the combo box show while they have the focus.

#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QTextEdit>

class QAbstractButton;

namespace corvatel {

// What a slider sets, as a screen reader presents it: the quantity's name with its unit
// ("Transmitter RF power, W") and the slider's linear scale, quantity = Span × position /
// 32767 + Offset, in that unit.
struct SliderQuantity {
    QString Name;
    double Span = 0;
    double Offset = 0;
};

// A horizontal scroll bar with positions 0 to 32767, steps of 20 and 500, that takes the
// focus by Tab and by click and shows it on its thumb.
class Slider final : public QScrollBar {
  public:
    explicit Slider(QWidget* parent);

    // The quantity the slider sets; a slider whose meaning follows a check box has a second
    // one for the box checked.
    void Describe(SliderQuantity quantity);
    void Describe(SliderQuantity unchecked, const QAbstractButton* modeSwitch,
                  SliderQuantity checked);
    // The quantity of the moment, or nullptr while the slider has none.
    const SliderQuantity* Quantity() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    static SliderAction ActionOf(int key);

    bool Described = false;
    SliderQuantity Unchecked;
    SliderQuantity Checked;
    QPointer<const QAbstractButton> ModeSwitch;
};

// A multi-line readout box: plain text, centred, wrapping, showing its first line whatever is
// typed into it (it never scrolls), no scroll bars, Tab moves on.
class MultiLineBox final : public QTextEdit {
  public:
    explicit MultiLineBox(QWidget* parent);
};

// A single-line readout box: centred text, shown from its start.
class LineBox final : public QLineEdit {
  public:
    LineBox(const QString& text, QWidget* parent);
};

// Draws a 2-pixel frame in the palette's highlight colour over the border of a widget while
// it has the focus, so that the focus shows on every box (whose caret alone is easily missed),
// on light and dark palettes and on white-on-black warnings alike. Owned by the widget.
void AddFocusRing(QWidget* widget);

}  // namespace corvatel
