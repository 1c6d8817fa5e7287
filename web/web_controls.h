// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The web binding: the 79 controls of the form as elements of the page, absolutely placed at
// the layout's pixels (15 twips to a pixel), made and written through the page's side of the
// binding (widgets.js). The DOM sends no event for a property written from code, so this
// binding keeps the form's rule itself: a write of a slider's position or a check box's value
// that changes it notifies the control's handler inside the write. The user's keys and pointer
// come back through the functions that main.cpp exports to the page.

#include <array>
#include <string>
#include <vector>

#include "form/announce.h"
#include "form/controls.h"
#include "form/layout.h"

namespace corvatel {

class WebControls final : public Controls {
  public:
    WebControls();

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
    TwipSize WindowSize() const override;
    TwipSize ScreenSize() const override;
    void MoveWindow(int left, int top) override;
    void Close() override;
    void Show() override;
    void Bind(Ctl control, Handler handler) override;

    // The user's side, by the control's row in the layout table: a slider moved to `value`
    // (clamped), a click on a check box or button, an item chosen from the list.
    void UserValue(int slot, int value);
    void UserClick(int slot);
    void UserChoose(int slot, int item);
    // The results have been quiet for the settle time: the sentence is said.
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
        std::string Description;  // the warning's, where the panel uses the warning style
    };

    static int SlotOf(ControlKey control);
    void Notify(Ctl control);
    void ShowColours(int slot);
    void ShowWarningsInDescriptions();

    std::array<Member, kControlCount> Members;
    std::array<Handler, kNameCount> Handlers;
    Announcer Announced;
    int NotifyDepth = 0;
    int FirstInTabOrder = -1;
};

}  // namespace corvatel
