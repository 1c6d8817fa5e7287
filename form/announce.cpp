// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/announce.h"

#include <cstddef>
#include <vector>

namespace corvatel {

namespace {

// Keeps two snapshots of the results, Now and Before, and words the difference between them as
// speech. Begin copies Now into Before when a run starts, Show overwrites Now as results arrive,
// and Settled ends the run and compares the two. Budget reads Now alone, so it can be asked for in
// the middle of a run. Both spoken texts share WarningState for the moon-beam wording.
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += part;
    }
    return joined;
}

// Picks the flags by the current mode alone, so a change of mode is not detected here; Settled
// tests for that itself.
bool AnyWarningChanged(const BudgetResults& now, const BudgetResults& before) {
    if (!now.Dish) {
        return now.GainWarned != before.GainWarned;
    }
    for (std::size_t b = 0; b < kBandRows; ++b) {
        if (now.Bands[b].BeamWarned != before.Bands[b].BeamWarned) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Announcer::Begin() {
    // Must run before the new results are shown, while Now still holds the old ones. Later calls
    // in the same run leave Before alone, so three slider steps are compared with the state ahead
    // of the first.
    if (!Running) {
        Before = Now;
        Running = true;
    }
}

// In gain mode the warning line's style is the warning: the gain is above 51 dBi, whose beam
// is about as wide as the moon. In dish mode the line always shows that style, as the legend of
// the antenna boxes, which are warned band by band.
std::string Announcer::WarningState() const {
    if (!Now.Dish) {
        return Now.GainWarned ? "Moon-beam warning on: the beam may be narrower than the moon."
                              : "Moon-beam warning off.";
    }
    std::vector<std::string> warned;
    for (const BandResult& band : Now.Bands) {
        if (band.BeamWarned) {
            warned.push_back(band.Band);
        }
    }
    return warned.empty() ? std::string("No beam narrower than the moon on any band.")
                          : "Beam narrower than the moon on " + Joined(warned, ", ") + '.';
}

std::string Announcer::Settled() {
    // Before is kept, so a second call without a new Begin would repeat the comparison; the
    // binding checks InRun before settling on its timer.
    Running = false;
    std::vector<std::string> sentences;
    if (Now.Dish != Before.Dish) {
        sentences.emplace_back(Now.Dish ? "Dish mode on: the slider sets the dish diameter."
                                        : "Dish mode off: the slider sets the antenna gain.");
    }
    if (Now.Yagi432 != Before.Yagi432) {
        sentences.emplace_back(Now.Yagi432 ? "432 MHz as a stacked Yagi array."
                                           : "432 MHz as a dish.");
    }
    if (Now.BandwidthHz != Before.BandwidthHz) {
        sentences.push_back("Bandwidth " + std::to_string(Now.BandwidthHz) + " Hz.");
    }
    std::vector<std::string> echoes;
    std::vector<std::string> verdicts;
    for (std::size_t b = 0; b < kBandRows; ++b) {
        const BandResult& now = Now.Bands[b];
        const BandResult& before = Before.Bands[b];
        // Only the end points count: a slider moved away and back reports no change. Echo is
        // compared as text, so a shift too small to alter that text is not spoken.
        if (now.Echo != before.Echo) {
            echoes.push_back(now.Band + ' ' + now.Echo + " dB");
        }
        if (now.Verdict != before.Verdict) {
            verdicts.push_back(now.Band + ' ' + now.Verdict);
        }
    }
    if (!echoes.empty()) {
        sentences.push_back("Echo " + Joined(echoes, ", ") + '.');
    } else {
        // Said even when nothing else is, so a settled run never yields an empty sentence.
        sentences.emplace_back("Echo levels unchanged.");
    }
    if (!verdicts.empty()) {
        sentences.push_back("Verdict " + Joined(verdicts, ", ") + '.');
    }
    // A mode switch changes what the warning line means, so its state is repeated even if no flag
    // differs.
    if (Now.Dish != Before.Dish || AnyWarningChanged(Now, Before)) {
        sentences.push_back(WarningState());
    }
    return Joined(sentences, " ");
}

std::string Announcer::Budget() const {
    std::vector<std::string> sentences;
    for (const BandResult& band : Now.Bands) {
        std::string said = band.Band + ": echo " + band.Echo + " dB, " + band.Verdict;
        // The band flags are spoken only in dish mode, matching WarningState, which uses the gain
        // flag otherwise.
        if (Now.Dish && band.BeamWarned) {
            said += ", beam narrower than the moon";
        }
        sentences.push_back(said + '.');
    }
    sentences.push_back(WarningState());
    return Joined(sentences, " ");
}

}  // namespace corvatel
