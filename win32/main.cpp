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
    // Before anything else loads: a DLL is looked for in System32 alone, never in the folder
    // the exe was started from (a download folder, say), where anyone may have put one of the
    // same name. The exe's own imports, loaded before this line, are Known DLLs, which Windows
    // maps from System32, and the manifest's common controls (tests/win32/planted_dll_test.sh).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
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
