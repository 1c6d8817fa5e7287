// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own kinds of control: a slider that takes the focus, steps the way its keys
// point and knows the quantity it sets; readout boxes, multi-line and single-line; and the
// focus ring that every box, slider and the combo box show while they have the focus.

#include <QLineEdit>
#include <QScrollBar>
#include <QString>
#include <QTextEdit>

#include "form/scale.h"

class QMimeData;

namespace corvatel {

// A horizontal scroll bar with positions 0 to 32767, steps of 20 and 500, that takes the
// focus by Tab and by click and shows it on its thumb.
class Slider final : public QScrollBar {
  public:
    explicit Slider(QWidget* parent);

    // The scale the slider's positions are on from now on; true when it is another than before.
    bool SetScale(const SliderScale& scale);
    // The scale of the moment, or nullptr while the slider has none.
    const SliderScale* Scale() const { return Measured; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    static SliderAction ActionOf(int key);

    const SliderScale* Measured = nullptr;
};

// A multi-line readout box: plain text, centred, wrapping, showing its first line whatever is
// typed into it (it never scrolls), no scroll bars, Tab moves on. A paste or drop of nothing
// (an empty X clipboard offers no format at all) does nothing.
class MultiLineBox final : public QTextEdit {
  public:
    explicit MultiLineBox(QWidget* parent);

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// A single-line edit field whose text stays unselected when the focus arrives by Tab, as a
// multi-line box's does: a screen reader then reads the text, not "selected" before it and
// "unselected" after. Also the combo box's edit field.
class EditField : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A single-line readout box: centred text, shown from its start.
class LineBox final : public EditField {
  public:
    LineBox(const QString& text, QWidget* parent);
};

// Draws a 2-pixel frame in the palette's highlight colour over the border of a widget while
// it has the focus, so that the focus shows on every box (whose caret alone is easily missed),
// on light and dark palettes and on white-on-black warnings alike. Owned by the widget.
void AddFocusRing(QWidget* widget);

}  // namespace corvatel
