// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The faces that screen readers see of the window's controls, in place of Qt's own: every
// captioned control named by its caption, the readouts by what they show with its unit, the
// sliders valued in the quantity they set, labels related to the controls they caption, only
// the focus widget focused, and the combo box's list on the bus only while it is open. The
// faces are process-wide, so main installs them once; the window relates its labels and
// announces results through the functions below.

#include <QString>

class QWidget;

namespace corvatel {

// Installs the accessible faces; installing them again changes nothing.
void InstallAccessibleFaces();

// Makes `label` the label of `target`: the label reports label-for, the target labelled-by.
void RelateLabel(QWidget* label, QWidget* target);

// Tells a screen reader `message` without moving the focus from `focus`, the control that has
// it. Where Qt has announcements (6.8 and later), it is one; before, a notification of the
// window shows with it, which Orca speaks wherever the focus is.
void Announce(QWidget* focus, const QString& message);

}  // namespace corvatel
