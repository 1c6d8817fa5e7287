// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own kinds of control: a slider that takes the focus and steps the way its keys
// point, and a multi-line readout box that shows its first line centred.

#include <QScrollBar>
#include <QTextEdit>

namespace corvatel {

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

// A multi-line readout box: plain text, centred, wrapping, showing its first line whatever is
// typed into it (it never scrolls), no scroll bars, Tab moves on.
class MultiLineBox final : public QTextEdit {
  public:
    explicit MultiLineBox(QWidget* parent);
};

}  // namespace corvatel
