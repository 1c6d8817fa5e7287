// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Long random use of the real window: it checks the wiring, not the formulas. A seeded
// sequence of user events (user_events.h) drives the shown window. After every event, a model
// of the window's inputs (the sliders' positions, the antenna mode, the Yagi option, the
// bandwidth chosen last, the boxes holding typed text) works out what each readout must show
// through the same engine, readout functions and captions that the panel calls. So it catches
// a readout that is stale, written to the wrong control or not written at all, but not a wrong
// formula or pattern, which it shares with the panel: engine_test, format_test and panel_test
// check those.
// Besides: every slider write, arrow, page key and click on a slider must move it as the
// sliders are made, 20 positions for the arrows and 500 for the track and the page keys,
// clamped at 0 and 32767; no text may show "nan", "inf" or a placeholder; the bandwidth list
// must hold its four items; the warning and readout colours and the enabled controls must
// follow the mode; and typing must never change the budget.
//
// CORVATEL_SEED and CORVATEL_EVENTS choose the sequence and its length. The run goes in the
// locale that LC_ALL names, as the program would; the model works in the C locale. A
// watchdog allows the run time in proportion to its events (CORVATEL_WATCHDOG sets other
// seconds, 0 none) and prints the seed and the event reached every 30 s. A failure or a
// timeout names the seed and the event, and the command that replays it.

#include <gtest/gtest.h>

#include <locale.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/antenna.h"
#include "engine/budget.h"
#include "engine/echo.h"
#include "engine/moon_path.h"
#include "form/captions.h"
#include "panel/defaults.h"
#include "panel/format.h"
#include "panel/readouts.h"
#include "panel/scales.h"
#include "tests/robustness/user_events.h"
#include "tests/widget_fixture.h"

namespace corvatel {
namespace {

using drive::EventKind;
using drive::UserEvent;

// The station the default settings restore, the bandwidth list and the Yagi stacks are the
// panel's (panel/defaults.h); the power factor of each feed line at its default loss:
const double kDefaultLossFactor = std::pow(10.0, kDefaultLineLossExponent);

// The sliders in the order of their quantities.
enum Slider { Distance, Antenna, Power, RxNoise, RxLoss, TxLoss, kSliders };
const std::array<const char*, kSliders> kSliderNames = {"HScroll1", "HScroll2", "HScroll3",
                                                        "HScroll4", "HScroll5", "HScroll6"};

constexpr std::size_t kEventKinds = static_cast<std::size_t>(EventKind::Enter) + 1;
const std::array<const char*, kEventKinds> kKindNames = {
    "slider writes", "slider keys", "thumb drags", "slider clicks", "check clicks",
    "check Space",   "list picks",  "arrow keys",  "defaults",      "Tab keys",
    "typing",        "pastes",      "Enter"};

// What the window's inputs are after an event.
struct Inputs {
    std::array<int, kSliders> Position{};
    bool Yagi = false;  // Check1
    bool Dish = false;  // Check2
};

// What the readouts depend on beyond the inputs: whether each quantity was last set by its
// slider or by the default settings (which leave a slider that is already in place alone,
// so its quantity keeps the exact default), the bandwidth last chosen, and which boxes show
// typed text that no handler has rewritten since.
struct Model {
    bool GainIsDefault = false;    // Gain[0] exactly 1000, not from the slider's position
    bool StylesAtDefault = false;  // Text9 shows the antenna styles of exactly 30 dBi
    bool PowerIsDefault = false;
    bool NoiseIsDefault = false;
    bool RxLossIsDefault = false;
    bool TxLossIsDefault = false;
    double Bandwidth = kDefaultBandwidth;
    std::string ComboText{kDefaultBandwidthItem};
    std::set<std::string> Typed;

