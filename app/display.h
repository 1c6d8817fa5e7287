// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the window has a display to open on, asked before Qt is: Qt ends the process with
// an abort when it cannot open one, and its message tells the user to reinstall.
#pragma once

#include <memory>
#include <string>

namespace corvatel {

// The connection to the X server that answered, kept open until Qt has opened its own: an X
// server resets when its last client leaves and refuses connections while it does, so
// closing ours first could leave Qt facing a server in the middle of a reset.
class DisplayProbe {
  public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // Whether an X server answers at `display` (libxcb, as Qt's X platform asks); true when
    // libxcb cannot be loaded, leaving the answer to Qt.
    bool XServerAnswers(const std::string& display);
    // Closes the connection, once Qt has its own.
    void Close();

  private:
    struct Library;
    std::unique_ptr<Library> Xcb;
};

// What is wrong, in one line for the user, when none of the platforms Qt would use has a
// display to open the window on; empty when one has, or when Qt is told to use another
// platform (offscreen, say). ARGV is the command line, which may name a platform (-platform).
// An X server that answered stays connected through `probe`.
std::string MissingDisplay(int argc, char* argv[], DisplayProbe& probe);

}  // namespace corvatel
