// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/budget_table.h"

#include <algorithm>
#include <string_view>

#include "form/version.h"

namespace corvatel {

namespace {

// Characters, not bytes: "°" is two bytes of UTF-8 and one column.
std::size_t Columns(std::string_view text) {
    // A UTF-8 continuation byte has 10 as its top two bits, so masking with 0xC0 leaves 0x80;
    // counting the other bytes counts characters.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The result is a view into the caller's text, which must outlive it. Text of spaces alone gives
// an empty view; trailing spaces stay.
std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

bool RightAligned(std::size_t column) {
    return column >= 1 && column <= 3;
}

}  // namespace

std::string BudgetTableText(const std::vector<std::pair<std::string, std::string>>& inputs,
                            const std::vector<std::array<std::string, kBudgetColumns>>& rows) {
    std::string text = "Corvatel " CORVATEL_VERSION " EME link budget\n";
    std::size_t nameWidth = 0;
    for (const auto& [name, value] : inputs) {
        // The extra column keeps at least one space of padding: beside a 21-column name the width
        // is 22, so "Antenna" gets 15 spaces and the longest name 1, before the fixed one.
        nameWidth = std::max(nameWidth, Columns(name) + 1);
    }
    for (const auto& [name, value] : inputs) {
        text += name + ":" + std::string(nameWidth - Columns(name), ' ') + " " +
                std::string(Trimmed(value)) + "\n";
    }
    text += "\n";

    // The headings become the first row, so that they count towards the widths and are padded like
    // the bands.
    std::vector<std::array<std::string, kBudgetColumns>> lines(1);
    for (std::size_t c = 0; c < kBudgetColumns; ++c) {
        lines[0][c] = kBudgetHeadings[c];
    }
    lines.insert(lines.end(), rows.begin(), rows.end());
    std::array<std::size_t, kBudgetColumns> width{};
    for (const auto& row : lines) {
        for (std::size_t c = 0; c < kBudgetColumns; ++c) {
            width[c] = std::max(width[c], Columns(Trimmed(row[c])));
        }
    }
    for (const auto& row : lines) {
        std::string line;
        for (std::size_t c = 0; c < kBudgetColumns; ++c) {
            const std::string_view cell = Trimmed(row[c]);
            // Cannot wrap below zero, because the width was measured over these same trimmed
            // cells.
            const std::string pad(width[c] - Columns(cell), ' ');
            line += c == 0 ? "" : "  ";
            line += RightAligned(c) ? pad + std::string(cell) : std::string(cell) + pad;
        }
        // Drops the padding after a short last cell. For a line of spaces alone, npos + 1 is 0 and
        // the whole line goes.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

}  // namespace corvatel
