// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told after the user changes something: the results the panel wrote
// before the change, compared with those it wrote after, in one sentence; and, on request, the
// whole budget band by band. Every binding feeds the panel's writes in as they reach it, and
// the check boxes' values and the list's choice as they change, marks where a user's change
// begins, and asks for the sentence once the change has settled, so that a drag or a held key
// is heard once. Every word a screen reader hears of the results is written here.

#include <array>
#include <string>
#include <string_view>

#include "form/controls.h"

namespace corvatel {

inline constexpr int kBandRows = 7;

class Announcer {
  public:
    // The panel's writes, as the binding receives them.
    void Wrote(ControlKey control, std::string_view text);
    void Coloured(ControlKey control, Colour back);
    // A check box's value as it changes, whoever changes it (Check1: 432 MHz as a stacked
    // Yagi array; Check2: the dish mode).
    void Toggled(Ctl control, bool checked);
    // The item the user chose from the list (Combo1, the receiving bandwidth).
    void Chose(Ctl control, std::string_view item);

    // A user's change begins. The first of a run keeps the results from before it; a run
    // ends with Settled.
    void Begin();
    bool InRun() const { return Running; }
    // The sentence for the run that settles now: what the user set (the mode, the Yagi option,
    // the bandwidth), then the echo levels and verdicts that changed, band by band, and the
    // warning as it stands where it changed; or that nothing changed.
    std::string Settled();

    // The whole budget as it stands, band by band: echo level, verdict and, in dish mode,
    // whether the beam is narrower than the moon; then the warning line's state.
    std::string Budget() const;

  private:
    // The results as shown, band by band, the warning line's style, and what the user sets
    // besides the sliders.
    struct Results {
        std::array<std::string, kBandRows> Band;
        std::array<std::string, kBandRows> Echo;
        std::array<std::string, kBandRows> Verdict;
        std::array<bool, kBandRows> Warned{};
        bool LineWarned = false;
        bool Dish = false;
        bool Yagi = false;
        std::string Bandwidth;
    };

    std::string WarningState() const;

    Results Now;
    Results Before;
    bool Running = false;
};

}  // namespace corvatel
