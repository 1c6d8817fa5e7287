// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One table of what the window does around a change, run against every implementation of the
// form: the panel on the fake window, the Qt window, the page and the Win32 window. Each case
// is a change a user makes and the beginning of the one sentence it must be announced with;
// after each, every description that follows the results must agree with what the window
// shows: each echo readout names the verdict its band's comment shows, and each control shown
// in the warning style says what the style means there, in the mode the mode switch shows.
// A binding plays the cases through its platform's input; a binding's own test checks, beside
// this table, that it shows what the fake shows, event for event.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/accessible.h"
#include "form/controls.h"
#include "form/keys.h"
#include "form/layout.h"
#include "form/results.h"

namespace corvatel {

enum class UserChange {
    StepRight,  // the arrow key on the slider, one small change up
    Click,      // a click on a check box or a button
    NextItem,   // the Down arrow on the closed list: its next item
    Key,        // a key of the window's own, wherever the focus is
};

struct BehaviourCase {
    const char* What;
    UserChange Change;
    Ctl Control;         // where the change is made
    KeyChord Key;        // for UserChange::Key
    const char* Begins;  // how the one sentence it is announced with begins
};

// From the start-up state, in this order.
inline const BehaviourCase kBehaviourCases[] = {
    {"a slider step", UserChange::StepRight, Ctl::HScroll2, {}, "Echo 144 MHz"},
    {"the Yagi option", UserChange::Click, Ctl::Check1, {}, "432 MHz as a stacked Yagi array."},
    {"the Yagi option again", UserChange::Click, Ctl::Check1, {}, "432 MHz as a dish."},
    {"a bandwidth from the closed list",
     UserChange::NextItem,
     Ctl::Combo1,
     {},
     "Bandwidth 1500 Hz."},
    {"the dish mode",
     UserChange::Click,
     Ctl::Check2,
     {},
     "Dish mode on: the slider sets the dish diameter."},
    {"a dish step", UserChange::StepRight, Ctl::HScroll2, {}, "Echo "},
    {"the budget key in dish mode", UserChange::Key, Ctl::Text4, kReadBudgetKey, "144 MHz: echo "},
    {"the gain mode",
     UserChange::Click,
     Ctl::Check2,
     {},
     "Dish mode off: the slider sets the antenna gain."},
    {"the budget key", UserChange::Key, Ctl::Text4, kReadBudgetKey, "144 MHz: echo "},
    {"the defaults", UserChange::Click, Ctl::Command1, {}, "Bandwidth 500 Hz."},
};

// What an implementation shows, as its test reads it from outside the core: a control's text
// or caption, whether it is drawn in the warning style (its own colours swapped), a check
// box's value, and the description a screen reader is given.
struct ShownWindow {
    std::function<std::string(ControlKey)> Text;
    std::function<bool(ControlKey)> InWarningStyle;
    std::function<bool(ControlKey)> Checked;
    std::function<std::string(ControlKey)> Description;
};

// Every description that disagrees with what the window shows, as a line naming the control.
inline std::vector<std::string> DescriptionFaults(const ShownWindow& shown) {
    std::vector<std::string> faults;
    const bool dish = shown.Checked({Ctl::Check2});
    const auto expect = [&](ControlKey control, std::string_view expected) {
        const std::string said = shown.Description(control);
        if (said != expected) {
            faults.push_back(std::string(NameOf(control.Name)) + "(" +
                             std::to_string(control.Index) + "): \"" + said + "\", not \"" +
                             std::string(expected) + "\"");
        }
    };
    for (int b = 0; b < kBandRows; ++b) {
        const ControlKey echo{Ctl::Text6, b};
        expect(echo, *ReadoutDescription(echo, shown.Text({Ctl::Label7, b})));
        const ControlKey box{Ctl::Text9, b};
        expect(box, *WarningDescription(box, shown.InWarningStyle(box), dish));
    }
    const ControlKey line{Ctl::Label8};
    expect(line, *WarningDescription(line, shown.InWarningStyle(line), dish));
    return faults;
}

}  // namespace corvatel