    void Rewritten(std::initializer_list<std::string> boxes) {
        for (const std::string& box : boxes) {
            Typed.erase(box);
        }
    }
    void RewrittenArray(const char* name) {
        for (int i = 0; i < kBandCount; ++i) {
            Typed.erase(MemberName(name, i));
        }
    }
};

// What the window must show.
struct Expected {
    std::map<std::string, std::string> Texts;
    bool Label8Warning = false;
    std::array<bool, kBandCount> Text9Inverse{};  // white on black
};

// The captions that follow the antenna mode.
void ExpectCaptions(std::map<std::string, std::string>& texts, const ModeCaptions& captions) {
    texts["Frame1"] = captions.Results;
    texts["Frame9"] = captions.Antenna;
    texts["Label2(0)"] = captions.Parameter;
    texts["Check2"] = captions.ModeSwitch;
}

// The C locale in this thread while it lives.
class InCLocale {
  public:
    InCLocale() : Previous(uselocale(CLocale())) {}
    ~InCLocale() { uselocale(Previous); }
    InCLocale(const InCLocale&) = delete;
    InCLocale& operator=(const InCLocale&) = delete;

  private:
    static locale_t CLocale() {
        static const locale_t kC = newlocale(LC_ALL_MASK, "C", locale_t{});
        return kC;
    }
    locale_t Previous;
};

// What the window must show, worked out in the C locale whatever the run's: a readout that
// follows the locale (a decimal comma, a Turkish capital I) then differs from it.
Expected Compute(const Inputs& in, const Model& model) {
    const InCLocale c;
    Expected out;
    auto& texts = out.Texts;
    BudgetState budget;
    InitBandPlan(budget);
    for (int b = 1; b <= kBandCount; ++b) {
        texts[MemberName("Label1", b - 1)] = BandName(budget.Frequency[b]);
        texts[MemberName("Label6", b - 1)] = BandVerdictName(budget.Frequency[b]);
    }

    budget.MoonDistance = ValueAt(kDistanceScale, in.Position[Distance]);
    const double delay = ComputeMoonPath(budget);
    texts["Text2"] = DistanceReadout(budget.MoonDistance, budget.MoonRadius, delay);
    for (int b = 1; b <= kBandCount; ++b) {
        texts[MemberName("Text1", b - 1)] = PathLossReadout(budget.PathAttenuation[b]);
    }

    const AntennaMode mode = in.Dish ? AntennaMode::Dish : AntennaMode::Gain;
    if (mode == AntennaMode::Gain) {
        const double dbi = ValueAt(kGainScale, in.Position[Antenna]);
        const double halfAperture = SetCommonGain(budget, dbi);
        if (model.GainIsDefault) {
            budget.Gain[0] = kDefaultGainRatio;
        }
        out.Label8Warning = MoonBeamWarning(halfAperture);
        texts["Text3"] = GainReadout(dbi, halfAperture);
        const double styleDbi = model.StylesAtDefault ? kDefaultGain : dbi;
        for (int b = 1; b <= kBandCount; ++b) {
            std::string text;
            if (b == 1) {
                const YagiStack stack = YagiArray(styleDbi, kYagiBoomLimit144, kYagiMaxExponent144);
                text = YagiStackReadout(stack.Count, stack.BoomLength * budget.Wavelength[b]);
            } else if (b == 2 && in.Yagi) {
                const YagiStack stack = YagiArray(styleDbi, kYagiBoomLimit432, kYagiMaxExponent432);
                text = YagiStackReadout(stack.Count, stack.BoomLength * budget.Wavelength[b]);
            } else {
                text = DishStyleReadout(DishDiameter(budget, styleDbi, b));
            }
            texts[MemberName("Text9", b - 1)] = text;
        }
        ExpectCaptions(texts, kGainModeCaptions);
    } else {
        const double metres = ValueAt(kDiameterScale, in.Position[Antenna]);
        texts["Text3"] = DiameterReadout(metres);
        const BandTable halfAperture = SetDishDiameter(budget, metres);
        for (int b = 1; b <= kBandCount; ++b) {
            texts[MemberName("Text9", b - 1)] = DishGainReadout(budget.Gain[b], halfAperture[b]);
            out.Text9Inverse[static_cast<std::size_t>(b - 1)] = MoonBeamWarning(halfAperture[b]);
        }
        out.Label8Warning = true;
        ExpectCaptions(texts, kDishModeCaptions);
    }

    budget.TxPower =
        model.PowerIsDefault ? kDefaultPower : ValueAt(kPowerScale, in.Position[Power]);
    texts["Text4"] = PowerReadout(budget.TxPower);

    const double kelvin =
        model.NoiseIsDefault ? kDefaultNoiseTemp : ValueAt(kNoiseTempScale, in.Position[RxNoise]);
    SetRxNoiseTemp(budget, kelvin);
    texts["Text5"] = RxNoiseReadout(kelvin);

    const double rxDb =
        model.RxLossIsDefault ? kDefaultLineLoss : ValueAt(kRxLossScale, in.Position[RxLoss]);
    budget.RxLineLoss = model.RxLossIsDefault ? kDefaultLossFactor : LossFactor(rxDb);
    texts["Text8"] = RxLossReadout(rxDb, FeedLineNoiseTemp(budget));

    const double txDb =
        model.TxLossIsDefault ? kDefaultLineLoss : ValueAt(kTxLossScale, in.Position[TxLoss]);
    budget.TxLineLoss = model.TxLossIsDefault ? kDefaultLossFactor : LossFactor(txDb);
    texts["Text7"] = TxLossReadout(txDb);

    budget.Bandwidth = model.Bandwidth;
    texts["Combo1"] = model.ComboText;
    for (int b = 1; b <= kBandCount; ++b) {
        const double echoDb = EchoLevelDb(budget, b, mode);
        texts[MemberName("Text6", b - 1)] = EchoLevelReadout(echoDb);
        texts[MemberName("Label7", b - 1)] = std::string(BandVerdict(budget, b, mode, echoDb));
    }
    return out;
}

// ---- The run ------------------------------------------------------------------------------

// The command that replays a run's first `events` events: its seed and, where it ran in one,
// its locale.
std::string Replay(std::uint64_t seed, long events) {
    std::string command;
    for (const char* name : {"LOCPATH", "LC_ALL"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            command += std::string(name) + "=" + value + " ";
        }
    }
    return command + "CORVATEL_SEED=" + std::to_string(seed) +
           " CORVATEL_EVENTS=" + std::to_string(events) +
           " build/<preset>/tests/robustness/random_events_test";
}

// The time a run of `events` events is allowed: a minute to start and a tenth of a second an
// event, some ten times what the sanitizer build takes on a loaded machine (about 90 events
// a second).
std::chrono::seconds WatchdogLimit(long events) {
    if (const char* text = std::getenv("CORVATEL_WATCHDOG"); text != nullptr && *text != '\0') {
        return std::chrono::seconds(std::strtoll(text, nullptr, 10));
    }
    return std::chrono::seconds(60 + events / 10);
}

// Watches a run from a thread of its own, so that it sees one stuck inside an event too:
// every 30 s it prints the seed and the event reached; once the run has taken longer than its
// limit (none if 0), it prints the seed, the event it has reached and the command that
// replays it, and ends the process.
class RunWatchdog {
  public:
    RunWatchdog(std::uint64_t seed, long events, std::chrono::seconds limit)
        : Seed(seed), Events(events), Limit(limit), Thread([this] { Watch(); }) {}
    ~RunWatchdog() {
        {
            const std::lock_guard lock(Mutex);
            Done = true;
        }
        Wake.notify_one();
        Thread.join();
    }
    RunWatchdog(const RunWatchdog&) = delete;
    RunWatchdog& operator=(const RunWatchdog&) = delete;

