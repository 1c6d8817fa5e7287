// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own kinds of control and its look: a slider that takes the focus and steps
// the way its keys point, a readout box that shows its first line centred, the classic style
// and the faces that screen readers see.

#include <QScrollBar>
#include <QTextEdit>

namespace corvatel {

// Installs the classic style (captions in the frame borders, thumbs as long as the bar is
// high) and the accessible faces of the combo box and the window.
void UseClassicLook();

// A horizontal scroll bar with positions 0 to 32767, steps of 20 and 500, that takes the
// focus by Tab and by click and shows it on its thumb.
class Slider final : public QScrollBar {
  public:
    explicit Slider(QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    static SliderAction ActionOf(int key);
};

// A multi-line readout box: plain text, centred, wrapping, no scroll bars, Tab moves on.
class TextBox final : public QTextEdit {
  public:
    explicit TextBox(QWidget* parent);
};

}  // namespace corvatel
