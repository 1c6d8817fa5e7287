// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace corvatel {
namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether an X server answers at DISPLAY, asked of libxcb as Qt's X platform asks it (the
// same address forms and authorisation). The library is the one Qt's X platform loads; when
// it cannot be loaded the answer is left to Qt.
bool XServerAnswers(std::string_view display) {
    struct Connection;
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (xcb == nullptr) {
        return true;
    }
    using Connect = Connection* (*)(const char*, int*);
    using HasError = int (*)(Connection*);
    using Disconnect = void (*)(Connection*);
    auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        const std::string name(display);
        Connection* connection = connect(name.c_str(), nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

}  // namespace

std::string MissingDisplay(int argc, char* argv[]) {
    // The platforms Qt is told to try, in order ("xcb;wayland", "wayland:option"), from the
    // command line or the environment; by default the X and Wayland ones.
    std::string_view platforms = Env("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform") {
            platforms = argv[i + 1];
        }
    }
    bool x = platforms.empty();
    bool wayland = platforms.empty();
    while (!platforms.empty()) {
        const std::string_view entry = platforms.substr(0, platforms.find(';'));
        platforms.remove_prefix(std::min(platforms.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            x = true;
        } else if (name.starts_with("wayland")) {
            wayland = true;
        } else {
            return {};  // a platform that needs no display, or one we know nothing about
        }
    }

    const std::string_view display = Env("DISPLAY");
    if (wayland && !Env("WAYLAND_DISPLAY").empty()) {
        return {};
    }
    if (x && !display.empty()) {
        if (XServerAnswers(display)) {
            return {};
        }
        return "corvatel: no display to open the window on: the X server at DISPLAY=" +
               std::string(display) +
               " does not answer; run Corvatel in a desktop session or under an X server";
    }
    const std::string unset = x && wayland ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                              : x          ? "DISPLAY is not set"
                                           : "WAYLAND_DISPLAY is not set";
    return "corvatel: no display to open the window on (" + unset +
           "); run Corvatel in a desktop session or under an X server";
}

}  // namespace corvatel
