// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel's start-up as the program makes it (win32/main.cpp): the Win32 window, the panel's
// load and the first paint; then tells the driver (shown.h) and exits.

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <utility>

#include "bench/win32/shown.h"
#include "panel/panel.h"
#include "win32/win32_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    {
        auto window = std::make_unique<corvatel::Win32Window>();
        HWND form = window->Form();
        corvatel::Panel panel(std::move(window));
        panel.Run();
        UpdateWindow(form);
        corvatel::bench::TellShown();
    }
    CoUninitialize();
    return 0;
}
