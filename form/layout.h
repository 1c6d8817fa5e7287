// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The layout of the main window as data: one row per control, in the order the window is
// built (every frame before the controls it holds). Geometry is in twips from the top-left
// corner of the container; the window's own controls sit in Form1's client area.

#include <algorithm>
#include <array>
#include <string>

#include "form/controls.h"

namespace corvatel {

enum class Kind { Frame, Label, TextBox, Slider, CheckBox, ComboBox, Button };

// Standard: the bold font of every captioned control. Banner: the title. Window: the
// window's own default font, which a few one-line notes use. None: the control shows no text.
enum class FontSetting { None, Standard, Banner, Window };

// Marks an initial text that is the control's own name, replaced before the window shows.
inline constexpr const char* kPlaceholder = nullptr;

struct LayoutEntry {
    Ctl Name;
    int Index;  // member of a control array, or -1
    Kind Type;
    Ctl Container;
    int Left, Top, Width, Height;  // twips
    const char* Text;              // initial caption or text, UTF-8; kPlaceholder
    FontSetting Font;
    Alignment Align;
    bool MultiLine;  // text boxes: wraps, only the first line shows
    int Tab;         // tab position, 0 to 78
    // What the control is for: the accessible name of a readout, slider, combo box or an
    // uncaptioned frame; the accessible description of a captioned control, whose name is
    // its caption. A slider's is its name until the panel gives it its scale.
    const char* Purpose;
};

inline constexpr int kControlCount = 79;

// Form1's client area, twips.
inline constexpr int kClientWidth = 11865;
inline constexpr int kClientHeight = 8130;

extern const std::array<LayoutEntry, kControlCount> kLayout;

// The window's caption, with the program's version.
std::string WindowCaption();

// Where a window goes along one axis so that it stays on the screen's working area: from
// `start`, moved back inside where it sticks out; where it is longer than the area, its start
// (and so its title bar) stays on the area's start. In any one unit.
constexpr int KeptInside(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The control a row builds.
constexpr ControlKey KeyOf(const LayoutEntry& entry) {
    return {entry.Name, entry.Index};
}

// The text a control is built with: its row's, or for a placeholder its own id, "Text6(2)".
std::string InitialText(const LayoutEntry& entry);

// Whether a control of this kind takes the keyboard focus and so stands in the Tab order: all
// but frames and labels.
constexpr bool TakesFocus(Kind kind) {
    return kind != Kind::Frame && kind != Kind::Label;
}

// Every row of the layout table by its tab position, those that take no focus included (a
// binding that makes its controls in the Tab order places them too).
const std::array<const LayoutEntry*, kControlCount>& InTabOrder();

// The control the keyboard focus starts on: the first of the Tab order that takes it.
const LayoutEntry& FirstTabStop();

}  // namespace corvatel
