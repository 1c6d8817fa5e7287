// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the Win32 binding draws text and colours: the faces of the form's font settings at the
// window's dots per inch, and the desktop's own colours (GetSysColor) for the form's colour
// names, so that high-contrast schemes apply and a warning swaps a control's own colours.

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>

#include "form/controls.h"
#include "form/layout.h"

namespace corvatel {

// The window's fonts at one resolution: each font setting, regular and bold. Made again when
// the window moves to a screen of another resolution.
class Fonts {
  public:
    Fonts() = default;
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Fonts one and two pixels smaller than the setting's, for a label whose caption would
    // not fit it otherwise.
    static constexpr int kSmaller = 3;

    // Makes the fonts for `dpi`, unless they are made for it.
    void Make(UINT dpi);
    HFONT Of(FontSetting setting, bool bold, int smaller = 0) const;
    // The face that a setting's text is drawn in: the first of its list (form/faces.h) that is
    // installed.
    const std::wstring& Face(FontSetting setting) const {
        return Chosen[static_cast<std::size_t>(setting)];
    }

  private:
    void Release();

    std::array<std::array<std::array<HFONT, kSmaller>, 2>, 4> Made{};
    std::array<std::wstring, 4> Chosen{};
    UINT MadeFor = 0;  // dots per inch
};

// Whether the controls draw in the visual styles of the desktop's theme. A theme draws its
// controls in its own light pictures and colours; in a scheme of light text on dark faces,
// group box captions would come out black on dark grey and buttons and check boxes white. Then
// the controls draw in the system's colours (GetSysColor), as with the styles off; in any
// other scheme they keep the theme. uxtheme.dll is loaded from System32, no Known DLL.
class Theme {
  public:
    Theme();
    ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // At start-up and after a new colour scheme or theme: every control of `form` takes the
    // theme or leaves it, as the scheme asks.
    void Fit(HWND form);
    // Whether the controls draw in the system's colours although a theme is active.
    bool Plain() const { return Unthemed; }

  private:
    using IsThemeActiveFunction = BOOL(WINAPI*)();
    using SetWindowThemeFunction = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);

    HMODULE Library = nullptr;
    IsThemeActiveFunction Active = nullptr;
    SetWindowThemeFunction SetTheme = nullptr;
    bool Unthemed = false;
};

// Whose colours a control shows: a label shows the window's face and text, a box (and every
// other control) its own background and text.
enum class ColourRole { Face, Box };

// The system colour index that a form colour stands for on a control of that role: black and
// button text are its text colour, white and button face its background.
int SystemColourOf(Colour colour, ColourRole role);

}  // namespace corvatel
