// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window's own keys, beside those its controls take, the same on every binding and
// wherever the focus is: each binding translates its platform's key event to a KeyChord and
// hands it to the binding core, which knows what the key does. A key's name is spelt here
// once, for the docs, the help and the tests.
// Alt with a letter is free in Chromium and Firefox (their menus take Alt+F, E, V, S, B, T,
// H and D), in Orca and NVDA (which take their own modifier, Insert or Caps Lock), on the
// Windows desktop (Alt+Tab, Alt+Space, Alt+F4, Alt+Esc) and in the window itself, whose
// captions have no access keys.

#include <array>
#include <optional>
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

// The commands the panel offers on a key of their own.
enum class Command { MoonNow, CopyBudget, CopyStation };

struct CommandKey {
    Command Action;
    KeyChord Chord;
    const char* Purpose;  // what it does, for the help and the documentation
};

inline constexpr std::array<CommandKey, 3> kCommandKeys{{
    {Command::MoonNow, {.Alt = true, .Letter = 'M'}, "sets the distance to the Moon's now"},
    {Command::CopyBudget, {.Alt = true, .Letter = 'C'}, "copies the budget as a plain-text table"},
    {Command::CopyStation,
     {.Alt = true, .Letter = 'L'},
     "copies the station: on the desktop as a command line, on the page as a link"},
}};

// The command of a chord, if it has one.
constexpr std::optional<Command> CommandFor(const KeyChord& chord) {
    for (const CommandKey& key : kCommandKeys) {
        if (key.Chord == chord) {
            return key.Action;
        }
    }
    return std::nullopt;
}

// Announced once the budget table is on the clipboard.
inline constexpr const char* kBudgetCopied = "Budget copied as a table";
// Announced once the station is on the clipboard, as a command line or as the page's link.
inline constexpr const char* kCommandLineCopied = "Station copied as a command line";
inline constexpr const char* kLinkCopied = "Station copied as a link";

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