    void Reached(long event) { Event.store(event, std::memory_order_relaxed); }

  private:
    static constexpr std::chrono::seconds kProgressInterval{30};

    void Watch() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const bool limited = Limit.count() > 0;
        std::unique_lock lock(Mutex);
        while (true) {
            Clock::time_point next = Clock::now() + kProgressInterval;
            if (limited) {
                next = std::min(next, start + Limit);
            }
            if (Wake.wait_until(lock, next, [this] { return Done; })) {
                return;
            }
            const long event = Event.load(std::memory_order_relaxed);
            const long long seconds =
                std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
            const std::string at =
                event < 0 ? std::string("start-up") : "event " + std::to_string(event);
            if (limited && Clock::now() >= start + Limit) {
                std::cout << "seed " << Seed << ": not done after " << seconds
                          << " s, the limit for " << Events << " events, at " << at
                          << "\n  replay: " << Replay(Seed, event + 1) << std::endl;
                std::_Exit(1);
            }
            std::cout << "seed " << Seed << ": at " << at << " of " << Events << " after "
                      << seconds << " s" << std::endl;
        }
    }

    const std::uint64_t Seed;
    const long Events;
    const std::chrono::seconds Limit;
    std::atomic<long> Event{-1};
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Done = false;
    std::thread Thread;  // last, so that it starts with everything else in place
};

// The most memory the process has held, as Linux counts it ("95432 kB"); "" elsewhere.
std::string PeakResidentSize() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            const std::size_t digits = line.find_first_of("0123456789");
            return digits == std::string::npos ? std::string() : line.substr(digits);
        }
    }
    return {};
}

