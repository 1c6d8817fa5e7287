// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Controls with no toolkit behind them: each control is a record of what was last written to
// it, and the rule of the real binding holds: a write of a slider's position or a check box's
// value notifies that control's handler inside the write, and only when the value changes.
// The user's side (Click, Choose) notifies as a user's click or choice from the list does.
// A control starts empty at position 0, enabled, regular, black on white and left-aligned.
// Around each notification the binding core runs as in every binding; what it tells a screen
// reader is recorded (Descriptions, Said), and the settle timer runs out only when the test
// says so (Settle).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "form/binding.h"
#include "form/controls.h"

namespace corvatel {

class FakeControls : public Controls, public BindingPlatform {
  public:
    struct State {
        std::string Text;
        int Value = 0;
        bool Enabled = true, Bold = false;
        Colour Back = Colour::Window, Fore = Colour::WindowText;
        Alignment Align = Alignment::Left;
        std::vector<std::string> Items;
        const SliderScale* Scale = nullptr;
        friend bool operator==(const State&, const State&) = default;
    };
    using Key = std::pair<Ctl, int>;

    void SetText(ControlKey c, std::string_view text) override { At(c).Text = text; }
    std::string Text(ControlKey c) const override { return Of(c).Text; }
    int Value(ControlKey c) const override { return Of(c).Value; }
    void SetValue(ControlKey c, int value) override {
        if (std::exchange(At(c).Value, value) != value) {
            Notify(c.Name);
        }
    }
    void SetEnabled(ControlKey c, bool enabled) override { At(c).Enabled = enabled; }
    void SetBold(ControlKey c, bool bold) override { At(c).Bold = bold; }
    void SetBackColour(ControlKey c, Colour colour) override { At(c).Back = colour; }
    void SetTextColour(ControlKey c, Colour colour) override { At(c).Fore = colour; }
    void SetAlignment(ControlKey c, Alignment align) override { At(c).Align = align; }
    void SetFocus(ControlKey c) override { Focus = c; }
    void AddItem(ControlKey c, std::string_view item) override { At(c).Items.emplace_back(item); }
    void SetScale(ControlKey c, const SliderScale& scale) override { At(c).Scale = &scale; }
    TwipSize WindowSize() const override { return {11865, 8130}; }
    TwipSize ScreenSize() const override { return Screen; }
    void MoveWindow(int left, int top) override { Position = {left, top}; }
    void Close() override { Closed = true; }
    void Show() override {
        Notify(Ctl::Form1);
        Shown = true;
    }
    void Bind(Ctl c, Handler handler) override { Core.Bind(c, std::move(handler)); }
    void ShowResults(const BudgetResults& results) override { Core.ShowResults(results); }
    void BindCommand(Command command, CommandHandler handler) override {
        Core.BindCommand(command, std::move(handler));
    }
    void Copy(std::string_view text) override { Clipboard = text; }

    void Describe(ControlKey c, std::string_view description) override {
        Descriptions[{c.Name, c.Index}] = description;
    }
    void Announce(Ctl, std::string_view sentence) override { Said.emplace_back(sentence); }
    void StartSettleTimer(int) override { Settling = true; }
    // The settle time runs out.
    void Settle() {
        Settling = false;
        Core.Settle();
    }
    // A key of the window's own, wherever the focus is.
    bool Press(KeyChord key) { return Core.KeyPressed(key); }

    // A user's click: a check box toggles, unless it is disabled; and a choice from the list.
    void Click(Ctl c) {
        if (!Of({c}).Enabled) {
            return;
        }
        if (c == Ctl::Check1 || c == Ctl::Check2) {
            At({c}).Value ^= 1;
        }
        Notify(c);
    }
    void Choose(std::string_view item) {
        At({Ctl::Combo1}).Text = item;
        Notify(Ctl::Combo1);
    }
    void Notify(Ctl c) { Core.Notify(c); }

    State& At(ControlKey c) { return Written[{c.Name, c.Index}]; }
    State Of(ControlKey c) const {
        const auto found = Written.find({c.Name, c.Index});
        return found == Written.end() ? State{} : found->second;
    }

    std::map<Key, State> Written;  // every control written to, by name and index
    BindingCore Core{*this};
    std::map<Key, std::string> Descriptions;  // as the core last told them
    std::vector<std::string> Said;            // every sentence, in order
    bool Settling = false;
    std::string Clipboard;
    ControlKey Focus{Ctl::Form1};
    TwipSize Screen{19200, 14400}, Position{-1, -1};  // a 1280 x 960 pixel working area
    bool Shown = false, Closed = false;
};

}  // namespace corvatel
