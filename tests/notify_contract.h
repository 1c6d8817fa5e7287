// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The notification rule that every binding of Controls keeps, as one table: a write from code
// of a slider's position or a check box's value notifies that control's handler once, inside
// the write (the handler already reads the new value), and only when the value changes; no
// other write notifies anything. The panel's tests check it on their fake (tests/panel), the
// window's tests on the Qt binding (tests/qt).

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "form/controls.h"

namespace corvatel {

inline void ExpectNotifyOnChange(Controls& window) {
    constexpr Ctl kNotifying[] = {Ctl::Form1,    Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3,
                                  Ctl::HScroll4, Ctl::HScroll5, Ctl::HScroll6, Ctl::Check1,
                                  Ctl::Check2,   Ctl::Combo1,   Ctl::Command1, Ctl::Command2};
    std::array<int, kNameCount> notified{};
    std::array<int, kNameCount> seen{};  // the value the handler read
    const auto slot = [](Ctl name) { return static_cast<std::size_t>(name); };
    for (Ctl name : kNotifying) {
        window.Bind(name, [&, name] {
            ++notified[slot(name)];
            seen[slot(name)] = window.Value({name});
        });
    }

    struct Step {
        int Value;
        int NotifiedSoFar;
    };
    const struct Case {
        const char* What;
        std::vector<Ctl> Controls;
        std::vector<Step> Steps;
    } cases[] = {
        {"slider position",
         {Ctl::HScroll1, Ctl::HScroll2, Ctl::HScroll3, Ctl::HScroll4, Ctl::HScroll5, Ctl::HScroll6},
         {{1234, 1}, {1234, 1}, {0, 2}, {0, 2}, {32767, 3}, {32767, 3}}},
        {"check-box value", {Ctl::Check1, Ctl::Check2}, {{1, 1}, {1, 1}, {0, 2}, {0, 2}}},
    };
    int expectedInAll = 0;
    for (const Case& c : cases) {
        for (Ctl name : c.Controls) {
            for (const Step& step : c.Steps) {
                SCOPED_TRACE(std::string(NameOf(name)) + " " + c.What + " " +
                             std::to_string(step.Value));
                window.SetValue({name}, step.Value);
                EXPECT_EQ(window.Value({name}), step.Value);
                EXPECT_EQ(notified[slot(name)], step.NotifiedSoFar);
                EXPECT_EQ(seen[slot(name)], step.Value);
            }
            expectedInAll += c.Steps.back().NotifiedSoFar;
        }
    }

    const struct Write {
        const char* What;
        std::function<void()> Make;
    } silent[] = {
        {"the combo box's text", [&] { window.SetText({Ctl::Combo1}, " 1500 Hz"); }},
        {"a list item", [&] { window.AddItem({Ctl::Combo1}, " 250 Hz"); }},
        {"a check box's caption", [&] { window.SetText({Ctl::Check2}, "Swap"); }},
        {"a box's text", [&] { window.SetText({Ctl::Text4}, "750 W"); }},
        {"a disabled check box", [&] { window.SetEnabled({Ctl::Check1}, false); }},
        {"the focus", [&] { window.SetFocus({Ctl::HScroll2}); }},
        {"a label's style", [&] { window.SetBold({Ctl::Label8}, true); }},
    };
    for (const Write& write : silent) {
        SCOPED_TRACE(write.What);
        write.Make();
        int inAll = 0;
        for (int count : notified) {
            inAll += count;
        }
        EXPECT_EQ(inAll, expectedInAll);
    }
}

}  // namespace corvatel
