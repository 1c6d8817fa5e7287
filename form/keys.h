// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keys of the window's commands, the same on every binding, wherever the focus is. Each
// binding maps its platform's key event to a chord, finds its command (CommandFor) and hands
// it to Panel::Perform, then puts what comes back on the clipboard and to the screen reader:
//  - the Moon key sets the distance to the Moon's now and says so ("Moon distance at
//    2027-01-02 20:40 UTC: 372,145 km");
//  - the copy key gives the budget as a plain-text table (Panel::BudgetTable) to the
//    clipboard, and kBudgetCopied is said.
// Alt with a letter is free in Chromium and Firefox (their menus take Alt+F, E, V, S, B, T,
// H and D), in Orca and NVDA (which take their own modifier, Insert or Caps Lock), on the
// Windows desktop (Alt+Tab, Alt+Space, Alt+F4, Alt+Esc) and in the window itself, whose
// captions have no access keys.

#include <array>
#include <optional>

namespace corvatel {

enum class Command { MoonNow, CopyBudget };

// A key with its modifiers; the letter as the key's capital, A to Z.
struct KeyChord {
    char Letter;
    bool Alt = false;
    bool Ctrl = false;
    bool Shift = false;
    friend constexpr bool operator==(const KeyChord&, const KeyChord&) = default;
};

struct CommandKey {
    Command Action;
    KeyChord Chord;
    const char* Name;     // as the documentation writes it: "Alt+M"
    const char* Purpose;  // what it does, for the help and the documentation
};

inline constexpr std::array<CommandKey, 2> kCommandKeys{{
    {Command::MoonNow, {'M', true}, "Alt+M", "sets the distance to the Moon's now"},
    {Command::CopyBudget, {'C', true}, "Alt+C", "copies the budget as a plain-text table"},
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

}  // namespace corvatel
