// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/style.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "form/faces.h"
#include "win32/text.h"

namespace corvatel {

namespace {

// Only scalable faces count, so that the text grows with the layout at 125 to 200 per cent:
// the raster MS Sans Serif of Windows is passed over for the TrueType faces after it.
int CALLBACK FoundScalable(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found) {
    if ((type & RASTER_FONTTYPE) != 0) {
        return 1;  // look on
    }
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The first face of the setting's list (form/faces.h) that is installed and scalable.
std::wstring InstalledFace(FontSetting setting) {
    HDC screen = GetDC(nullptr);
    const auto faces = FacesOf(setting);
    std::wstring chosen = Wide(faces.back());
    for (const std::string_view face : faces) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(wanted.lfFaceName, Wide(face).c_str(), LF_FACESIZE);
        bool found = false;
        EnumFontFamiliesExW(screen, &wanted, FoundScalable, reinterpret_cast<LPARAM>(&found), 0);
        if (found) {
            chosen = Wide(face);
            break;
        }
    }
    ReleaseDC(nullptr, screen);
    return chosen;
}

}  // namespace

Fonts::~Fonts() {
    Release();
}

void Fonts::Release() {
    for (auto& weights : Made) {
        for (auto& sizes : weights) {
            for (HFONT& font : sizes) {
                if (font != nullptr) {
                    DeleteObject(font);
                    font = nullptr;
                }
            }
        }
    }
}

void Fonts::Make(UINT dpi) {
    if (dpi == MadeFor) {
        return;
    }
    Release();
    MadeFor = dpi;
    for (std::size_t setting = 0; setting < Chosen.size(); ++setting) {
        if (Chosen[setting].empty()) {
            Chosen[setting] = InstalledFace(static_cast<FontSetting>(setting));
        }
    }
    for (std::size_t setting = 0; setting < Made.size(); ++setting) {
        // Rounded down, so that no text grows faster than the layout round it.
        const int em = FontStyleOf(static_cast<FontSetting>(setting)).Pixels *
                       static_cast<int>(dpi) / kLayoutDpi;
        for (std::size_t bold = 0; bold < 2; ++bold) {
            for (std::size_t smaller = 0; smaller < kSmaller; ++smaller) {
                LOGFONTW font{};
                font.lfHeight = -(em - static_cast<int>(smaller));
                font.lfWeight = bold != 0 ? FW_BOLD : FW_NORMAL;
                font.lfCharSet = DEFAULT_CHARSET;
                font.lfQuality = CLEARTYPE_QUALITY;
                lstrcpynW(font.lfFaceName, Chosen[setting].c_str(), LF_FACESIZE);
                Made[setting][bold][smaller] = CreateFontIndirectW(&font);
            }
        }
    }
}

HFONT Fonts::Of(FontSetting setting, bool bold, int smaller) const {
    return Made[static_cast<std::size_t>(setting)][bold ? 1 : 0]
               [static_cast<std::size_t>(std::clamp(smaller, 0, kSmaller - 1))];
}

namespace {

// Relative luminance, from the sRGB components weighted as Rec. 709 weighs them.
int Luminance(COLORREF colour) {
    return 2126 * GetRValue(colour) + 7152 * GetGValue(colour) + 722 * GetBValue(colour);
}

template <typename Function>
Function Find(HMODULE module, const char* name) {
    // GetProcAddress returns a generic function pointer; the type is the documented one.
    return module == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

Theme::Theme()
    : Library(LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
      Active(Find<IsThemeActiveFunction>(Library, "IsThemeActive")),
      SetTheme(Find<SetWindowThemeFunction>(Library, "SetWindowTheme")) {}

Theme::~Theme() {
    if (Library != nullptr) {
        FreeLibrary(Library);
    }
}

void Theme::Fit(HWND form) {
    if (Active == nullptr || SetTheme == nullptr) {
        return;
    }
    const bool dark = Luminance(GetSysColor(COLOR_BTNTEXT)) > Luminance(GetSysColor(COLOR_BTNFACE));
    const bool plain = dark && Active() != FALSE;
    if (plain == Unthemed) {
        return;
    }
    Unthemed = plain;
    // A blank name matches no class of the theme, and the control draws as with the styles
    // off (an empty one would do on Windows, not under Wine); none gives it its own again.
    const wchar_t* const name = plain ? L" " : nullptr;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        SetTheme(child, name, name);
        // The combo box's edit field and list draw themselves.
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        if (GetComboBoxInfo(child, &parts)) {
            SetTheme(parts.hwndItem, name, name);
            SetTheme(parts.hwndList, name, name);
        }
    }
}

int SystemColourOf(Colour colour, ColourRole role) {
    const bool text = colour == Colour::WindowText || colour == Colour::ButtonText;
    if (role == ColourRole::Face) {
        return text ? COLOR_BTNTEXT : COLOR_BTNFACE;
    }
    return text ? COLOR_WINDOWTEXT : COLOR_WINDOW;
}

}  // namespace corvatel
