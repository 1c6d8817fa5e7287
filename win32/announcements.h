// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the Win32 binding tells a screen reader what a change did (the sentence itself comes
// from the form's Announcer): UI Automation's notification event where Windows has it (10,
// version 1709, and later), found at run time so that the program still starts without it;
// before, a live region of the window, a text of no size that clients read when it changes.

#include <windows.h>

#include <string>
#include <string_view>

#include "win32/accessibility.h"

namespace corvatel {

class Announcements {
  public:
    Announcements(HWND form, Annotations& annotations);
    ~Announcements();
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    // Tells `message` without moving the focus from `focus`, the control that has it.
    void Announce(HWND focus, std::string_view message);

    enum class Way { None, Notification, LiveRegion };
    // How the last message went out, what it said, and how many have gone out.
    Way LastWay() const { return Last; }
    const std::string& LastMessage() const { return Said; }
    int Count() const { return Sent; }
    // The live region, a child of the window.
    HWND Region() const { return LiveText; }

  private:
    // UiaRaiseNotificationEvent and UiaHostProviderFromHwnd, whose provider is an
    // IRawElementProviderSimple; only its IUnknown is used here.
    using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);

    bool Notified(HWND focus, const std::wstring& message);

    Annotations& Annotated;
    HWND LiveText = nullptr;
    bool Looked = false;  // for UI Automation's functions
    HMODULE Automation = nullptr;
    RaiseNotification Raise = nullptr;
    HostProvider Host = nullptr;
    Way Last = Way::None;
    std::string Said;
    int Sent = 0;
};

}  // namespace corvatel
