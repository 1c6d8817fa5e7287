// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A station as a request: the settings a command line (`--power 1000 --dish 3`) or the page's
// address (`#moon=2027-01-05T03:00Z&power=1000&dish=3`) asks the window to start with, each
// optional, with the same names in both. Parsed here with no toolkit and no locale; the panel
// applies one after the defaults (Panel::ApplyStation) and writes the window's station back
// as an address fragment (Panel::CurrentStation). Each value must lie on its slider's scale
// (panel/scales.h) and the bandwidth must be one of the list's items.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ephemeris.h"

namespace corvatel {

enum class MoonRequest { None, Now, At };

struct Station {
    MoonRequest Moon = MoonRequest::None;
    UtcTime MoonTime;                 // UTC, when Moon is At
    std::optional<double> Distance;   // km
    std::optional<double> Gain;       // dBi, gain mode
    std::optional<double> Dish;       // m, a dish's diameter: the dish mode
    std::optional<double> Power;      // W
    std::optional<double> NoiseTemp;  // K
    std::optional<double> RxLoss;     // dB
    std::optional<double> TxLoss;     // dB
    std::optional<double> Bandwidth;  // Hz, one of the list's items
    bool Yagi432 = false;             // 432 MHz as a stack of Yagis
    bool Help = false;
    bool Version = false;
    friend bool operator==(const Station&, const Station&) = default;
};

// One of a station's optional numbers, as a pointer to its member (written so that every
// clang-format we use lays it out alike).
using StationField = decltype(&Station::Distance);

struct OptionsParse {
    Station Request;
    std::string Error;  // empty when every option was understood; else one line, no newline
};

// The command line's options, after the program's name: "--power 1000" or "--power=1000".
// Stops at the first problem and names it.
OptionsParse ParseOptions(std::span<const std::string_view> arguments);

struct FragmentParse {
    Station Request;
    // One line per part that cannot be used, naming it; the rest of the station is used.
    std::vector<std::string> Problems;
};

// The address's fragment, with or without its "#": "moon=2027-01-05&power=1000&yagi-432".
FragmentParse ParseFragment(std::string_view fragment);
// The fragment of a station, "#" included, its parts in a fixed order; "" for an empty one.
std::string FragmentOf(const Station& station);

// The same station as the desktop program's command line: "corvatel --power 1000 --dish 3".
std::string CommandLineOf(const Station& station);

// An instant as the options write it: "2027-01-05T03:00Z", or "2027-01-05T03:00:30Z" when
// the seconds are not zero.
std::string InstantText(const UtcTime& utc);
// The usage text that --help prints, lines ending in "\n".
std::string UsageText();
// The system clock's instant, for the Moon of now.
UtcTime SystemClockUtc();

}  // namespace corvatel
