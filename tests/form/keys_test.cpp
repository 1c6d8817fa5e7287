// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command keys (form/keys.h) against the keys that the browsers, the screen readers and
// Windows take for themselves, as their own documentation lists them, and against the
// window's own budget key.

#include <gtest/gtest.h>

#include <string>

#include "form/keys.h"

namespace corvatel {
namespace {

struct Taken {
    KeyChord Chord;
    const char* By;
};

constexpr Taken kTaken[] = {
    // Firefox's menu bar on Windows and Linux: File, Edit, View, History, Bookmarks, Tools,
    // Help (Mozilla support, "Keyboard shortcuts").
    {{.Alt = true, .Letter = 'F'}, "Firefox"},
    {{.Alt = true, .Letter = 'E'}, "Firefox"},
    {{.Alt = true, .Letter = 'V'}, "Firefox"},
    {{.Alt = true, .Letter = 'S'}, "Firefox"},
    {{.Alt = true, .Letter = 'B'}, "Firefox"},
    {{.Alt = true, .Letter = 'T'}, "Firefox"},
    {{.Alt = true, .Letter = 'H'}, "Firefox"},
    // Chromium: its menu (Alt+F, Alt+E) and the address bar (Alt+D) (Google Chrome Help,
    // "Chrome keyboard shortcuts").
    {{.Alt = true, .Letter = 'D'}, "Chromium"},
    // Windows: the window menu is Alt+Space and the switcher Alt+Tab, neither a letter; the
    // window reads the whole budget on Ctrl+R.
    {kReadBudgetKey, "the window's budget key"},
};

TEST(CommandKeys, AreAltWithALetterAndFreeEverywhere) {
    for (const CommandKey& key : kCommandKeys) {
        const std::string name = KeyName(key.Chord);
        EXPECT_TRUE(key.Chord.Alt && !key.Chord.Ctrl && !key.Chord.Shift) << name;
        EXPECT_GE(key.Chord.Letter, 'A') << name;
        EXPECT_LE(key.Chord.Letter, 'Z') << name;
        EXPECT_EQ(std::string("Alt+") + key.Chord.Letter, name);
        for (const Taken& taken : kTaken) {
            EXPECT_FALSE(key.Chord == taken.Chord) << name << " is taken by " << taken.By;
        }
        for (const CommandKey& other : kCommandKeys) {
            EXPECT_TRUE(&key == &other || !(key.Chord == other.Chord)) << name;
        }
    }
}

}  // namespace
}  // namespace corvatel
