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
// (readouts.h), the sliders' scales (scales.h), the default settings (defaults.h), a station
// asked for on the command line or in the page's address (station.h) and the layout of the
// budget copied as a table (budget_table.h).

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/budget.h"
#include "engine/ephemeris.h"
#include "form/controls.h"
#include "form/keys.h"
#include "panel/station.h"

namespace corvatel {

class Panel {
  public:
    explicit Panel(std::unique_ptr<Controls> window);

    // Shows the window; its load notification fills and computes it first.
    void Run();

    // After Run: sets each control the station names as if the user had moved it to the
    // position nearest its value (the dish mode and the Yagi option first, so that the
    // antenna slider has its scale); "now" is the Moon of `now`.
    void ApplyStation(const Station& station, const UtcTime& now);
    // Moves the distance slider to the position nearest the Moon's distance at `utc` and
    // returns what a screen reader is told: "Moon distance at 2027-01-02 20:40 UTC: 372,145 km".
    std::string SetMoonAt(const UtcTime& utc);
    // The station the window shows, each setting away from its default (and the dish mode)
    // with the shortest value that gives its slider's position; the distance as the instant it
    // came from while the slider stays there ("now" when the station asked for now, so that a
    // bookmark keeps asking for it).
    Station CurrentStation() const;
    // The budget as a plain-text table for mail or a forum: the station's inputs, then a row
    // per band; every number as the window shows it.
    std::string BudgetTable() const;

    // A command key's work (form/keys.h), `now` the system clock's instant: what the binding
    // gives the screen reader and, where it is not empty, puts on the clipboard.
    struct Outcome {
        std::string Said;
        std::string Clipboard;
    };
    Outcome Perform(Command command, const UtcTime& now);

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
    std::string AntennaStyleText(double dbi, int band) const;
    std::optional<UtcTime> DistanceInstant() const;

    std::unique_ptr<Controls> Window;
    BudgetState Budget;
    // The moon-beam warnings as last shown: the gain mode's line, and the dish mode's boxes
    // band by band.
    bool GainWarned = false;
    std::array<bool, kBandCount> BeamWarned{};
    // Each band's name as its label shows it, made with the band plan: the results carry it
    // at every change.
    std::array<std::string, kBandCount> BandNames;

    // The quantities behind the readouts that the budget does not keep, as last written, so
    // that the budget table repeats every readout to its last digit.
    struct Shown {
        double Distance = 0;       // km, Text2
        double EchoDelay = 0;      // s, Text2
        double Antenna = 0;        // dBi in gain mode, m in dish mode, Text3
        double HalfAperture = 0;   // degrees, gain mode's Text3
        double StyleGain = 0;      // dBi, that the antenna column of gain mode shows
        BandTable DishAperture{};  // degrees, dish mode's Text9
        double RxLoss = 0;         // dB, Text8
        double TxLoss = 0;         // dB, Text7
    } Shown;
    // The instant the distance was set for, and the slider position it gave.
    std::optional<UtcTime> MoonInstant;
    int MoonPosition = -1;
    bool MoonAskedNow = false;
};

}  // namespace corvatel
