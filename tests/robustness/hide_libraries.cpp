// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the real corvatel binary by the start-up tests, it makes the libraries that
// CORVATEL_HIDDEN_LIBRARIES names (file names, or the starts of file names, separated by
// colons: "libqwayland") fail to load, as if they were not installed: dlopen of any of them
// returns no handle, and opening one to read it (as Qt reads a plugin's metadata) finds no
// file. So a test shows the program a system without Qt's Wayland platform,
// say, with no privilege: no mount namespace, no root, no sudo. Without the variable it
// changes nothing.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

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
using OpenFile = int (*)(const char*, int, ...);
using OpenFileAt = int (*)(int, const char*, int, ...);

// The mode, where the flags say a file may be made.
mode_t ModeOf(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

template <const char* Name>
int OpenNext(const char* path, int flags, mode_t mode) {
    static const auto next = reinterpret_cast<OpenFile>(dlsym(RTLD_NEXT, Name));
    if (Hidden(path)) {
        errno = ENOENT;
        return -1;
    }
    return next(path, flags, mode);
}

template <const char* Name>
int OpenAtNext(int folder, const char* path, int flags, mode_t mode) {
    static const auto next = reinterpret_cast<OpenFileAt>(dlsym(RTLD_NEXT, Name));
    if (Hidden(path)) {
        errno = ENOENT;
        return -1;
    }
    return next(folder, path, flags, mode);
}

constexpr char kOpen[] = "open";
constexpr char kOpen64[] = "open64";
constexpr char kOpenAt[] = "openat";
constexpr char kOpenAt64[] = "openat64";

}  // namespace

// The next dlopen in the search order: the C library's, or the sanitizer's in front of it.
extern "C" void* dlopen(const char* file, int flags) {
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    return Hidden(file) ? nullptr : next(file, flags);
}

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenNext<kOpen>(path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenNext<kOpen64>(path, flags, mode);
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAtNext<kOpenAt>(folder, path, flags, mode);
}

extern "C" int openat64(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    return OpenAtNext<kOpenAt64>(folder, path, flags, mode);
}
