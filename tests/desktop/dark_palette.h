// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A dark desktop palette, as a dark scheme of the desktop gives it: light text on dark faces
// and boxes, with the bevel colours the classic style draws its 3-D edges with. The button
// face is the window's colour, as in classic schemes, unless a test asks for another to tell
// the two apart.

#include <QColor>
#include <QPalette>

namespace corvatel {

inline QPalette DarkPalette(QColor face = QColor(0x35, 0x35, 0x38)) {
    QPalette palette;
    const QColor text(0xee, 0xee, 0xee);
    const QColor disabledText(0x80, 0x80, 0x80);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Window, QColor(0x35, 0x35, 0x38));
        palette.setColor(group, QPalette::WindowText, disabled ? disabledText : text);
        palette.setColor(group, QPalette::Base, QColor(0x1e, 0x1e, 0x21));
        palette.setColor(group, QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2d));
        palette.setColor(group, QPalette::Text, disabled ? disabledText : text);
        palette.setColor(group, QPalette::PlaceholderText, disabledText);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::ButtonText, disabled ? disabledText : text);
        palette.setColor(group, QPalette::BrightText, Qt::white);
        palette.setColor(group, QPalette::Light, QColor(0x6a, 0x6a, 0x70));
        palette.setColor(group, QPalette::Midlight, QColor(0x55, 0x55, 0x5a));
        palette.setColor(group, QPalette::Mid, QColor(0x2c, 0x2c, 0x2f));
        palette.setColor(group, QPalette::Dark, QColor(0x22, 0x22, 0x24));
        palette.setColor(group, QPalette::Shadow, QColor(0x10, 0x10, 0x10));
        palette.setColor(group, QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, QColor(0x6c, 0xa8, 0xff));
        palette.setColor(group, QPalette::ToolTipBase, QColor(0x40, 0x40, 0x44));
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    return palette;
}

}  // namespace corvatel
