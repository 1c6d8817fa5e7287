// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The web binding: the 79 controls of the form as elements of the page, absolutely placed at
// the layout's pixels, made and written through the page's side of the binding (widgets.js),
// which is handed the form's facts (fonts, slider steps, the Tab order) as it builds them. The
// DOM sends no event for a property written from code, so this binding keeps the form's rule
// itself: a write of a slider's position or a check box's value that changes it notifies the
// control's handler inside the write. What follows a change (the announcement, the
// descriptions, the budget's key) is the binding core's; this binding only says and describes
// for it on the page. The user's keys and pointer come back through the functions that
// main.cpp exports to the page.
//
// Implemented: every control of the layout, with its Tab order and its keys as on the
// desktop; the notify rule; names, descriptions and value texts through ARIA, renewed by the
// binding core after each change; the announcement through a polite live region; the
// window's own keys (Ctrl+R, the commands' Alt keys), taken from the browser where it lets a
// page have them; Copy, through the clipboard's call or the browser's copy command; the
// system's colours, the warning's swap and forced colours.
// Lacks: MoveWindow (the stylesheet centres the window in the viewport); the window's frame
// and caption (the caption is the page's title); Close ends nothing, it takes the window off
// the page; a key the browser keeps (Ctrl+R in its address bar) never reaches the core.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/binding.h"
#include "form/controls.h"
#include "form/keys.h"
#include "form/layout.h"

namespace corvatel {

class WebWindow final : public Controls, private BindingPlatform {
  public:
    WebWindow();

    void SetText(ControlKey control, std::string_view text) override;
    std::string Text(ControlKey control) const override;
    int Value(ControlKey control) const override;
    void SetValue(ControlKey control, int value) override;
    void SetEnabled(ControlKey control, bool enabled) override;
    void SetBold(ControlKey control, bool bold) override;
    void SetBackColour(ControlKey control, Colour colour) override;
    void SetTextColour(ControlKey control, Colour colour) override;
    void SetAlignment(ControlKey control, Alignment alignment) override;
    void SetFocus(ControlKey control) override;
    void AddItem(ControlKey control, std::string_view item) override;
    void SetScale(ControlKey slider, const SliderScale& scale) override;
    void ShowResults(const BudgetResults& results) override;
    TwipSize WindowSize() const override;
    TwipSize ScreenSize() const override;
    void MoveWindow(int left, int top) override;
    void Close() override;
    void Show() override;
    void Bind(Ctl control, Handler handler) override;
    void BindCommand(Command command, CommandHandler handler) override;
    void Copy(std::string_view text) override;

    // The user's side, by the control's row in the layout table: a slider moved to `value`
    // (clamped), a click on a check box or button, an item chosen from the list; and a key
    // pressed anywhere on the page, true where it is one of the window's own and was taken.
    void UserValue(int row, int value);
    void UserClick(int row);
    void UserChoose(int row, int item);
    bool UserKey(KeyChord key);
    // The settle timer has run out.
    void Settled();

  private:
    struct Member {
        std::string Text;
        int Value = 0;
        bool Enabled = true;
        Colour Back = Colour::Window;
        Colour Fore = Colour::WindowText;
        std::vector<std::string> Items;
        const SliderScale* Scale = nullptr;
    };

    void Describe(ControlKey control, std::string_view description) override;
    void Announce(Ctl changed, std::string_view sentence) override;
    void StartSettleTimer(int milliseconds) override;

    static int RowOf(ControlKey control);
    void ShowColours(int row);

    std::array<Member, kControlCount> Members;
    BindingCore Core{*this};
};

}  // namespace corvatel
