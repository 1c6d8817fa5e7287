// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads and presses another program's dialogs, for the installer test: it finds a shown
// top-level window whose caption holds CAPTION and one of whose controls holds TEXT, waiting up
// to 60 s for it, prints every control's text, and with a BUTTON presses the button of that
// caption (the & of its access key left out).
// Usage: dialog_driver CAPTION TEXT [BUTTON]
// Exit status 0 if found (and pressed), 1 if not.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = L"";
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, nullptr);
    return text;
}

std::wstring WithoutAccessKey(std::wstring text) {
    std::wstring plain;
    for (const wchar_t c : text) {
        if (c != L'&') {
            plain += c;
        }
    }
    return plain;
}

std::vector<HWND> Descendants(HWND top) {
    std::vector<HWND> found;
    EnumChildWindows(
        top,
        [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

struct Search {
    std::wstring Caption;
    std::wstring Text;
    HWND Found = nullptr;
};

// A window under a message box of its own is disabled until the box has gone: it is looked
// for only once it takes input again, so that a button pressed in it is not lost to the box.
BOOL CALLBACK Look(HWND top, LPARAM argument) {
    auto& search = *reinterpret_cast<Search*>(argument);
    if (!IsWindowVisible(top) || !IsWindowEnabled(top) ||
        TextOf(top).find(search.Caption) == std::wstring::npos) {
        return TRUE;
    }
    for (HWND child : Descendants(top)) {
        if (IsWindowVisible(child) && TextOf(child).find(search.Text) != std::wstring::npos) {
            search.Found = top;
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
    if (count < 3 || count > 4) {
        std::fputs("usage: dialog_driver CAPTION TEXT [BUTTON]\n", stderr);
        return 2;
    }
    Search search{arguments[1], arguments[2]};
    for (int tries = 0; tries < 600 && search.Found == nullptr; ++tries) {
        EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
        if (search.Found == nullptr) {
            Sleep(100);
        }
    }
    if (search.Found == nullptr) {
        std::fwprintf(stderr, L"no window captioned \"%ls\" shows \"%ls\"\n", arguments[1],
                      arguments[2]);
        return 1;
    }
    std::wprintf(L"%ls\n", TextOf(search.Found).c_str());
    HWND button = nullptr;
    for (HWND child : Descendants(search.Found)) {
        const std::wstring text = TextOf(child);
        if (IsWindowVisible(child) && !text.empty()) {
            std::wprintf(L"  %ls\n", text.c_str());
        }
        if (count == 4 && IsWindowVisible(child) && IsWindowEnabled(child) &&
            WithoutAccessKey(text) == arguments[3]) {
            button = child;
        }
    }
    std::fflush(stdout);
    if (count == 4) {
        if (button == nullptr) {
            std::fwprintf(stderr, L"no button \"%ls\"\n", arguments[3]);
            return 1;
        }
        // Posted: the press may open a dialog of its own, which would hold a sent message.
        PostMessageW(button, BM_CLICK, 0, 0);
    }
    return 0;
}
