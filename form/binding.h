// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The binding core: what the window does around a change, whichever toolkit shows it. A
// binding hands it every notification (the user's input, and a write from code that changed a
// value), the panel's results and the window's own keys; the core runs the handler, keeps the
// depth of nested notifications, decides which changes are announced and when, keeps the
// descriptions that follow the results (the warning's, the verdicts') up to date after each
// handler, and reads the budget on its key. What needs the platform (describing a control,
// saying a sentence, a timer) it asks of the binding through BindingPlatform.

#include <array>
#include <string>
#include <string_view>

#include "form/announce.h"
#include "form/controls.h"
#include "form/keys.h"
#include "form/layout.h"

namespace corvatel {

class BindingPlatform {
  public:
    virtual ~BindingPlatform() = default;

    // Tells assistive technology a control's new description.
    virtual void Describe(ControlKey control, std::string_view description) = 0;
    // Says a sentence to the screen reader: from the control the keyboard focus is on, or,
    // where the focus is outside the window, from `changed`, the control a change began on.
    virtual void Announce(Ctl changed, std::string_view sentence) = 0;
    // Starts the settle timer, or starts it again where it runs: once it has run out, the
    // binding calls BindingCore::Settle.
    virtual void StartSettleTimer(int milliseconds) = 0;
};

class BindingCore {
  public:
    // How long the results must stay unchanged before they are announced: a drag, or a key
    // held down, is heard once, when it settles, after the screen reader has said the new
    // value. Milliseconds.
    static constexpr int kSettleMs = 700;

    explicit BindingCore(BindingPlatform& platform) : Platform(platform) {}

    void Bind(Ctl control, Controls::Handler handler);
    void BindCommand(Command command, Controls::CommandHandler handler);
    // Runs a control's handler. A change the user makes (not the load, nor a write a handler
    // makes, nor Quit) is announced once the results settle: the first change of a run keeps
    // the results it started from.
    void Notify(Ctl control);
    // The panel's results, after it has renewed the echo levels.
    void ShowResults(const BudgetResults& results);
    // The settle timer has run out.
    void Settle();
    // A key pressed anywhere in the window; true when it was one of the window's own keys and
    // has been handled. A command is a change of its own: what it did is said at once, and
    // then what it changed in the results.
    bool KeyPressed(KeyChord key);

    bool InNotification() const { return NotifyDepth > 0; }
    const BudgetResults& Results() const { return Announced.Results(); }

  private:
    void RefreshDescriptions();

    BindingPlatform& Platform;
    std::array<Controls::Handler, kNameCount> Handlers;
    std::array<Controls::CommandHandler, kCommandKeys.size()> Commands;
    Announcer Announced;
    int NotifyDepth = 0;
    Ctl Changed = Ctl::Form1;
    // Each control's description as last told, by layout row: only a change is told.
    std::array<std::string, kControlCount> Told;
    std::array<std::string, kBandRows> ToldVerdict;  // the verdict each echo readout was told
};

}  // namespace corvatel
