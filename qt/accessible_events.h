// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which accessibility events reach a screen reader, and when. A slider step rewrites every
// readout; sent as they come, their events would fill a screen reader's queue (Orca 43 drops
// what waits beyond 100 events) and hold back the value and the announcement the user waits
// for. So the focus, the control with the focus and its children, announcements and objects
// shown or hidden go out at once; of the other controls, a change of text sends nothing (a
// screen reader reads text when it asks for it), and a change of name, description, value or
// state is held and sent once per control when the window's results settle, so that a client
// that keeps copies of them is brought up to date. Whatever a client asks is answered from the
// widgets as they are, so every value is current for it at all times.

#include <QAccessible>

namespace corvatel {

// Puts the policy in front of the accessibility bridge; events it passes go on to the handler
// that was installed before it, if any (as a test's), else to the platform's bridge. Installing
// it again changes nothing. main installs it once, through InstallAccessibleInterfaces.
void InstallAccessibleEventPolicy();

// Sends what was held back, one event of each kind per control, and clears it.
void SendHeldAccessibleChanges();

}  // namespace corvatel
