// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own keys, beside those its controls take: each binding translates its
// platform's key event to a KeyChord and hands it to the binding core, which knows what the
// key does. A key's name is spelt here once, for the docs and the tests.

#include <string>

namespace corvatel {

struct KeyChord {
    bool Ctrl = false;
    bool Alt = false;
    bool Shift = false;
    char Letter = 0;  // 'A' to 'Z'
    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// Reads the whole budget, band by band, wherever the focus is. The page takes it where the
// browser lets a page have it; where the browser keeps it for a reload, the station is kept in
// the page's address.
inline constexpr KeyChord kReadBudgetKey{.Ctrl = true, .Letter = 'R'};

// "Ctrl+R", as the docs and the help spell a key.
inline std::string KeyName(KeyChord key) {
    std::string name;
    if (key.Ctrl) {
        name += "Ctrl+";
    }
    if (key.Alt) {
        name += "Alt+";
    }
    if (key.Shift) {
        name += "Shift+";
    }
    return name + key.Letter;
}

}  // namespace corvatel
