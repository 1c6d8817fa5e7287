// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the Windows start-up benchmark: a window with the same 79 native controls from
// the same layout table (the binding's classes and styles), at their places with their
// initial texts in the window's fonts (win32/style.h), and nothing else (no panel, no colours,
// no accessibility, no announcements), with the program's manifest. Shows, paints and waits in
// its message loop, where the driver finds it idle, as it finds corvatel.exe.

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "form/layout.h"
#include "win32/style.h"
#include "win32/text.h"
#include "win32/win32_window.h"

namespace {

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpszClassName = L"BareForm";
    form.hInstance = instance;
    form.lpfnWndProc = FormProc;
    form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassExW(&form);
    HWND window = CreateWindowExW(0, L"BareForm", L"Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 800, 580, nullptr, nullptr, instance, nullptr);
    corvatel::Fonts fonts;
    fonts.Make(96);
    for (const corvatel::LayoutEntry& entry : corvatel::kLayout) {
        const std::wstring text = corvatel::Wide(entry.Text != nullptr ? entry.Text : "");
        const corvatel::NativeControl made = corvatel::NativeControlOf(entry);
        const POINT at = corvatel::OnForm(entry);
        HWND control = CreateWindowExW(
            made.ExStyle, made.Class, text.c_str(), WS_CHILD | WS_VISIBLE | made.Style, at.x / 15,
            at.y / 15, entry.Width / 15, entry.Height / 15, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Of(entry.Font, true)),
                     FALSE);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
