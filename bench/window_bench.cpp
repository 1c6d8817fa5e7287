// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the logic, of every slider's handler and of the repaint, each beside its floor in
// the same run:
//
//   engine/recompute          one full recompute in the engine: the moon path, then the echo
//                             level and the verdict of all seven bands. The floor of all logic,
//                             reported as an absolute time.
//   slider/HScrollN           a slider moved by code on the offscreen window, alternating two
//                             positions: the panel's handler end to end, through the binding
//                             (handler_us), beside the same widget calls with the same
//                             arguments that the handler makes at those positions, made
//                             directly with no logic (bare_us); ratio = handler / bare.
//   repaint/distance_change   the whole window rendered into an image right after a distance
//                             change (changed_ms; the change itself is not timed), beside the
//                             same render with nothing changed (unchanged_ms).
//
// The two sides of each ratio take turns inside every iteration and are timed in CPU time of
// the calling thread, so that other work on the machine weighs on both alike. The summary at
// the end gives the medians over the repetitions beside the goals; the exit status is 1 when a
// goal is missed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/budget.h"
#include "engine/echo.h"
#include "engine/moon_path.h"
#include "panel/defaults.h"
#include "panel/panel.h"
#include "qt/qt_window.h"

namespace {

using corvatel::Alignment;
using corvatel::Colour;
using corvatel::ControlKey;
using corvatel::Controls;
using corvatel::Ctl;
using corvatel::Panel;
using corvatel::QtWindow;
using corvatel::SliderScale;
using corvatel::TwipSize;

constexpr double kHandlerGoal = 1.25;
constexpr double kRepaintGoal = 1.5;

// How far the second position of each slider lies from its default one: enough to change
// the slider's own readout and every level it feeds.
constexpr int kPositionStep = 2000;

struct SliderCase {
    Ctl Name;
    const char* Quantity;
};

constexpr std::array<SliderCase, 6> kSliders = {{
    {Ctl::HScroll1, "Earth-Moon distance"},
    {Ctl::HScroll2, "antenna gain"},
    {Ctl::HScroll3, "transmitter power"},
    {Ctl::HScroll4, "receiver noise"},
    {Ctl::HScroll5, "receiving feed-line loss"},
    {Ctl::HScroll6, "transmitting feed-line loss"},
}};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "corvatel_bench: %s\n", message.c_str());
    std::exit(2);
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// ---- The floor of all logic ---------------------------------------------------------------

// The default station, as the panel sets it up.
corvatel::BudgetState DefaultBudget() {
    corvatel::BudgetState budget;
    corvatel::InitBandPlan(budget);
    budget.Bandwidth = corvatel::kDefaultBandwidth;
    budget.TxPower = corvatel::kDefaultPower;
    budget.Gain[0] = corvatel::kDefaultGainRatio;
    corvatel::SetRxNoiseTemp(budget, corvatel::kDefaultNoiseTemp);
    budget.TxLineLoss = budget.RxLineLoss = std::pow(10.0, corvatel::kDefaultLineLossExponent);
    return budget;
}

void EngineRecompute(benchmark::State& state) {
    corvatel::BudgetState budget = DefaultBudget();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        budget.MoonDistance = flip ? 356500 : 406700;  // perigee and apogee, km
        benchmark::DoNotOptimize(corvatel::ComputeMoonPath(budget));
        for (int b = 1; b <= corvatel::kBandCount; ++b) {
            // Not const: Google Benchmark deprecates DoNotOptimize on a const lvalue (1.8 on).
            double echoDb = corvatel::EchoLevelDb(budget, b, corvatel::AntennaMode::Gain);
            const std::string_view verdict =
                corvatel::BandVerdict(budget, b, corvatel::AntennaMode::Gain, echoDb);
            benchmark::DoNotOptimize(echoDb);
            benchmark::DoNotOptimize(verdict.data());
        }
        benchmark::ClobberMemory();
    }
}

// ---- What a handler writes ----------------------------------------------------------------

// One widget call of the binding, with its argument as the binding passed it.
struct WidgetCall {
    enum class Op { LabelText, BoxText, LineText, Font, Palette, LabelAlignment };
    Op Kind;
    ControlKey Key;
    QString Text;
    QFont Font;
    QPalette Palette;
    Qt::Alignment Align;
};

