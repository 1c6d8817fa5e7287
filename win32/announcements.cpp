// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/announcements.h"

#include "win32/text.h"

namespace corvatel {

namespace {

// UI Automation's NotificationKind_ActionCompleted and NotificationProcessing_MostRecent: the
// result of what the user did, and only the newest of a run of them.
constexpr int kActionCompleted = 2;
constexpr int kMostRecent = 3;

template <typename Function>
Function Find(HMODULE module, const char* name) {
    // GetProcAddress returns a generic function pointer; the type is the documented one.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

Announcements::Announcements(HWND form, Annotations& annotations) : Annotated(annotations) {
    LiveText = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0,
                               form, nullptr, GetModuleHandleW(nullptr), nullptr);
    Annotated.LiveRegion(LiveText);
}

Announcements::~Announcements() {
    if (Automation != nullptr) {
        FreeLibrary(Automation);
    }
}

bool Announcements::Notified(HWND focus, const std::wstring& message) {
    // Loaded with the first announcement, not at start-up, where nothing is announced yet.
    if (!Looked) {
        Looked = true;
        // From System32 only: it is no Known DLL, and a copy beside the exe must not load.
        Automation = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (Automation != nullptr) {
            Raise = Find<RaiseNotification>(Automation, "UiaRaiseNotificationEvent");
            Host = Find<HostProvider>(Automation, "UiaHostProviderFromHwnd");
        }
    }
    if (Raise == nullptr || Host == nullptr) {
        return false;
    }
    IUnknown* provider = nullptr;
    if (FAILED(Host(focus, &provider)) || provider == nullptr) {
        return false;
    }
    BSTR text = SysAllocString(message.c_str());
    BSTR activity = SysAllocString(L"Corvatel.Results");
    const HRESULT raised = Raise(provider, kActionCompleted, kMostRecent, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    provider->Release();
    return SUCCEEDED(raised);
}

void Announcements::Announce(HWND focus, std::string_view message) {
    if (message.empty()) {
        return;
    }
    Said = message;
    ++Sent;
    const std::wstring wide = Wide(message);
    if (focus != nullptr && Notified(focus, wide)) {
        Last = Way::Notification;
        return;
    }
    SetWindowTextW(LiveText, wide.c_str());
    Annotated.Name(LiveText, message);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, LiveText, OBJID_CLIENT, CHILDID_SELF);
    Last = Way::LiveRegion;
}

}  // namespace corvatel
