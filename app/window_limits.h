// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's fixed size against the desktop: a screen too small for it is met by scaling
// the window down to fit, a scale factor at which it cannot fit the screen is refused, and a
// maximise request (a title bar's button, a double click) is undone.
#pragma once

#include <string>

class QWidget;

namespace corvatel {

// What is wrong, in one line for the user, when QT_SCALE_FACTOR makes the window larger than
// the working area of its screen; empty when it fits, or when no factor is set (then the
// window is scaled down to fit by FittingScale).
std::string TooLargeAtScale(const QWidget& form);

// The scale factor, below 1, at which FORM and a frame round it fit the working area of its
// screen, where they do not at Qt's scale and no QT_SCALE_FACTOR is set; 0 where they fit,
// where a factor is set, or where the screen is unknown. Every control then stays on the
// screen, if smaller.
double FittingScale(const QWidget& form);

// The desktop's start-up notice, as it is before Qt reads and clears it: DESKTOP_STARTUP_ID
// on X, XDG_ACTIVATION_TOKEN on Wayland.
struct StartupNotice {
    StartupNotice();  // read from the environment
    std::string StartupId;
    std::string ActivationToken;
};

// Starts the program again in place of this process, at scale FACTOR (QT_SCALE_FACTOR, which
// Qt reads only as it starts), with ARGUMENTS (argv as main received it, before Qt took its
// options out, ending in a null pointer) and STARTUP put back. Returns only where the program
// cannot be started again, with the environment as it was.
void RestartAtScale(double factor, char* const arguments[], const StartupNotice& startup);

// Keeps FORM out of the maximised state, whoever asks for it: it is drawn at one size. Qt's
// own title bar (on Wayland, where the compositor draws none) offers a maximise button for
// any window; where its decoration honours the window's flags, the button is hidden too.
void KeepUnmaximised(QWidget& form);

}  // namespace corvatel
