// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The accessible interfaces that screen readers see of the window's controls, in place of
// Qt's own: every captioned control named by its caption, the readouts by what they show with
// its unit, the sliders valued in the quantity they set, labels related to the controls they
// caption, only the focus widget focused, and the combo box's list on the bus only while it is
// open; and which of their events reach the bus when (accessible_events.h). The factory and
// the event policy are process-wide, so main installs them once; the window relates its labels
// through the function below, and announces results through announcements.h.

class QWidget;

namespace corvatel {

// Installs the accessible interfaces and the event policy; installing them again changes
// nothing.
void InstallAccessibleInterfaces();

// Makes `label` the label of `target`: the label reports label-for, the target labelled-by.
void RelateLabel(QWidget* label, QWidget* target);

}  // namespace corvatel
