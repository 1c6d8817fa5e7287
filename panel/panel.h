// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The control panel of Corvatel: what every control of the main window does. The panel owns
// the one BudgetState and the window, reached only through the control operations of
// form/controls.h. Each handler runs the same way: control -> quantity in the budget ->
// engine -> readout texts -> controls, and most end in UpdateEchoLevels, which renews the
// echo level and verdict of every band. Writes of slider positions and check-box values
// notify those controls' handlers inside the write, so handlers nest; the start-up and
// the default settings rely on it to compute every readout through the sliders' handlers.
// Beside it in panel/: the number patterns (format.h), one function per readout text
// (readouts.h), the sliders' scales (scales.h) and the default settings (defaults.h).

#include <array>
#include <memory>

#include "engine/budget.h"
#include "form/controls.h"

namespace corvatel {

class Panel {
  public:
    explicit Panel(std::unique_ptr<Controls> window);

    // Shows the window; its load notification fills and computes it first.
    void Run();

  private:
    // Notification handlers.
    void Load();
    void DistanceMoved();
    void AntennaMoved();
    void PowerMoved();
    void RxNoiseMoved();
    void RxLossMoved();
    void TxLossMoved();
    void BandwidthChosen();
    void YagiOptionClicked();
    void ModeSwitchClicked();
    void DefaultsClicked();
    void QuitClicked();

    void UpdateEchoLevels();
    void ShowAntennaStyles(double dbi);
    void ShowWarningStyle(bool warning);
    void ApplyDefaults();
    AntennaMode Mode() const;

    std::unique_ptr<Controls> Window;
    BudgetState Budget;
    // The moon-beam warnings as last shown: the gain mode's line, and the dish mode's boxes
    // band by band.
    bool GainWarned = false;
    std::array<bool, kBandCount> BeamWarned{};
};

}  // namespace corvatel
