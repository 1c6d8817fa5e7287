// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told about each control, whichever toolkit shows it: its name and
// description (from its caption and the layout table's purpose), the labels that caption it, and
// what the warning style means where the panel uses it. A binding translates these facts to
// its platform's accessibility calls and adds none of its own.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "form/layout.h"

namespace corvatel {

// Whether a control is named by its visible caption, its purpose then describing it. The others
// (readouts, sliders, the combo box, an uncaptioned frame) are named by their purpose, and Check1,
// a bare box, by the label that captions it.
bool NamedByCaption(const LayoutEntry& entry);

// A caption label and a control it captions: label-for and labelled-by.
struct CaptionPair {
    ControlKey Label;
    ControlKey Target;
};

inline constexpr int kCaptionPairCount = 40;

extern const std::array<CaptionPair, kCaptionPairCount> kCaptions;

// The description of a control that the panel shows in the warning style (Label8 and the
// Text9 boxes) as it stands, warned or not, in dish mode or not (where Label8's style is the
// legend of the antenna boxes, not a warning); nothing for any other control.
std::optional<std::string_view> WarningDescription(ControlKey control, bool warned, bool dish);

// The description of a band's readout of a bare number: its column and unit, and for an echo
// level the band's verdict as the comments show it, so that every result is heard from the
// echo readouts in the Tab order. Nothing for any other control.
std::optional<std::string> ReadoutDescription(ControlKey control, std::string_view verdict);

// The description a control is built with, before the panel's first results: a band's
// readout's (an echo level's with the verdict the comments column is built with), or the role
// of a control that its caption names; nothing for the others.
std::optional<std::string> InitialDescription(const LayoutEntry& entry);

// The row of the layout table that builds a control.
const LayoutEntry& EntryOf(ControlKey control);

}  // namespace corvatel
