// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces each font setting of the layout table asks for, in order of preference; every
// binding asks its platform for the first it has. The window was measured in MS Sans Serif
// (the standard and window texts, 8.25 pt) and Arial (the banner, 20.25 pt bold). Where those
// are missing, the faces that share Arial's advance widths glyph for glyph come next, so
// that every text keeps the width it was laid out for: Liberation Sans, then Arimo and Nimbus
// Sans (Nimbus Sans L in older font packages), which are metric-compatible with it. Only
// then a face of other widths, whose texts may not fit.
#pragma once

#include <span>
#include <string_view>

#include "form/layout.h"

namespace corvatel {

inline constexpr std::string_view kTextFaces[] = {
    "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
    "Nimbus Sans",   "Nimbus Sans L",        "Arial",           "DejaVu Sans"};
inline constexpr std::string_view kBannerFaces[] = {
    "Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "DejaVu Sans"};

// A font setting's size and weight: the em in pixels at 96 dots per inch, which is how every
// binding asks for it, so that the text grows with the layout's geometry and never by a
// screen's logical resolution alone.
struct FontStyle {
    int Pixels;
    bool Bold;
};

constexpr FontStyle FontStyleOf(FontSetting setting) {
    switch (setting) {
        case FontSetting::Banner:
            return {27, true};  // 20.25 pt
        case FontSetting::Standard:
            return {11, true};  // 8.25 pt
        case FontSetting::Window:
        case FontSetting::None:
            break;
    }
    return {11, false};  // 8.25 pt
}

// The last face of each list is the one of other metrics, asked for only where none of the
// metric-compatible ones is installed.
inline constexpr std::string_view kUnmatchedFace = "DejaVu Sans";

// The faces of a font setting: the banner's, or those of the standard and window texts (and
// of controls that set none, which take the window's).
constexpr std::span<const std::string_view> FacesOf(FontSetting setting) {
    switch (setting) {
        case FontSetting::Banner:
            return kBannerFaces;
        case FontSetting::Standard:
        case FontSetting::Window:
        case FontSetting::None:
            break;
    }
    return kTextFaces;
}

}  // namespace corvatel
