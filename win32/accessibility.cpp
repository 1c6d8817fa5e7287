// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/accessibility.h"

#include <algorithm>
#include <string>

#include "win32/text.h"

namespace corvatel {

namespace {

// UI Automation's LiveSetting property, which Dynamic Annotation sets on a window from
// Windows 8 on, and its Polite value; the UI Automation headers of mingw-w64 10 lack both.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kPolite = 1;

}  // namespace

// CoCreateInstance needs COM already initialised on the calling thread. If it fails, Services
// stays null for the object's lifetime: texts are still recorded for Told, but no annotation
// reaches a window.
Annotations::Annotations() {
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&Services)))) {
        Services = nullptr;
    }
}

// Takes the annotations off each remembered window before releasing the service, since the
// clearing goes through that same service.
Annotations::~Annotations() {
    if (Services == nullptr) {
        return;
    }
    // Has to list every property that Text, Role and LiveRegion can set; one missing here would
    // not be cleared with the rest.
    MSAAPROPID all[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_VALUE, PROPID_ACC_ROLE,
                        kLiveSettingProperty};
    for (HWND control : Annotated) {
        Services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, all,
                                 static_cast<int>(std::size(all)));
    }
    Services->Release();
}

// Keeps each window once, however many properties it is given, so the destructor clears it a
// single time.
void Annotations::Remember(HWND control) {
    if (std::find(Annotated.begin(), Annotated.end(), control) == Annotated.end()) {
        Annotated.push_back(control);
    }
}

void Annotations::Text(HWND control, Said what, std::string_view text) {
    // Recorded ahead of the checks, so Told returns the latest text even with no service or a null
    // window. A second text for the same window and kind replaces the first.
    Texts[{control, what}] = text;
    if (Services == nullptr || control == nullptr) {
        return;
    }
    const MSAAPROPID property = what == Said::Name          ? PROPID_ACC_NAME
                                : what == Said::Description ? PROPID_ACC_DESCRIPTION
                                                            : PROPID_ACC_VALUE;
    const std::wstring wide = Wide(text);
    // OBJID_CLIENT is a negative LONG, -4, and the cast passes it as the DWORD 0xFFFFFFFC that the
    // call takes.
    Services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                             wide.c_str());
    Remember(control);
}

void Annotations::Name(HWND control, std::string_view name) {
    Text(control, Said::Name, name);
}

void Annotations::Description(HWND control, std::string_view description) {
    Text(control, Said::Description, description);
}

void Annotations::Value(HWND control, std::string_view value) {
    Text(control, Said::Value, value);
}

// Answers from the record made by Text, not from the window; a pair never set gives an empty
// string.
std::string Annotations::Told(HWND control, Said what) const {
    const auto found = Texts.find({control, what});
    return found != Texts.end() ? found->second : std::string();
}

void Annotations::Role(HWND control, long role) {
    if (Services == nullptr) {
        return;
    }
    VARIANT value;
    VariantInit(&value);
    // The tag must match the union member filled in next: VT_I4 goes with lVal.
    value.vt = VT_I4;
    value.lVal = role;
    Services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                          value);
    Remember(control);
}

// Marks the window as a polite live region, whose changes a screen reader speaks without
// interrupting its current speech.
void Annotations::LiveRegion(HWND control) {
    if (Services == nullptr) {
        return;
    }
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = kPolite;
    Services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                          kLiveSettingProperty, value);
    Remember(control);
}

}  // namespace corvatel
