// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Win32 binding of the form: builds the 79 controls from the layout table as Windows'
// own common controls (a horizontal scroll bar, a static label, an edit box, a check box, a
// group box, a drop-down combo box and a push button) and implements the control operations
// and notifications of form/controls.h on them. Group boxes hold nothing: every control sits
// on the window itself, where its frames put it, above the frames. Windows tells the window
// only what the user does, so the binding keeps the seam's rule itself: a write from code that
// changes a slider's position or a check box's value notifies that control's handler. What
// follows a change (the announcement, the descriptions, the settle time, the budget key) is
// the form's binding core (form/binding.h); the window gives it only Windows' part. Beside it
// in win32/: fonts and colours (style.h), what screen readers read (accessibility.h), the
// announcements (announcements.h) and the entry point (main.cpp).

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/binding.h"
#include "form/controls.h"
#include "form/layout.h"
#include "form/results.h"
#include "win32/accessibility.h"
#include "win32/announcements.h"
#include "win32/style.h"

namespace corvatel {

// The common control that shows a row of the layout: its window class and styles.
struct NativeControl {
    const wchar_t* Class;
    DWORD Style;
    DWORD ExStyle;
};
NativeControl NativeControlOf(const LayoutEntry& entry);
// Where a control sits on the window, twips: its own offset plus those of the frames round it.
POINT OnForm(const LayoutEntry& entry);

class Win32Window final : public Controls, private BindingPlatform {
  public:
    Win32Window();
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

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
    void BindCommand(Command command, CommandHandler handler) override;
    void Copy(std::string_view text) override;
    TwipSize WindowSize() const override;
    TwipSize ScreenSize() const override;
    void MoveWindow(int left, int top) override;
    void Close() override;
    void Show() override;
    void Bind(Ctl control, Handler handler) override;

    // Handles one message as the window's loop does: the window's own keys (form/keys.h) go
    // to the binding core wherever the focus is in the window; Tab, Shift+Tab and the arrows
    // move between controls in the layout's tab order (IsDialogMessage). False for WM_QUIT.
    bool Dispatch(const MSG& message);
    // Runs the window's message loop until the window closes; the program's exit status.
    int RunLoop();

    // The window procedure of Form1.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l);

    HWND Form() const { return FormWindow; }
    // The control's window: for the combo box, the combo box itself (its edit field is its
    // child).
    HWND Handle(ControlKey control) const;
    // The window's resolution, dots per inch.
    UINT Dpi() const { return Resolution; }
    // How the window speaks to a screen reader.
    const Announcements& Speech() const { return *Speaker; }
    const Annotations& Accessible() const { return Annotated; }
    // The face that a setting's text is drawn in.
    const std::wstring& Face(FontSetting setting) const { return Typefaces.Face(setting); }

  private:
    struct Colours {
        Colour Back;
        Colour Text;
    };

    // A control's window, its row, and what was written to its style last.
    struct Member {
        HWND Window = nullptr;
        const LayoutEntry* Entry = nullptr;
        std::optional<Colours> Written{};
        bool Bold = false;
        const SliderScale* Scale = nullptr;
        int Position = 0;  // a slider's, kept here: scroll bars hold 16-bit positions in messages
        // A placeholder not yet written into the control, which was made with no text: the
        // load writes most of them over before the window shows.
        bool Unwritten = false;
    };

    void Build();
    void Create(const LayoutEntry& entry);
    RECT BoundsOf(const LayoutEntry& entry) const;
    void Dress(const Member& member);
    void Place();
    void Frame(const RECT* suggested);
    void ApplyFont(const Member& member);
    std::string ShownText(const Member& member) const;
    void Write(Member& member, const std::wstring& text);
    void WritePlaceholders();
    void Redraw(HWND control) const;
    void Rescale(UINT dpi, const RECT* suggested);
    int Px(int twips) const;
    void Annotate(const LayoutEntry& entry);
    void Scrolled(HWND slider, int request);
    void Commanded(HWND control, int code);
    LRESULT ControlColours(HDC dc, HWND control, LRESULT fallback);
    void MoveSlider(Member& member, int position);
    // BindingPlatform: what the binding core asks of Windows.
    void Describe(ControlKey control, std::string_view description) override;
    void Announce(Ctl changed, std::string_view sentence) override;
    void StartSettleTimer(int milliseconds) override;
    // The member a control's window belongs to; nothing for another window.
    Member* FindMember(HWND window);
    Member& MemberAt(ControlKey control);
    const Member& MemberAt(ControlKey control) const;

    HWND FormWindow = nullptr;
    UINT Resolution = 96;
    Fonts Typefaces;
    Theme Styles;
    HDC Measuring = nullptr;  // where captions are measured, in the window's fonts
    Annotations Annotated;
    std::unique_ptr<Announcements> Speaker;
    std::array<std::array<Member, kBandRows>, kNameCount> Members{};
    BindingCore Core{*this};
};

}  // namespace corvatel
