// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web binding under node, the page's side stubbed (page_stub.js): it keeps the form's
// notification rule itself, from the same table as the fake and the Qt binding
// (tests/notify_contract.h), and the user's side keeps the sliders' range and a disabled
// control's silence, and takes from the browser only the window's own key.

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "form/keys.h"
#include "form/layout.h"
#include "tests/notify_contract.h"
#include "web/web_window.h"

namespace corvatel {
namespace {

// How many sentences the binding has given the page to say (page_stub.js counts them).
EM_JS(int, PageSaid, (), { return Module.cv.calls.say || 0; });

int RowOf(ControlKey control) {
    for (std::size_t row = 0; row < kLayout.size(); ++row) {
        if (kLayout[row].Name == control.Name && kLayout[row].Index == control.Index) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

TEST(WebWindow, NotifiesOnlyWhenAWriteChangesAValue) {
    WebWindow window;
    ExpectNotifyOnChange(window);
}

TEST(WebWindow, UserMovesStayOnTheSliderAndNotifyOnChange) {
    WebWindow window;
    int notified = 0;
    window.Bind(Ctl::HScroll3, [&] { ++notified; });
    const int row = RowOf({Ctl::HScroll3});
    const struct Case {
        int To;
        int Position;
        int NotifiedSoFar;
    } cases[] = {
        {500, 500, 1}, {500, 500, 1},     {-20, 0, 2},
        {-500, 0, 2},  {40000, 32767, 3}, {32767, 32767, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.To);
        window.UserValue(row, c.To);
        EXPECT_EQ(window.Value({Ctl::HScroll3}), c.Position);
        EXPECT_EQ(notified, c.NotifiedSoFar);
    }
}

TEST(WebWindow, ADisabledCheckBoxTakesNoClick) {
    WebWindow window;
    int notified = 0;
    window.Bind(Ctl::Check1, [&] { ++notified; });
    const int row = RowOf({Ctl::Check1});
    window.UserClick(row);
    EXPECT_EQ(window.Value({Ctl::Check1}), 1);
    window.SetEnabled({Ctl::Check1}, false);
    window.UserClick(row);
    EXPECT_EQ(window.Value({Ctl::Check1}), 1);
    EXPECT_EQ(notified, 1);
}

TEST(WebWindow, OnlyAnItemOfTheListIsChosen) {
    WebWindow window;
    int notified = 0;
    window.Bind(Ctl::Combo1, [&] { ++notified; });
    const int row = RowOf({Ctl::Combo1});
    window.AddItem({Ctl::Combo1}, " 250 Hz");
    window.AddItem({Ctl::Combo1}, " 500 Hz");
    window.UserChoose(row, 1);
    EXPECT_EQ(window.Text({Ctl::Combo1}), " 500 Hz");
    window.UserChoose(row, 2);
    window.UserChoose(row, -1);
    EXPECT_EQ(window.Text({Ctl::Combo1}), " 500 Hz");
    EXPECT_EQ(notified, 1);
}

// The budget's key is taken from the browser and said at once; a key that is not the
// window's is left to the browser, and nothing is said.
TEST(WebWindow, TakesTheBudgetKeyAndLeavesTheOthers) {
    WebWindow window;
    const int said = PageSaid();
    EXPECT_TRUE(window.UserKey(kReadBudgetKey));
    EXPECT_EQ(PageSaid(), said + 1);
    const KeyChord others[] = {
        {.Ctrl = true, .Letter = 'S'},
        {.Ctrl = true, .Shift = true, .Letter = 'R'},
        {.Alt = true, .Letter = 'R'},
    };
    for (const KeyChord key : others) {
        SCOPED_TRACE(KeyName(key));
        EXPECT_FALSE(window.UserKey(key));
    }
    EXPECT_EQ(PageSaid(), said + 1);
}

}  // namespace
}  // namespace corvatel
