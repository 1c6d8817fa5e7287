// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the real corvatel binary by the start-up tests, it makes the libraries that
// CORVATEL_HIDDEN_LIBRARIES names (file names, or the starts of file names, separated by
// colons: "libqwayland") fail to load, as if they were not installed: dlopen of any of them
// returns no handle. So a test shows the program a system without Qt's Wayland platform,
// say, with no privilege: no mount namespace, no root, no sudo. Without the variable it
// changes nothing.

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

namespace {

bool Hidden(const char* file) {
    const char* names = std::getenv("CORVATEL_HIDDEN_LIBRARIES");
    if (file == nullptr || names == nullptr) {
        return false;
    }
    std::string_view base(file);
    if (const std::size_t slash = base.rfind('/'); slash != std::string_view::npos) {
        base.remove_prefix(slash + 1);
    }
    std::string_view list(names);
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view name = list.substr(0, colon);
        if (!name.empty() && base.starts_with(name)) {
            return true;
        }
        list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    return false;
}

using Open = void* (*)(const char*, int);

}  // namespace

// The next dlopen in the search order: the C library's, or the sanitizer's in front of it.
extern "C" void* dlopen(const char* file, int flags) {
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    return Hidden(file) ? nullptr : next(file, flags);
}
