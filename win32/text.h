// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The form's texts are UTF-8; Windows' wide functions take UTF-16.

#include <windows.h>

#include <string>
#include <string_view>

namespace corvatel {

// Converts text by asking the system for the length first, then filling a string of exactly that
// size; WindowText reads UTF-16 and returns it through Narrow.
inline std::wstring Wide(std::string_view text) {
    // With an explicit length no terminator is counted, and empty text measures 0 and stays empty.
    const int size = static_cast<int>(text.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

inline std::string Narrow(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    std::string narrow(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                       '\0');
    // The last two arguments must be null for CP_UTF8, or the call fails.
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(),
                        static_cast<int>(narrow.size()), nullptr, nullptr);
    return narrow;
}

// A window's text, UTF-8.
inline std::string WindowText(HWND window) {
    // One more for the terminator: "abc" needs 4, and the resize to the 3 copied drops it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

}  // namespace corvatel
