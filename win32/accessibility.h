// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What screen readers read of the window's native controls beyond what Windows gives them
// (their roles, states, captions and focus): the names, descriptions and values in units
// that the form states, set through Dynamic Annotation (IAccPropServices), which both
// Microsoft Active Accessibility and UI Automation clients see. The binding decides what each
// control is told from the form's facts (form/accessible.h); this class only says it.

#include <windows.h>

#include <oleacc.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvatel {

class Annotations {
  public:
    Annotations();
    ~Annotations();
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;

    // Whether the system offers annotation; without it the controls keep what Windows gives.
    bool Available() const { return Services != nullptr; }

    void Name(HWND control, std::string_view name);
    void Description(HWND control, std::string_view description);
    void Value(HWND control, std::string_view value);
    // An MSAA role in place of the control's own (a scroll bar that is a slider).
    void Role(HWND control, long role);
    // Makes a control a polite live region: a client reads its name when it changes.
    void LiveRegion(HWND control);

    enum class Said { Name, Description, Value };
    // What the binding last told about a control, whether or not the system took it (Wine's
    // annotation service takes none).
    std::string Told(HWND control, Said what) const;

  private:
    void Text(HWND control, Said what, std::string_view text);
    void Remember(HWND control);

    IAccPropServices* Services = nullptr;
    std::vector<HWND> Annotated;  // cleared when the window goes
    std::map<std::pair<HWND, Said>, std::string> Texts;
};

}  // namespace corvatel
