// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The results of the budget as values, handed over by the panel each time it has renewed the
// echo levels, so that what a screen reader hears is told from what was computed, never parsed
// back out of what a readout shows.

#include <array>
#include <string>

namespace corvatel {

// The rows of the band table: the seven bands, and so the members of a band's control array.
inline constexpr int kBandRows = 7;

struct BandResult {
    std::string Band;  // the band's name as its label shows it, "144 MHz"
    double EchoDb = 0.0;
    std::string Echo;         // the echo level in the digits its readout shows, "12.3"
    std::string Verdict;      // as the comments column shows it
    bool BeamWarned = false;  // dish mode: the dish's beam is narrower than the moon
    friend bool operator==(const BandResult&, const BandResult&) = default;
};

struct BudgetResults {
    std::array<BandResult, kBandRows> Bands{};
    bool Dish = false;     // the antenna slider sets the dish diameter
    bool Yagi432 = false;  // 432 MHz as a stacked Yagi array
    int BandwidthHz = 0;
    // Gain mode: the gain is above 51 dBi, whose beam may be narrower than the moon.
    bool GainWarned = false;
    friend bool operator==(const BudgetResults&, const BudgetResults&) = default;
};

}  // namespace corvatel