// ---- The window ---------------------------------------------------------------------------

// Shows a text in a failure message, shortened.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kLimit = 120;
    return "\"" + (text.size() > kLimit ? text.substr(0, kLimit) + "..." : text) + "\"";
}

// What happened in the window during one event, as its controls report it.
struct Observed {
    std::array<bool, kSliders> Moved{};
    bool YagiToggled = false;
    bool ModeToggled = false;
    bool IndexChanged = false;  // the combo box's current item
    bool DefaultsClicked = false;
};

// Silences Qt's notes about what the offscreen platform lacks and QTest's notes on events a
// widget did not take (keys on a slider that ignores them, clicks on a disabled box).
QtMessageHandler PreviousHandler = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("not accepted by receiving widget")) ||
        message.startsWith(QLatin1String("This plugin does not support")) ||
        message.contains(QLatin1String("OpenType support missing"))) {
        return;
    }
    if (PreviousHandler != nullptr) {
        PreviousHandler(type, context, message);
    }
}

class RandomUse {
  public:
    explicit RandomUse(std::uint64_t seed)
        : Seed(seed),
          Main(StartStation()),
          User(Main.Form(), seed),
          Controls(ControlsOf(Main.Form())) {
        QWidget* form = Main.Form();
        for (int s = 0; s < kSliders; ++s) {
            Sliders[static_cast<std::size_t>(s)] =
                Get<QScrollBar>(kSliderNames[static_cast<std::size_t>(s)]);
            QObject::connect(Sliders[static_cast<std::size_t>(s)], &QScrollBar::valueChanged, form,
                             [this, s] { Seen.Moved[static_cast<std::size_t>(s)] = true; });
        }
        Check1 = Get<QCheckBox>("Check1");
        Check2 = Get<QCheckBox>("Check2");
        Combo = Get<QComboBox>("Combo1");
        QObject::connect(Check1, &QCheckBox::toggled, form, [this] { Seen.YagiToggled = true; });
        QObject::connect(Check2, &QCheckBox::toggled, form, [this] { Seen.ModeToggled = true; });
        QObject::connect(Combo, &QComboBox::currentIndexChanged, form,
                         [this] { Seen.IndexChanged = true; });
        QObject::connect(Get<QPushButton>("Command1"), &QPushButton::clicked, form,
                         [this] { Seen.DefaultsClicked = true; });
        for (QWidget* box : User.TextBoxes()) {
            Typable.push_back(box);
        }
        Typable.push_back(Combo);
    }

