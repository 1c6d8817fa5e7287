// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the window has a display to open on, asked before Qt is: Qt ends the process with
// an abort when it cannot open one, and its message tells the user to reinstall.
#pragma once

#include <string>

namespace corvatel {

// What is wrong, in one line for the user, when none of the platforms Qt would use has a
// display to open the window on; empty when one has, or when Qt is told to use another
// platform (offscreen, say). ARGV is the command line, which may name a platform (-platform).
std::string MissingDisplay(int argc, char* argv[]);

}  // namespace corvatel
