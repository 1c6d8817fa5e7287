// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told after the user changes something: the results the panel wrote
// before the change, compared with those it wrote after, in one sentence. Every binding feeds
// the panel's writes in as they reach it, marks where a user's change begins, and asks for
// the sentence once the change has settled, so that a drag or a held key is heard once.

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

    // A user's change begins. The first of a run keeps the results from before it; a run
    // ends with Settled.
    void Begin();
    bool InRun() const { return Running; }
    // The sentence for the run that settles now: the echo levels and verdicts that changed,
    // band by band, and a moon-beam warning that came or went; or that nothing changed.
    std::string Settled();

  private:
    // The results as shown, band by band, and the warning line's style.
    struct Results {
        std::array<std::string, kBandRows> Band;
        std::array<std::string, kBandRows> Echo;
        std::array<std::string, kBandRows> Verdict;
        std::array<bool, kBandRows> Warned{};
        bool LineWarned = false;
    };

    Results Now;
    Results Before;
    bool Running = false;
};

}  // namespace corvatel
