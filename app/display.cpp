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

}  // namespace

// libxcb, loaded when first needed, and the connection made through it.
struct DisplayProbe::Library {
    struct Connection;
    using Connect = Connection* (*)(const char*, int*);
    using HasError = int (*)(Connection*);
    using Disconnect = void (*)(Connection*);

    void* Handle = nullptr;
    Connect ConnectTo = nullptr;
    HasError HasErrorOn = nullptr;
    Disconnect DisconnectFrom = nullptr;
    Connection* Open = nullptr;
};

DisplayProbe::DisplayProbe() = default;

DisplayProbe::~DisplayProbe() {
    Close();
}

bool DisplayProbe::XServerAnswers(const std::string& display) {
    Close();
    Xcb = std::make_unique<Library>();
    // The library is the one Qt's X platform loads, asked with the same address forms and
    // authorisation.
    Xcb->Handle = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (Xcb->Handle == nullptr) {
        return true;
    }
    Xcb->ConnectTo = reinterpret_cast<Library::Connect>(dlsym(Xcb->Handle, "xcb_connect"));
    Xcb->HasErrorOn =
        reinterpret_cast<Library::HasError>(dlsym(Xcb->Handle, "xcb_connection_has_error"));
    Xcb->DisconnectFrom =
        reinterpret_cast<Library::Disconnect>(dlsym(Xcb->Handle, "xcb_disconnect"));
    if (Xcb->ConnectTo == nullptr || Xcb->HasErrorOn == nullptr || Xcb->DisconnectFrom == nullptr) {
        return true;
    }
    Xcb->Open = Xcb->ConnectTo(display.c_str(), nullptr);
    return Xcb->HasErrorOn(Xcb->Open) == 0;
}

void DisplayProbe::Close() {
    if (!Xcb) {
        return;
    }
    if (Xcb->Open != nullptr) {
        Xcb->DisconnectFrom(Xcb->Open);
    }
    if (Xcb->Handle != nullptr) {
        dlclose(Xcb->Handle);
    }
    Xcb.reset();
}

std::string MissingDisplay(int argc, char* argv[], DisplayProbe& probe) {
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
        if (probe.XServerAnswers(std::string(display))) {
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
