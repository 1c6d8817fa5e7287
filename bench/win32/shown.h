// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a start-up process tells the driver that its window is shown: once every message its
// showing queued (the controls' paints among them) has been handled, it sets the event whose
// name the driver gives it in CORVATEL_SHOWN_EVENT.

#include <windows.h>

namespace corvatel::bench {

inline void TellShown() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    wchar_t name[64];
    if (GetEnvironmentVariableW(L"CORVATEL_SHOWN_EVENT", name, 64) > 0) {
        if (HANDLE shown = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
            SetEvent(shown);
            CloseHandle(shown);
        }
    }
}

}  // namespace corvatel::bench