    // Runs `count` events; on the first one after which the window is wrong, fails with the
    // seed, the event and what is wrong, and stops.
    void Run(long count, RunWatchdog& watchdog) {
        if (const std::string wrong = Check(); !wrong.empty()) {
            ADD_FAILURE() << "seed " << Seed << ", at start-up: " << wrong
                          << "\n  replay: " << Replay(Seed, 0);
            return;
        }
        for (long i = 0; i < count; ++i) {
            watchdog.Reached(i);
            if (!Step(i)) {
                return;
            }
        }
        std::cout << "seed " << Seed << ": " << count << " events, every one checked:";
        for (std::size_t k = 0; k < Counts.size(); ++k) {
            std::cout << (k == 0 ? " " : ", ") << kKindNames[k] << " " << Counts[k];
        }
        std::cout << "; " << Picks << " bandwidth picks, " << Defaults << " default settings, "
                  << Rewrites
                  << " typed boxes rewritten by their handlers; slider moves: " << Steps.Writes
                  << " writes, " << Steps.Small << " steps of 20, " << Steps.Large << " of 500, "
                  << Steps.ClampedAtZero << " clamped at 0, " << Steps.ClampedAtMax << " at 32767";
        if (const std::string peak = PeakResidentSize(); !peak.empty()) {
            std::cout << "; peak resident size " << peak;
        }
        std::cout << "\n";
    }

    // One event and the check after it; false once the window is wrong.
    bool Step(long index) {
        const Inputs before = ReadInputs();
        std::map<QWidget*, QString> textsBefore;
        for (QWidget* box : Typable) {
            textsBefore[box] = BoxText(box);
        }
        Seen = Observed{};
        const std::size_t typedBefore = Now.Typed.size();
        const UserEvent event = User.Next();
        QCoreApplication::processEvents();
        ++Counts[static_cast<std::size_t>(event.Kind)];
        Recent.push_back(std::to_string(index) + ": " + event.Description);
        if (Recent.size() > 8) {
            Recent.pop_front();
        }

        if (const std::string wrong = Update(event, before, textsBefore); !wrong.empty()) {
            Fail(index, event, wrong);
            return false;
        }
        if (const std::string wrong = Check(); !wrong.empty()) {
            Fail(index, event, wrong);
            return false;
        }
        if (Now.Typed.size() < typedBefore) {
            Rewrites += typedBefore - Now.Typed.size();
        }
        return true;
    }

    void Fail(long index, const UserEvent& event, const std::string& wrong) const {
        std::ostringstream recent;
        for (const std::string& line : Recent) {
            recent << "\n    " << line;
        }
        ADD_FAILURE() << "seed " << Seed << ", event " << index << " (" << event.Description
                      << "): " << wrong << "\n  the last events:" << recent.str()
                      << "\n  replay: " << Replay(Seed, index + 1);
    }

    QWidget* Form() const { return Main.Form(); }

    template <class T = QWidget>
    T* Get(const std::string& name) const {
        return Form()->findChild<T*>(QString::fromStdString(name));
    }

  private:
    Inputs ReadInputs() const {
        Inputs in;
        for (std::size_t s = 0; s < Sliders.size(); ++s) {
            in.Position[s] = Sliders[s]->value();
        }
        in.Yagi = Check1->isChecked();
        in.Dish = Check2->isChecked();
        return in;
    }