// Control operations passed on to a real window, each one noted with the widget call the
// binding made for it, read back from the widget right after the call.
class RecordingControls final : public Controls {
  public:
    explicit RecordingControls(std::unique_ptr<QtWindow> window) : Inner(std::move(window)) {}

    QtWindow& Window() const { return *Inner; }
    // Notes the calls into `log` from now on; nullptr stops noting.
    void RecordInto(std::vector<WidgetCall>* log) { Log = log; }

    void SetText(ControlKey control, std::string_view text) override {
        Inner->SetText(control, text);
        QWidget* widget = Inner->Widget(control);
        WidgetCall call{WidgetCall::Op::LabelText, control, FromUtf8(text), {}, {}, {}};
        if (qobject_cast<QLabel*>(widget) != nullptr) {
            call.Kind = WidgetCall::Op::LabelText;
        } else if (qobject_cast<QTextEdit*>(widget) != nullptr) {
            call.Kind = WidgetCall::Op::BoxText;
        } else if (qobject_cast<QLineEdit*>(widget) != nullptr) {
            call.Kind = WidgetCall::Op::LineText;
        } else {
            Unexpected("a text written to " + widget->objectName().toStdString());
        }
        Note(call);
    }
    void SetBold(ControlKey control, bool bold) override {
        Inner->SetBold(control, bold);
        Note({WidgetCall::Op::Font, control, {}, Inner->Widget(control)->font(), {}, {}});
    }
    void SetBackColour(ControlKey control, Colour colour) override {
        Inner->SetBackColour(control, colour);
        NotePalette(control);
    }
    void SetTextColour(ControlKey control, Colour colour) override {
        Inner->SetTextColour(control, colour);
        NotePalette(control);
    }
    void SetAlignment(ControlKey control, Alignment alignment) override {
        Inner->SetAlignment(control, alignment);
        auto* label = qobject_cast<QLabel*>(Inner->Widget(control));
        if (label == nullptr) {
            Unexpected("an alignment of a control that is no label");
        }
        Note({WidgetCall::Op::LabelAlignment, control, {}, {}, {}, label->alignment()});
    }

    std::string Text(ControlKey control) const override { return Inner->Text(control); }
    int Value(ControlKey control) const override { return Inner->Value(control); }
    void SetValue(ControlKey control, int value) override {
        Unexpected("a slider or check-box write");
        Inner->SetValue(control, value);
    }
    void SetEnabled(ControlKey control, bool enabled) override {
        Unexpected("an enabled state");
        Inner->SetEnabled(control, enabled);
    }
    void SetFocus(ControlKey control) override {
        Unexpected("a focus change");
        Inner->SetFocus(control);
    }
    void AddItem(ControlKey control, std::string_view item) override {
        Unexpected("a list item");
        Inner->AddItem(control, item);
    }
    // What a slider's positions mean: set at start-up and by the mode switch, never by a
    // slider's own handler, and no widget write to compare.
    void SetScale(ControlKey slider, const SliderScale& scale) override {
        Inner->SetScale(slider, scale);
    }
    TwipSize WindowSize() const override { return Inner->WindowSize(); }
    TwipSize ScreenSize() const override { return Inner->ScreenSize(); }
    void MoveWindow(int left, int top) override {
        Unexpected("a window move");
        Inner->MoveWindow(left, top);
    }
    void Close() override {
        Unexpected("a close");
        Inner->Close();
    }
    void Show() override { Inner->Show(); }
    void Bind(Ctl control, Handler handler) override { Inner->Bind(control, std::move(handler)); }

  private:
    void Note(const WidgetCall& call) {
        if (Log != nullptr) {
            Log->push_back(call);
        }
    }
    void NotePalette(ControlKey control) {
        Note({WidgetCall::Op::Palette, control, {}, {}, Inner->Widget(control)->palette(), {}});
    }
    // The bare writes replay texts, fonts, palettes and alignments; a slider's handler that
    // did anything else would need more here.
    void Unexpected(const std::string& what) const {
        if (Log != nullptr) {
            Fail("a slider's handler made " + what + ", which the bare writes do not replay");
        }
    }

    std::unique_ptr<QtWindow> Inner;
    std::vector<WidgetCall>* Log = nullptr;
};

// A widget call bound to a widget of the measured window.
struct BareCall {
    WidgetCall::Op Kind;
    QWidget* Widget;
    QString Text;
    QFont Font;
    QPalette Palette;
    Qt::Alignment Align;
};

