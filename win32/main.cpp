// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel for Windows: an Earth-Moon-Earth link-budget calculator in one window of native
// controls.

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <utility>

#include "panel/panel.h"
#include "win32/win32_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The manifest asks for per-monitor resolution awareness and the version 6 controls; the
    // accessibility services are COM objects of this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    int status = 0;
    {
        auto window = std::make_unique<corvatel::Win32Window>();
        corvatel::Win32Window& form = *window;
        corvatel::Panel panel(std::move(window));
        panel.Run();
        status = form.RunLoop();
    }
    CoUninitialize();
    return status;
}
