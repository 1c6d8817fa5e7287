// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/accessible.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvatel {

// Chooses the descriptive text a screen reader gets for a control, from its layout row and the
// panel's current state. EntryOf finds the row, and WarningDescription and InitialDescription draw
// wording from it. InitialDescription gives the text a control starts with, while the warning and
// readout functions give text that depends on current results. In all three an empty optional
// means the function has nothing for that control, which is different from an empty string.
bool NamedByCaption(const LayoutEntry& entry) {
    switch (entry.Type) {
        case Kind::Label:
        case Kind::Button:
        case Kind::CheckBox:
            return true;
        case Kind::Frame:
            // A frame that still holds the placeholder counts as uncaptioned, just like one with
            // empty text.
            return entry.Text != kPlaceholder && entry.Text[0] != '\0';
        case Kind::TextBox:
        case Kind::Slider:
        case Kind::ComboBox:
            break;
    }
    return false;
}

// Every write of a binding looks its control up: a table of rows by name and array index
// (-1 to 6), made once, rather than a search of the 79 rows each time.
const LayoutEntry& EntryOf(ControlKey control) {
    // Index -1 must have a column too, so every index is shifted up by one: -1 lands in column 0
    // and 6 in column 7.
    constexpr int kIndexes = 8;
    // Built on the first call and kept. Cells start at zero, so a name and index pair without a
    // layout row would yield row 0; callers must pass a control that the layout has.
    static const auto kRows = [] {
        std::array<std::array<std::uint8_t, kIndexes>, kNameCount> rows{};
        for (std::size_t row = 0; row < kLayout.size(); ++row) {
            const LayoutEntry& entry = kLayout[row];
            rows[static_cast<std::size_t>(entry.Name)][static_cast<std::size_t>(entry.Index + 1)] =
                static_cast<std::uint8_t>(row);
        }
        return rows;
    }();
    return kLayout[kRows[static_cast<std::size_t>(control.Name)]
                        [static_cast<std::size_t>(control.Index + 1)]];
}

std::optional<std::string_view> WarningDescription(ControlKey control, bool warned, bool dish) {
    if (control.Name == Ctl::Text9) {
        // The empty string is a real answer: it lets a caller replace an earlier warning once the
        // beam is wide enough again, where nullopt would mean there is no description to set.
        return warned ? "Moon-beam warning: the beam is narrower than the moon" : "";
    }
    if (control.Name == Ctl::Label8) {
        // Dish mode is tested first because the binding passes warned as true throughout that
        // mode; the other order would read the legend out as an active warning.
        if (dish) {
            return "Moon-beam legend: the antenna boxes so styled have a beam narrower than the "
                   "moon";
        }
        return warned ? "Moon-beam warning, on: the beam may be narrower than the moon"
                      : EntryOf(control).Purpose;
    }
    return std::nullopt;
}

std::optional<std::string> ReadoutDescription(ControlKey control, std::string_view verdict) {
    if (control.Name == Ctl::Text6) {
        // The verdict is copied into the returned string, so the caller's view need not outlive
        // the call. A verdict of OK gives "Echo level in dB, verdict: OK".
        return "Echo level in dB, verdict: " + std::string(verdict);
    }
    if (control.Name == Ctl::Text1) {
        return std::string("Path attenuation in dB");
    }
    return std::nullopt;
}

std::optional<std::string> InitialDescription(const LayoutEntry& entry) {
    // Before any results exist, the caption of the first Label7 stands in as the verdict for each
    // echo readout, whatever its band.
    if (auto readout = ReadoutDescription(KeyOf(entry), EntryOf({Ctl::Label7, 0}).Text)) {
        return readout;
    }
    if (NamedByCaption(entry)) {
        return std::string(entry.Purpose);
    }
    return std::nullopt;
}

// clang-format off
const std::array<CaptionPair, kCaptionPairCount> kCaptions = {{
    // Station parameters: each caption to its readout and its slider; the bandwidth's to the
    // combo box.
    {{Ctl::Label2, 0}, {Ctl::Text3}}, {{Ctl::Label2, 0}, {Ctl::HScroll2}},
    {{Ctl::Label2, 1}, {Ctl::Text4}}, {{Ctl::Label2, 1}, {Ctl::HScroll3}},
    {{Ctl::Label5}, {Ctl::Text7}}, {{Ctl::Label5}, {Ctl::HScroll6}},
    {{Ctl::Label2, 2}, {Ctl::Text5}}, {{Ctl::Label2, 2}, {Ctl::HScroll4}},
    {{Ctl::Label4}, {Ctl::Text8}}, {{Ctl::Label4}, {Ctl::HScroll5}},
    {{Ctl::Label2, 3}, {Ctl::Combo1}},
    // The Yagi option's caption.
    {{Ctl::Label9}, {Ctl::Check1}},
    // Each band's name to its row of results, and to its verdict.
    {{Ctl::Label1, 0}, {Ctl::Text1, 0}}, {{Ctl::Label1, 0}, {Ctl::Text6, 0}}, {{Ctl::Label1, 0}, {Ctl::Text9, 0}}, {{Ctl::Label6, 0}, {Ctl::Label7, 0}},
    {{Ctl::Label1, 1}, {Ctl::Text1, 1}}, {{Ctl::Label1, 1}, {Ctl::Text6, 1}}, {{Ctl::Label1, 1}, {Ctl::Text9, 1}}, {{Ctl::Label6, 1}, {Ctl::Label7, 1}},
    {{Ctl::Label1, 2}, {Ctl::Text1, 2}}, {{Ctl::Label1, 2}, {Ctl::Text6, 2}}, {{Ctl::Label1, 2}, {Ctl::Text9, 2}}, {{Ctl::Label6, 2}, {Ctl::Label7, 2}},
    {{Ctl::Label1, 3}, {Ctl::Text1, 3}}, {{Ctl::Label1, 3}, {Ctl::Text6, 3}}, {{Ctl::Label1, 3}, {Ctl::Text9, 3}}, {{Ctl::Label6, 3}, {Ctl::Label7, 3}},
    {{Ctl::Label1, 4}, {Ctl::Text1, 4}}, {{Ctl::Label1, 4}, {Ctl::Text6, 4}}, {{Ctl::Label1, 4}, {Ctl::Text9, 4}}, {{Ctl::Label6, 4}, {Ctl::Label7, 4}},
    {{Ctl::Label1, 5}, {Ctl::Text1, 5}}, {{Ctl::Label1, 5}, {Ctl::Text6, 5}}, {{Ctl::Label1, 5}, {Ctl::Text9, 5}}, {{Ctl::Label6, 5}, {Ctl::Label7, 5}},
    {{Ctl::Label1, 6}, {Ctl::Text1, 6}}, {{Ctl::Label1, 6}, {Ctl::Text6, 6}}, {{Ctl::Label1, 6}, {Ctl::Text9, 6}}, {{Ctl::Label6, 6}, {Ctl::Label7, 6}},
}};
// clang-format on

}  // namespace corvatel