// The same widget calls as the binding's (see QtWindow::SetText, SetBold, ApplyColours and
// SetAlignment), with nothing computed.
void Replay(const std::vector<BareCall>& calls) {
    for (const BareCall& call : calls) {
        switch (call.Kind) {
            case WidgetCall::Op::LabelText:
                static_cast<QLabel*>(call.Widget)->setText(call.Text);
                break;
            case WidgetCall::Op::BoxText:
                static_cast<QTextEdit*>(call.Widget)->setPlainText(call.Text);
                break;
            case WidgetCall::Op::LineText: {
                auto* line = static_cast<QLineEdit*>(call.Widget);
                line->setText(call.Text);
                line->setCursorPosition(0);
                break;
            }
            case WidgetCall::Op::Font:
                call.Widget->setFont(call.Font);
                break;
            case WidgetCall::Op::Palette:
                call.Widget->setPalette(call.Palette);
                break;
            case WidgetCall::Op::LabelAlignment:
                static_cast<QLabel*>(call.Widget)->setAlignment(call.Align);
                break;
        }
    }
}

QString ShownText(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (auto* box = qobject_cast<const QTextEdit*>(widget)) {
        return box->toPlainText();
    }
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return line->text();
    }
    return {};
}

// Reads the window after a slider's move: every text the handler wrote is what its widget
// shows (the last write to a widget is the one it shows).
void CheckShown(const QtWindow& window, const std::vector<WidgetCall>& calls) {
    std::map<const QWidget*, QString> last;
    for (const WidgetCall& call : calls) {
        if (call.Kind == WidgetCall::Op::LabelText || call.Kind == WidgetCall::Op::BoxText ||
            call.Kind == WidgetCall::Op::LineText) {
            last[window.Widget(call.Key)] = call.Text;
        }
    }
    for (const auto& [widget, text] : last) {
        if (ShownText(widget) != text) {
            Fail(widget->objectName().toStdString() + " shows \"" +
                 ShownText(widget).toStdString() + "\", not the \"" + text.toStdString() +
                 "\" written to it");
        }
    }
}

struct SliderWrites {
    int First;   // the default position
    int Second;  // kPositionStep away
    std::vector<WidgetCall> AtFirst;
    std::vector<WidgetCall> AtSecond;
    int Changed = 0;  // calls whose argument differs between the two positions
};

QScrollBar* SliderOf(const QtWindow& window, Ctl name) {
    auto* slider = qobject_cast<QScrollBar*>(window.Widget({name}));
    if (slider == nullptr) {
        Fail(std::string(corvatel::NameOf(name)) + " is not a scroll bar");
    }
    return slider;
}

bool SameArgument(const WidgetCall& a, const WidgetCall& b) {
    return a.Kind == b.Kind && a.Key == b.Key && a.Text == b.Text && a.Font == b.Font &&
           a.Palette == b.Palette && a.Align == b.Align;
}

// Moves each slider of a window of its own to its second position and back, noting every
// widget call its handler makes.
std::map<Ctl, SliderWrites> CaptureWrites() {
    auto recording = std::make_unique<RecordingControls>(std::make_unique<QtWindow>());
    RecordingControls* recorder = recording.get();
    Panel panel(std::move(recording));
    panel.Run();
    QCoreApplication::processEvents();

    std::map<Ctl, SliderWrites> writes;
    for (const SliderCase& slider : kSliders) {
        QScrollBar* bar = SliderOf(recorder->Window(), slider.Name);
        SliderWrites& w = writes[slider.Name];
        w.First = bar->value();
        w.Second = w.First + kPositionStep <= bar->maximum() ? w.First + kPositionStep
                                                             : w.First - kPositionStep;
        recorder->RecordInto(&w.AtSecond);
        bar->setValue(w.Second);
        CheckShown(recorder->Window(), w.AtSecond);
        recorder->RecordInto(&w.AtFirst);
        bar->setValue(w.First);
        CheckShown(recorder->Window(), w.AtFirst);
        recorder->RecordInto(nullptr);

        if (w.AtFirst.empty() || w.AtFirst.size() != w.AtSecond.size()) {
            Fail(std::string(corvatel::NameOf(slider.Name)) +
                 ": its handler makes different calls at its two positions");
        }
        for (std::size_t i = 0; i < w.AtFirst.size(); ++i) {
            if (w.AtFirst[i].Key != w.AtSecond[i].Key || w.AtFirst[i].Kind != w.AtSecond[i].Kind) {
                Fail(std::string(corvatel::NameOf(slider.Name)) +
                     ": its handler makes different calls at its two positions");
            }
            w.Changed += SameArgument(w.AtFirst[i], w.AtSecond[i]) ? 0 : 1;
        }
        if (w.Changed == 0) {
            Fail(std::string(corvatel::NameOf(slider.Name)) +
                 ": nothing changes between its two positions");
        }
    }
    return writes;
}

