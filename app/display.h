// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the window has a display to open on, asked before Qt is: Qt ends the process with
// an abort when it cannot open one, and its message tells the user to reinstall. The check
// asks the platforms Qt would try, in Qt's order, whether their plugin loads and their display
// answers (a Wayland compositor, an X server, each within a few seconds), and hands Qt the
// first that does, so that Qt never tries one that would fail and warn.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

class QPluginLoader;

namespace corvatel {

// The connection to the X server that answered, kept open until Qt has opened its own: an X
// server resets when its last client leaves and refuses connections while it does, so
// closing ours first could leave Qt facing a server in the middle of a reset. It also holds
// the platform plugin it found until then, so that Qt reads and loads none a second time.
class DisplayProbe {
  public:
    DisplayProbe();
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    enum class Answer { Answers, Refuses, Silent };
    // Whether an X server answers at `display` within `kAnswerSeconds` (libxcb, as Qt's X
    // platform asks); Answers when libxcb cannot be loaded, leaving the answer to Qt.
    Answer XServerAt(const std::string& display);
    // Whether a plugin of FOLDERS gives platform NAME and, when LOAD is true, loads; the
    // plugin stays held for Qt, which finds it read and loaded.
    bool Found(const QStringList& folders, const QString& name, bool load);
    // Closes the connection and lets go of the plugins, once Qt has its own.
    void Close();

  private:
    struct Library;
    std::shared_ptr<Library> Xcb;
    std::vector<std::unique_ptr<QPluginLoader>> Plugins;
};

// How long a display may take to answer, in seconds.
inline constexpr int kAnswerSeconds = 5;

// What is wrong, in one line for the user, when none of the platforms Qt would use can open
// the window: no plugin, no display that answers, a scale factor that no window can have.
// Empty when one can; then Qt is told to use that one (QT_QPA_PLATFORM, or the argument of
// -platform in ARGV, which Qt reads after this). A display named by -display in ARGV goes
// before DISPLAY, as in Qt's X platform. An X server that answered stays connected through
// `probe`.
std::string MissingDisplay(int argc, char* argv[], DisplayProbe& probe);

}  // namespace corvatel
