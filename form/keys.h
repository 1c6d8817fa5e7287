// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The keys of the window's commands, the same on every binding, wherever the focus is. Each
// binding maps a chord to its platform's key event and calls the panel's entry point:
//  - the Moon key: Panel::SetMoonAt(the system clock's UTC), and the text it returns goes
//    to the screen reader as an announcement;
//  - the copy key: Panel::BudgetTable() goes to the clipboard, and kBudgetCopied is
//    announced.
// Alt with a letter is free in Chromium and Firefox (their menus take Alt+F, E, V, S, B, T,
// H and D), in Orca and NVDA (which take their own modifier, Insert or Caps Lock), on the
// Windows desktop (Alt+Tab, Alt+Space, Alt+F4, Alt+Esc) and in the window itself, whose
// captions have no access keys.

#include <array>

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

// Announced once the budget table is on the clipboard.
inline constexpr const char* kBudgetCopied = "Budget copied as a table";

}  // namespace corvatel