std::vector<BareCall> BindTo(const QtWindow& window, const std::vector<WidgetCall>& calls) {
    std::vector<BareCall> bare;
    for (const WidgetCall& call : calls) {
        bare.push_back(
            {call.Kind, window.Widget(call.Key), call.Text, call.Font, call.Palette, call.Align});
    }
    return bare;
}

// ---- The measured window ------------------------------------------------------------------

struct Fixture {
    QtWindow* Window = nullptr;
    std::unique_ptr<Panel> Owner;
    std::map<Ctl, SliderWrites> Writes;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void SetUpFixture() {
    Fixture& f = TheFixture();
    // The writes are noted on a window of their own, gone before the measured one is built.
    f.Writes = CaptureWrites();
    auto window = std::make_unique<QtWindow>();
    f.Window = window.get();
    f.Owner = std::make_unique<Panel>(std::move(window));
    f.Owner->Run();
    QCoreApplication::processEvents();
    for (const SliderCase& slider : kSliders) {
        if (SliderOf(*f.Window, slider.Name)->value() != f.Writes[slider.Name].First) {
            Fail("the measured window does not start where the recorded one did");
        }
    }
    // A distance change shows in the rendered picture, or the repaint would measure nothing.
    QWidget* form = f.Window->Form();
    QScrollBar* distance = SliderOf(*f.Window, Ctl::HScroll1);
    QImage before(form->size(), QImage::Format_ARGB32_Premultiplied);
    QImage after(form->size(), QImage::Format_ARGB32_Premultiplied);
    form->render(&before);
    distance->setValue(f.Writes[Ctl::HScroll1].Second);
    form->render(&after);
    distance->setValue(f.Writes[Ctl::HScroll1].First);
    if (before == after) {
        Fail("a distance change does not change the rendered window");
    }
}

// CPU time of the calling thread, in seconds.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A handler and its bare writes take turns inside each iteration, so that whatever else the
// machine does weighs on both alike. Each call changes what the one before it wrote: the
// handler moves to the second position, the bare writes put back the first position's texts
// and then the second's, and the handler moves back to the first.
void HandlerBesideBareWrites(benchmark::State& state, Ctl name) {
    const SliderWrites& w = TheFixture().Writes[name];
    QScrollBar* bar = SliderOf(*TheFixture().Window, name);
    const std::vector<BareCall> atFirst = BindTo(*TheFixture().Window, w.AtFirst);
    const std::vector<BareCall> atSecond = BindTo(*TheFixture().Window, w.AtSecond);
    double handler = 0;
    double bare = 0;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        bar->setValue(w.Second);
        const double t1 = ThreadSeconds();
        Replay(atFirst);
        Replay(atSecond);
        const double t2 = ThreadSeconds();
        bar->setValue(w.First);
        const double t3 = ThreadSeconds();
        handler += (t1 - t0) + (t3 - t2);
        bare += t2 - t1;
    }
    const double calls = 2 * static_cast<double>(state.iterations());
    state.counters["handler_us"] = handler / calls * 1e6;
    state.counters["bare_us"] = bare / calls * 1e6;
    state.counters["ratio"] = handler / bare;
    state.counters["writes"] = static_cast<double>(w.AtFirst.size());
    state.counters["changed"] = w.Changed;
}

// The whole window rendered right after a distance change (the change itself not timed),
// then once more with nothing changed.
void RepaintAfterDistanceChange(benchmark::State& state) {
    QWidget* form = TheFixture().Window->Form();
    const SliderWrites& w = TheFixture().Writes[Ctl::HScroll1];
    QScrollBar* bar = SliderOf(*TheFixture().Window, Ctl::HScroll1);
    QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
    double changed = 0;
    double unchanged = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        bar->setValue(flip ? w.Second : w.First);
        const double t0 = ThreadSeconds();
        form->render(&image);
        const double t1 = ThreadSeconds();
        form->render(&image);
        const double t2 = ThreadSeconds();
        changed += t1 - t0;
        unchanged += t2 - t1;
    }
    bar->setValue(w.First);
    const double renders = static_cast<double>(state.iterations());
    state.counters["changed_ms"] = changed / renders * 1e3;
    state.counters["unchanged_ms"] = unchanged / renders * 1e3;
    state.counters["ratio"] = changed / unchanged;
}

