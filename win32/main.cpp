// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Corvatel for Windows: an Earth-Moon-Earth link-budget calculator in one window of native
// controls.

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/version.h"
#include "panel/panel.h"
#include "panel/station.h"
#include "win32/text.h"
#include "win32/win32_window.h"

namespace {

// The command line's arguments after the program's name, UTF-8. Shell32, which splits them,
// is loaded only when there is anything after the name: a start with none does without it and
// the libraries it brings, a few milliseconds under Wine.
std::vector<std::string> Arguments() {
    const wchar_t* line = GetCommandLineW();
    // The name as CommandLineToArgvW reads it: quoted up to the next quote, else up to the
    // first space or tab.
    if (*line == L'"') {
        for (++line; *line != L'\0' && *line != L'"'; ++line) {
        }
        if (*line == L'"') {
            ++line;
        }
    } else {
        for (; *line != L'\0' && *line != L' ' && *line != L'\t'; ++line) {
        }
    }
    for (; *line == L' ' || *line == L'\t'; ++line) {
    }
    std::vector<std::string> arguments;
    if (*line == L'\0') {
        return arguments;
    }
    using Split = LPWSTR*(WINAPI*)(LPCWSTR, int*);
    HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // GetProcAddress returns a generic function pointer; the type is the documented one.
    const auto split = shell == nullptr ? nullptr
                                        : reinterpret_cast<Split>(reinterpret_cast<void*>(
                                              GetProcAddress(shell, "CommandLineToArgvW")));
    int count = 0;
    LPWSTR* wide = split != nullptr ? split(GetCommandLineW(), &count) : nullptr;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.push_back(corvatel::Narrow(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

// Writes to the standard output or error this program was given, or else to the console of
// the program that started it (a GUI program has neither unless asked), or nowhere.
void Print(DWORD which, std::string_view text) {
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
            return;
        }
        handle = GetStdHandle(which);
    }
    DWORD written = 0;
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything else loads: a DLL is looked for in System32 alone, never in the folder
    // the exe was started from (a download folder, say), where anyone may have put one of the
    // same name. The exe's own imports, loaded before this line, are Known DLLs, which Windows
    // maps from System32, and the manifest's common controls (tests/win32/planted_dll_test.sh).
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The station's options first: a bad one, --help and --version end here, with no window.
    const std::vector<std::string> arguments = Arguments();
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const corvatel::OptionsParse options = corvatel::ParseOptions(views);
    if (!options.Error.empty()) {
        Print(STD_ERROR_HANDLE, "corvatel: " + options.Error + "\n");
        return 2;
    }
    if (options.Request.Help) {
        Print(STD_OUTPUT_HANDLE, corvatel::UsageText());
        return 0;
    }
    if (options.Request.Version) {
        Print(STD_OUTPUT_HANDLE, "corvatel " CORVATEL_VERSION "\n");
        return 0;
    }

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
        panel.ApplyStation(options.Request, corvatel::SystemClockUtc());
        status = form.RunLoop();
    }
    CoUninitialize();
    return status;
}
