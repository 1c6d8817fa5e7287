// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The faces that screen readers see where Qt's own would mislead them: the combo box named by
// what it is for, and Form1 as a window. Process-wide, so installed once by main.

namespace corvatel {

// Installs the accessible faces; installing them again changes nothing.
void InstallAccessibleFaces();

}  // namespace corvatel