    // The handlers that ran in this event, by what the controls reported, applied to the
    // model. Returns what is wrong with the event's own effects.
    std::string Update(const UserEvent& event, const Inputs& before,
                       const std::map<QWidget*, QString>& textsBefore) {
        const auto antennaRan = [this] {
            Now.GainIsDefault = false;
            Now.StylesAtDefault = false;
            Now.Rewritten({"Text3"});
            Now.RewrittenArray("Text9");
            Now.RewrittenArray("Text6");
        };
        const auto sliderRan = [&](int s) {
            Now.RewrittenArray("Text6");
            switch (s) {
                case Distance:
                    Now.Rewritten({"Text2"});
                    Now.RewrittenArray("Text1");
                    break;
                case Antenna:
                    antennaRan();
                    break;
                case Power:
                    Now.PowerIsDefault = false;
                    Now.Rewritten({"Text4"});
                    break;
                case RxNoise:
                    Now.NoiseIsDefault = false;
                    Now.Rewritten({"Text5"});
                    break;
                case RxLoss:
                    Now.RxLossIsDefault = false;
                    Now.Rewritten({"Text8"});
                    break;
                case TxLoss:
                    Now.TxLossIsDefault = false;
                    Now.Rewritten({"Text7"});
                    break;
                default:
                    break;
            }
        };
        for (const drive::SliderStep& step : event.Steps) {
            if (const std::string wrong = CheckStep(step); !wrong.empty()) {
                return WidgetName(event.Target) + " " + wrong;
            }
        }
        const bool toFocusSlider2 = Seen.DefaultsClicked || Seen.YagiToggled || Seen.ModeToggled;

        if (Seen.DefaultsClicked) {
            ++Defaults;
            // The defaults first, then each check box that was on is cleared (running its
            // handler, and so the antenna handler), then each slider that is not in place
            // moves there (running its handler), then every echo level.
            Now.Bandwidth = kDefaultBandwidth;
            Now.ComboText = kDefaultBandwidthItem;
            Now.PowerIsDefault = Now.NoiseIsDefault = Now.RxLossIsDefault = Now.TxLossIsDefault =
                true;
            Now.GainIsDefault = true;
            Now.Rewritten({"Combo1", "Text4", "Text5", "Text7", "Text8"});
            if (before.Yagi || before.Dish) {
                antennaRan();
            }
            Now.StylesAtDefault = true;
            Now.RewrittenArray("Text9");
            const std::array<int, kSliders> defaults = {
                PositionOf(kDistanceScale, kDefaultDistance),
                PositionOf(kGainScale, kDefaultGain),
                PositionOf(kPowerScale, kDefaultPower),
                PositionOf(kNoiseTempScale, kDefaultNoiseTemp),
                PositionOf(kRxLossScale, kDefaultLineLoss),
                PositionOf(kTxLossScale, kDefaultLineLoss)};
            for (int s = 0; s < kSliders; ++s) {
                const auto slot = static_cast<std::size_t>(s);
                if (Sliders[slot]->value() != defaults[slot]) {
                    return std::string(kSliderNames[slot]) + " is at " +
                           std::to_string(Sliders[slot]->value()) + " after the defaults, not " +
                           std::to_string(defaults[slot]);
                }
                if (Seen.Moved[slot]) {
                    sliderRan(s);
                }
            }
            Now.RewrittenArray("Text6");
            if (Check1->isChecked() || Check2->isChecked()) {
                return "a check box is still on after the defaults";
            }
        } else {
            for (int s = 0; s < kSliders; ++s) {
                if (Seen.Moved[static_cast<std::size_t>(s)]) {
                    sliderRan(s);
                }
            }
            if (Seen.YagiToggled || Seen.ModeToggled) {
                antennaRan();
            }
        }

        const bool picked = (event.Kind == EventKind::ListPick && event.Chosen) ||
                            (event.Kind == EventKind::ArrowPick && Seen.IndexChanged);
        if (picked) {
            ++Picks;
            const std::string item = Combo->itemText(Combo->currentIndex()).toStdString();
            Now.Bandwidth = NumberOf(item);
            Now.ComboText = item;
            Now.Rewritten({"Combo1"});
            Now.RewrittenArray("Text6");
        }

        const bool typing = event.Kind == EventKind::Typing || event.Kind == EventKind::Paste ||
                            event.Kind == EventKind::Enter || event.Kind == EventKind::TabKey;
        if (typing) {
            // Typing changes texts and at most which item the list marks: it runs no handler.
            for (int s = 0; s < kSliders; ++s) {
                if (Seen.Moved[static_cast<std::size_t>(s)]) {
                    return std::string("typing moved ") + kSliderNames[static_cast<std::size_t>(s)];
                }
            }
            if (Seen.YagiToggled || Seen.ModeToggled || Seen.DefaultsClicked) {
                return "typing clicked a check box or the default settings";
            }
            for (QWidget* box : Typable) {
                if (BoxText(box) != textsBefore.at(box)) {
                    Now.Typed.insert(box->objectName().toStdString());
                }
            }
        }

        if (toFocusSlider2 && QApplication::focusWidget() != Sliders[Antenna]) {
            const QWidget* focus = QApplication::focusWidget();
            return "the focus is on " +
                   (focus != nullptr ? focus->objectName().toStdString() : std::string("nothing")) +
                   ", not on HScroll2";
        }
        return {};
    }

