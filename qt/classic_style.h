// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The classic style the window is drawn in: captions in the frame borders, a plain flat look,
// and slider thumbs as long as the bar is high. Process-wide, so installed once by main.

#include <QPalette>

class QApplication;

namespace corvatel {

// Makes the classic style the application's; the colours still follow the desktop's palette.
void InstallClassicStyle(QApplication& app);

// The desktop's palette with outlines that show. The classic style outlines its controls with
// two roles: a sunken box or check box has Dark on its top and left edges and Light on its
// bottom and right ones; a raised button or slider arrow has Light on its top and left and
// Dark just inside its bottom and right. A dark scheme (text lighter than the window) derives
// both from its dark button face, so they vanish against the window; there each is lifted
// towards the text until it stands at least 3:1 from the window and the button face, as
// WCAG 2.1's non-text contrast asks of a control's boundary. Light schemes come back as they are.
QPalette WithVisibleOutlines(QPalette palette);

// The colour of the focus ring: the palette's highlight, moved towards the text colour where
// it would stand out less than 3:1 from the window or the button face.
QColor FocusRingColour(const QPalette& palette);

}  // namespace corvatel
