// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The classic style the window is drawn in: captions in the frame borders, a plain flat look,
// and slider thumbs as long as the bar is high. Process-wide, so installed once by main.

class QApplication;

namespace corvatel {

// Makes the classic style the application's; the colours still follow the desktop's palette.
void InstallClassicStyle(QApplication& app);

}  // namespace corvatel