    // Where a write, key or click left a slider against where the sliders' design puts it:
    // what differs, or "".
    std::string CheckStep(const drive::SliderStep& step) {
        const auto clamped = [](long position) {
            return static_cast<int>(std::clamp<long>(position, 0, kSliderMax));
        };
        std::vector<int> allowed;
        long unclamped = 0;
        if (step.Written) {
            unclamped = *step.Written;
            allowed = {clamped(unclamped)};
            ++Steps.Writes;
        } else if (step.Size > 0) {
            if (step.Size != drive::kSmallStep && step.Size != drive::kLargeStep) {
                return step.What + ": a step of " + std::to_string(step.Size) + " positions";
            }
            // A key that points neither way may step either way.
            const std::array<int, 2> directions = {step.Direction == 0 ? 1 : step.Direction,
                                                   step.Direction == 0 ? -1 : step.Direction};
            for (const int direction : directions) {
                const long target = step.From + long{direction} * step.Size;
                if (std::find(allowed.begin(), allowed.end(), clamped(target)) == allowed.end()) {
                    allowed.push_back(clamped(target));
                }
                if (clamped(target) == step.To) {
                    unclamped = target;
                }
            }
            ++(step.Size == drive::kSmallStep ? Steps.Small : Steps.Large);
        } else if (step.To >= 0 && step.To <= kSliderMax) {
            return {};
        }
        if (std::find(allowed.begin(), allowed.end(), step.To) == allowed.end()) {
            std::string want;
            for (const int position : allowed) {
                want += (want.empty() ? "" : " or ") + std::to_string(position);
            }
            return step.What + " from " + std::to_string(step.From) + " gave " +
                   std::to_string(step.To) + ", not " +
                   (want.empty() ? "a position from 0 to 32767" : want);
        }
        if (unclamped < 0) {
            ++Steps.ClampedAtZero;
        } else if (unclamped > kSliderMax) {
            ++Steps.ClampedAtMax;
        }
        return {};
    }

    // Everything the window must show now; what differs, or "".
    std::string Check() const {
        const Inputs in = ReadInputs();
        const Expected want = Compute(in, Now);
        std::ostringstream wrong;

        for (const auto& [name, text] : want.Texts) {
            if (Now.Typed.contains(name)) {
                continue;
            }
            const std::string shown = ControlText(Controls.at(name));
            if (shown != text) {
                wrong << name << " shows " << Quoted(shown) << ", not " << Quoted(text) << "; ";
            }
        }

        // Placeholders and numbers that are not numbers, in every control's text.
        static const QRegularExpression kInvalidNumber(
            QStringLiteral("(^|[^a-z])-?(nan|inf)([^a-z]|$)"),
            QRegularExpression::CaseInsensitiveOption);
        for (const auto& [name, widget] : Controls) {
            if (Now.Typed.contains(name)) {
                continue;
            }
            const std::string text = ControlText(widget);
            const std::string control = name.substr(0, name.find('('));
            if (text.find(control) != std::string::npos ||
                (control == "Label7" && text.find("Verdict") != std::string::npos) ||
                kInvalidNumber.match(QString::fromStdString(text)).hasMatch()) {
                wrong << name << " shows " << Quoted(text) << "; ";
            }
        }

        std::vector<std::string> items;
        for (int i = 0; i < Combo->count(); ++i) {
            items.push_back(Combo->itemText(i).toStdString());
        }
        if (!std::equal(items.begin(), items.end(), kBandwidthItems.begin(),
                        kBandwidthItems.end())) {
            wrong << "the bandwidth list holds";
            for (const std::string& item : items) {
                wrong << " \"" << item << "\"";
            }
            wrong << "; ";
        }

        wrong << CheckStyles(in, want);
        return wrong.str();
    }

