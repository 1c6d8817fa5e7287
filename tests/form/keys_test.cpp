// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command keys (form/keys.h) against the keys that the browsers, the screen readers and
// Windows take for themselves, as their own documentation lists them, and against the
// window's own budget key.

#include <gtest/gtest.h>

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
    {{'F', true}, "Firefox"},
    {{'E', true}, "Firefox"},
    {{'V', true}, "Firefox"},
    {{'S', true}, "Firefox"},
    {{'B', true}, "Firefox"},
    {{'T', true}, "Firefox"},
    {{'H', true}, "Firefox"},
    // Chromium: its menu (Alt+F, Alt+E) and the address bar (Alt+D) (Google Chrome Help,
    // "Chrome keyboard shortcuts").
    {{'D', true}, "Chromium"},
    // Windows: the window menu is Alt+Space and the switcher Alt+Tab, neither a letter; the
    // window reads the whole budget on Ctrl+R.
    {{'R', false, true}, "the window's budget key"},
};

TEST(CommandKeys, AreAltWithALetterAndFreeEverywhere) {
    for (const CommandKey& key : kCommandKeys) {
        EXPECT_TRUE(key.Chord.Alt && !key.Chord.Ctrl && !key.Chord.Shift) << key.Name;
        EXPECT_GE(key.Chord.Letter, 'A') << key.Name;
        EXPECT_LE(key.Chord.Letter, 'Z') << key.Name;
        EXPECT_EQ(std::string("Alt+") + key.Chord.Letter, key.Name);
        for (const Taken& taken : kTaken) {
            EXPECT_FALSE(key.Chord == taken.Chord) << key.Name << " is taken by " << taken.By;
        }
        for (const CommandKey& other : kCommandKeys) {
            EXPECT_TRUE(&key == &other || !(key.Chord == other.Chord)) << key.Name;
        }
    }
}

}  // namespace
}  // namespace corvatel
