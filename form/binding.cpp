// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/binding.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "form/accessible.h"

namespace corvatel {

namespace {

// Whether a control the panel shows in the warning style is in it now: the warning line in
// dish mode (where it is the antenna boxes' legend) or above 51 dBi, an antenna box where its
// dish's beam is narrower than the moon. Nothing for the other controls.
std::optional<bool> ShownWarned(const BudgetResults& results, ControlKey control) {
    if (control.Name == Ctl::Label8) {
        return results.Dish || results.GainWarned;
    }
    if (control.Name == Ctl::Text9 && control.Index >= 0 && control.Index < kBandRows) {
        return results.Dish && results.Bands[static_cast<std::size_t>(control.Index)].BeamWarned;
    }
    return std::nullopt;
}

}  // namespace

void BindingCore::Bind(Ctl control, Controls::Handler handler) {
    Handlers[static_cast<std::size_t>(control)] = std::move(handler);
}

void BindingCore::BindCommand(Command command, Controls::CommandHandler handler) {
    Commands[static_cast<std::size_t>(command)] = std::move(handler);
}

void BindingCore::Notify(Ctl control) {
    const Controls::Handler& handler = Handlers[static_cast<std::size_t>(control)];
    if (!handler) {
        return;
    }
    const bool announced = NotifyDepth == 0 && control != Ctl::Form1 && control != Ctl::Command2;
    if (announced) {
        Announced.Begin();
        Changed = control;
    }
    ++NotifyDepth;
    handler();
    --NotifyDepth;
    if (NotifyDepth == 0) {
        RefreshDescriptions();
    }
    if (announced) {
        Platform.StartSettleTimer(kSettleMs);
    }
}

void BindingCore::ShowResults(const BudgetResults& results) {
    Announced.Show(results);
}

void BindingCore::Settle() {
    if (Announced.InRun()) {
        Platform.Announce(Changed, Announced.Settled());
    }
}

bool BindingCore::KeyPressed(KeyChord key) {
    if (key == kReadBudgetKey) {
        Platform.Announce(Ctl::Form1, Announced.Budget());
        return true;
    }
    for (const CommandKey& command : kCommandKeys) {
        const Controls::CommandHandler& handler =
            Commands[static_cast<std::size_t>(command.Action)];
        if (key != command.Chord || !handler || NotifyDepth > 0) {
            continue;
        }
        // A run of changes still settling ends here, so that the command's sentence tells
        // what the command changed and nothing of what came before it.
        if (Announced.InRun()) {
            Settle();
        }
        Announced.Begin();
        ++NotifyDepth;
        std::string said = handler();
        --NotifyDepth;
        RefreshDescriptions();
        const bool changed = Announced.ResultsChanged();
        const std::string results = Announced.Settled();
        if (changed) {
            if (!said.empty() && said.back() != '.') {
                said += '.';
            }
            said += ' ' + results;
        }
        Platform.Announce(Ctl::Form1, said);
        return true;
    }
    return false;
}

// The controls the panel shows in the warning style describe the style they are in, and each
// echo readout its band's verdict, so that every result is heard from the Tab order; told once
// the handler that wrote them has ended. A step of a slider runs this, so a description is
// compared before it is made again: a warning's is a fixed text, a readout's changes only with
// its verdict.
void BindingCore::RefreshDescriptions() {
    const BudgetResults& results = Announced.Results();
    for (std::size_t row = 0; row < kLayout.size(); ++row) {
        const ControlKey control{kLayout[row].Name, kLayout[row].Index};
        if (const std::optional<bool> warned = ShownWarned(results, control)) {
            const auto warning = WarningDescription(control, *warned, results.Dish);
            if (warning && Told[row] != *warning) {
                Told[row] = *warning;
                Platform.Describe(control, Told[row]);
            }
        } else if (control.Name == Ctl::Text6 && control.Index >= 0) {
            const std::string& verdict =
                results.Bands[static_cast<std::size_t>(control.Index)].Verdict;
            std::string& toldVerdict = ToldVerdict[static_cast<std::size_t>(control.Index)];
            if (Told[row].empty() || toldVerdict != verdict) {
                toldVerdict = verdict;
                Told[row] = *ReadoutDescription(control, verdict);
                Platform.Describe(control, Told[row]);
            }
        }
    }
}

}  // namespace corvatel
