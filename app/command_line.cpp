// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <algorithm>
#include <array>

namespace corvatel {

namespace {

// The options QGuiApplication, QApplication and the X11 platform read, after their dash:
// those that take the next argument as their value, and those that stand alone.
constexpr std::array<std::string_view, 25> kQtValueOptions = {"platform",
                                                              "platformpluginpath",
                                                              "platformtheme",
                                                              "plugin",
                                                              "qwindowgeometry",
                                                              "qwindowicon",
                                                              "qwindowtitle",
                                                              "session",
                                                              "display",
                                                              "geometry",
                                                              "title",
                                                              "name",
                                                              "visual",
                                                              "ncols",
                                                              "cmap",
                                                              "style",
                                                              "stylesheet",
                                                              "fn",
                                                              "font",
                                                              "bg",
                                                              "background",
                                                              "fg",
                                                              "foreground",
                                                              "btn",
                                                              "button"};
// The declared size has to match the list: a spare element would be an empty name, which "--" on
// its own would then match.
constexpr std::array<std::string_view, 8> kQtFlags = {
    "reverse", "nograb", "dograb", "sync", "widgetcount", "testability", "qmljsdebugger", "im"};

// Exact, case-sensitive comparison; `names` is a template parameter so that both arrays, of
// different sizes, can be searched.
bool Among(std::string_view name, auto const& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Goes through the arguments once, keeping their order within each list. Both lists point into
// ARGV's own strings, which must outlive the result; argv[0] must exist.
CommandLine SplitCommandLine(int argc, char* argv[]) {
    CommandLine line;
    line.Qt.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Qt takes "-name" and "--name" alike; the station's options all have two dashes.
        std::string_view name = argument;
        // Two dashes are tested first, since such an argument also starts with one. A lone "-" has
        // no name after its dash and goes to the station with the plain words.
        if (name.starts_with("--")) {
            name.remove_prefix(2);
        } else if (name.starts_with('-') && name.size() > 1) {
            name.remove_prefix(1);
        } else {
            line.Station.push_back(argument);
            continue;
        }
        // Without the "=" part, "--style=Fusion" is still recognised as "style".
        const std::string_view bare = name.substr(0, name.find('='));
        const bool single = !argument.starts_with("--");
        // An unknown name is sorted by its dashes: "-foo" goes to Qt, "--foo" to the station.
        if (Among(bare, kQtValueOptions) || Among(bare, kQtFlags) || single) {
            line.Qt.push_back(argv[i]);
            // Looks up `name`, not `bare`: "style=Fusion" carries its value already and must not
            // take the next argument too. A value is taken unexamined, even if it starts with a
            // dash; an option that comes last goes without one.
            if (Among(name, kQtValueOptions) && i + 1 < argc) {
                line.Qt.push_back(argv[++i]);
            }
        } else {
            line.Station.push_back(argument);
        }
    }
    // The null counts in size(), so main passes one less as argc: "corvatel -style Fusion" gives
    // four elements and an argc of 3.
    line.Qt.push_back(nullptr);
    return line;
}

}  // namespace corvatel