// ---- Reporting ----------------------------------------------------------------------------

std::string SliderBenchName(Ctl name) {
    return std::string("slider/") + corvatel::NameOf(name);
}

// The console report, keeping the medians over the repetitions for the summary.
class SummaryReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            // An aggregate is made from the repetitions that completed only (none of these
            // benchmarks skips with an error), so its name alone tells the median.
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
                continue;
            }
            Median& median = Medians[run.run_name.function_name];
            median.Seconds =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters) {
                median.Counters[counter] = value.value;
            }
        }
    }

    // Prints each figure and ratio; false when a goal is missed.
    bool PrintSummary() const {
        bool met = true;
        std::printf("\nCorvatel benchmark summary (medians of the repetitions, CPU time)\n");
        if (const Median* engine = Find("engine/recompute")) {
            std::printf(
                "  engine, one full recompute (moon path, 7 echo levels and verdicts): "
                "%.0f ns\n",
                engine->Seconds * 1e9);
        }
        std::printf(
            "  slider handler end to end / the same widget writes alone "
            "(goal <= %.2f)\n",
            kHandlerGoal);
        for (const SliderCase& slider : kSliders) {
            const Median* pair = Find(SliderBenchName(slider.Name));
            if (pair == nullptr) {
                continue;
            }
            const double ratio = pair->Counter("ratio");
            met = met && ratio <= kHandlerGoal;
            std::printf("    %-9s %-28s %8.2f us / %8.2f us = %.3f  %s\n",
                        corvatel::NameOf(slider.Name), slider.Quantity, pair->Counter("handler_us"),
                        pair->Counter("bare_us"), ratio, ratio <= kHandlerGoal ? "met" : "MISSED");
        }
        if (const Median* repaint = Find("repaint/distance_change")) {
            const double ratio = repaint->Counter("ratio");
            met = met && ratio <= kRepaintGoal;
            std::printf(
                "  full repaint after a distance change / with nothing changed "
                "(goal <= %.2f)\n"
                "    %8.3f ms / %8.3f ms = %.3f  %s\n",
                kRepaintGoal, repaint->Counter("changed_ms"), repaint->Counter("unchanged_ms"),
                ratio, ratio <= kRepaintGoal ? "met" : "MISSED");
        }
        std::printf("  %s\n", met ? "every goal measured was met" : "a goal was MISSED");
        return met;
    }

  private:
    struct Median {
        double Seconds = 0;
        std::map<std::string, double> Counters;

        double Counter(const std::string& name) const {
            const auto found = Counters.find(name);
            return found == Counters.end() ? 0 : found->second;
        }
    };

    const Median* Find(const std::string& name) const {
        const auto found = Medians.find(name);
        return found == Medians.end() ? nullptr : &found->second;
    }

    std::map<std::string, Median> Medians;
};

void RegisterAll() {
    benchmark::RegisterBenchmark("engine/recompute", EngineRecompute)->Unit(benchmark::kNanosecond);
    for (const SliderCase& slider : kSliders) {
        const Ctl name = slider.Name;
        benchmark::RegisterBenchmark(SliderBenchName(name).c_str(), [name](benchmark::State& s) {
            HandlerBesideBareWrites(s, name);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("repaint/distance_change", RepaintAfterDistanceChange)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Fifteen repetitions, in a shuffled order, each reported by its median, mean and spread;
    // flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc + 1);  // with argv's closing null
    std::array<std::string, 3> defaults = {"--benchmark_repetitions=15",
                                           "--benchmark_enable_random_interleaving=true",
                                           "--benchmark_display_aggregates_only=true"};
    args.insert(args.begin() + 1, {defaults[0].data(), defaults[1].data(), defaults[2].data()});
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());

    QApplication app(count, args.data());
    corvatel::InstallClassicLook(app);
    SetUpFixture();
    RegisterAll();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bool met = reporter.PrintSummary();
    TheFixture().Owner.reset();
    return met ? 0 : 1;
}
