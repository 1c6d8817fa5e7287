// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop program's command line, shared between Qt and the station: Qt's own options
// (-platform offscreen, -display :1, -style Fusion, also written with two dashes) go to
// QApplication, with their values; everything else is the station's (panel/station.h).

#include <string_view>
#include <vector>

namespace corvatel {

struct CommandLine {
    // The program's name and Qt's options, null-terminated, as QApplication takes them.
    std::vector<char*> Qt;
    std::vector<std::string_view> Station;
};

CommandLine SplitCommandLine(int argc, char* argv[]);

}  // namespace corvatel
