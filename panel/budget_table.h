// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The budget as plain text, for pasting into mail or a forum: a title, the station's inputs
// one to a line, then a row per band under its headings, the columns padded with spaces so
// that they line up in a monospaced face. The panel fills it with the readouts' own texts
// (Panel::BudgetTable); this file only lays them out.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvatel {

inline constexpr std::size_t kBudgetColumns = 6;
inline constexpr std::array<std::string_view, kBudgetColumns> kBudgetHeadings = {
    "Band", "Path loss (dB)", "Echo (dB)", "Echo in 2500 Hz (dB)", "Antenna", "Verdict"};

// `inputs` as "name: value" lines, then the headings and `rows` as columns; the numbers
// (columns 2 to 4) are right-aligned, the rest left-aligned, and leading spaces are dropped.
std::string BudgetTableText(const std::vector<std::pair<std::string, std::string>>& inputs,
                            const std::vector<std::array<std::string, kBudgetColumns>>& rows);

}  // namespace corvatel