    std::string CheckStyles(const Inputs& in, const Expected& want) const {
        std::ostringstream wrong;
        const bool warning = want.Label8Warning;
        if (const std::string differs = WarningStyleDiffers(Get<QLabel>("Label8"), warning);
            !differs.empty()) {
            wrong << "Label8 is not in the " << (warning ? "warning" : "normal")
                  << " style: " << differs;
        }
        for (int b = 0; b < kBandCount; ++b) {
            const QWidget* box = Controls.at(MemberName("Text9", b));
            const bool inverse = want.Text9Inverse[static_cast<std::size_t>(b)];
            if (const std::string differs = BoxColoursDiffer(box, inverse); !differs.empty()) {
                wrong << "Text9(" << b << ") is not "
                      << (inverse ? "white on black" : "black on white") << ": " << differs;
            }
        }
        for (const char* name : {"Check1", "Label9", "Label11"}) {
            if (Controls.at(name)->isEnabled() == in.Dish) {
                wrong << name
                      << (in.Dish ? " is enabled in dish mode; " : " is disabled in gain mode; ");
            }
        }
        if (in.Dish && in.Yagi) {
            wrong << "Check1 is checked in dish mode; ";
        }
        return wrong.str();
    }

    std::uint64_t Seed;
    RunningCalculator Main;
    drive::UserEvents User;
    std::map<std::string, QWidget*> Controls;
    std::array<QScrollBar*, kSliders> Sliders{};
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QComboBox* Combo = nullptr;
    std::vector<QWidget*> Typable;
    Model Now;
    Observed Seen;
    std::deque<std::string> Recent;
    std::array<long, kEventKinds> Counts{};
    long Picks = 0;
    long Defaults = 0;
    std::size_t Rewrites = 0;
    struct {
        long Writes = 0;
        long Small = 0;
        long Large = 0;
        long ClampedAtZero = 0;
        long ClampedAtMax = 0;
    } Steps;
};

using RandomEvents = UiTest;

// The run's locale: the one LC_ALL names, for the C library as for Qt (which took it from the
// environment at start-up), as the program meets it; tests/qt_main.cpp pins the C locale,
// which this undoes. A locale that the C library cannot load fails the run: the test command
// provides the locales that the tests name. Returns the locale's name, or "" on failure.
std::string EnterLocale() {
    const char* named = std::getenv("LC_ALL");
    if (named == nullptr || *named == '\0') {
        return "C";
    }
    if (std::setlocale(LC_ALL, "") == nullptr) {
        const char* path = std::getenv("LOCPATH");
        ADD_FAILURE() << "the C library cannot load the locale " << named << " (LOCPATH "
                      << (path != nullptr ? path : "not set")
                      << "); tests/make_locales.sh makes it";
        return {};
    }
    const QString language = QString::fromUtf8(named).section(QLatin1Char('.'), 0, 0);
    if (language != QLatin1String("C") && QLocale::system().name() != language) {
        ADD_FAILURE() << "Qt's locale is " << QLocale::system().name().toStdString() << ", not "
                      << language.toStdString();
        return {};
    }
    return std::string(named) + " (decimal point \"" + std::localeconv()->decimal_point + "\")";
}

TEST_F(RandomEvents, EveryReadoutFollowsTheBudgetAfterEveryEvent) {
    PreviousHandler = qInstallMessageHandler(QuietHandler);
    alarm(0);  // the watchdog below allows the run what its length needs instead
    const std::uint64_t seed = drive::EnvNumber("CORVATEL_SEED", 1);
    const auto events = static_cast<long>(drive::EnvNumber("CORVATEL_EVENTS", 1000));
    const std::string locale = EnterLocale();
    if (locale.empty()) {
        return;
    }
    const std::chrono::seconds limit = WatchdogLimit(events);
    std::cout << "seed " << seed << ": " << events << " events in the locale " << locale
              << ", watchdog "
              << (limit.count() > 0 ? std::to_string(limit.count()) + " s" : std::string("off"))
              << std::endl;
    RunWatchdog watchdog(seed, events, limit);
    RandomUse use(seed);
    use.Run(events, watchdog);
}

}  // namespace
}  // namespace corvatel
