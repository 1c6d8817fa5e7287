// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader is told after the user changes something: the results from before the
// change, compared with those after it, in one sentence; and, on request, the whole budget
// band by band. The binding core (binding.h) hands it the panel's results as they are
// computed, marks where a user's change begins, and asks for the sentence once the change has
// settled, so that a drag or a held key is heard once. Every word a screen reader hears of the
// results is written here.

#include <string>

#include "form/results.h"

namespace corvatel {

class Announcer {
  public:
    // The results as the panel has just computed them.
    void Show(const BudgetResults& results) { Now = results; }
    const BudgetResults& Results() const { return Now; }

    // A user's change begins. The first of a run keeps the results from before it; a run
    // ends with Settled.
    void Begin();
    bool InRun() const { return Running; }
    // Whether the results of the run differ from those it began with.
    bool ResultsChanged() const { return Now != Before; }
    // The sentence for the run that settles now: what the user set (the mode, the Yagi option,
    // the bandwidth), then the echo levels and verdicts that changed, band by band, and the
    // warning as it stands where it changed; or that nothing changed.
    std::string Settled();

    // The whole budget as it stands, band by band: echo level, verdict and, in dish mode,
    // whether the beam is narrower than the moon; then the warning line's state.
    std::string Budget() const;

  private:
    std::string WarningState() const;

    BudgetResults Now;
    BudgetResults Before;
    bool Running = false;
};

}  // namespace corvatel
