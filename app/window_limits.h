// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's fixed size against the desktop: a scale factor at which it cannot fit the
// screen is refused, and a maximise request (a title bar's button, a double click) is undone.
#pragma once

#include <string>

class QWidget;

namespace corvatel {

// What is wrong, in one line for the user, when QT_SCALE_FACTOR makes the window larger than
// the working area of its screen; empty when it fits, or when no factor is set (then the
// window keeps its title bar on the screen however small it is).
std::string TooLargeAtScale(const QWidget& form);

// Keeps FORM out of the maximised state, whoever asks for it: it is drawn at one size. Qt's
// own title bar (on Wayland, where the compositor draws none) offers a maximise button for
// any window; where its decoration honours the window's flags, the button is hidden too.
void KeepUnmaximised(QWidget& form);

}  // namespace corvatel
