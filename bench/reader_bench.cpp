// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of a slider step with a screen reader attached, beside the same step with nothing
// sent to the bus, in one run. Started by reader_bench.sh on an X server with Orca listening,
// so that Qt's AT-SPI bridge is up and every event it is given goes to a reader:
//
//   reader      the window as the program runs it: the binding's event policy in front of the
//               bridge (qt/accessible_events.h).
//   floor       the same step with every accessibility event dropped before the bridge:
//               nothing reaches the bus.
//   unfiltered  the same step with every event handed to the bridge as Qt makes it, as the
//               window did before it had its policy; for comparison.
//
// Each iteration moves the slider a step of 20 positions and back on each side in turn, the
// order rotating, and times the two moves (the panel's handler runs inside each) in wall time,
// since the bridge's work includes writing to the bus. Between sides the event loop answers
// whatever the reader asked meanwhile, untimed. Prints the medians over the iterations and the
// ratios to the floor; the exit status is 1 when reader / floor is above the goal, 2.0.

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "panel/panel.h"
#include "qt/accessibility.h"
#include "qt/qt_window.h"

namespace {

using corvatel::Ctl;

constexpr int kIterations = 300;
constexpr double kGoal = 2.0;  // reader / floor

void Drop(QAccessibleEvent*) {}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

enum Side { Reader, Floor, Unfiltered, kSides };

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvatel::InstallClassicLook(app);
    corvatel::InstallAccessibleInterfaces();
    auto owned = std::make_unique<corvatel::QtWindow>();
    corvatel::QtWindow* window = owned.get();
    corvatel::Panel panel(std::move(owned));
    panel.Run();
    if (!QTest::qWaitForWindowExposed(window->Form())) {
        std::fprintf(stderr, "reader_bench: the window did not show\n");
        return 3;
    }
    // Qt's bridge comes up when a screen reader is there.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 30000)) {
        std::fprintf(stderr, "reader_bench: no screen reader on the accessibility bus\n");
        return 3;
    }
    QTest::qWait(2000);  // Orca reads the window once; let it finish before timing
    const QAccessible::UpdateHandler policy = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(policy);
    const std::array<QAccessible::UpdateHandler, kSides> handlers = {policy, Drop, nullptr};

    bool missed = false;
    std::printf("%-12s %12s %12s %12s %14s %16s\n", "slider", "reader_us", "floor_us",
                "unfiltered_us", "reader/floor", "unfiltered/floor");
    for (Ctl name : {Ctl::HScroll2, Ctl::HScroll3}) {
        auto* bar = static_cast<QScrollBar*>(window->Widget({name}));
        bar->setFocus(Qt::TabFocusReason);
        QTest::qWait(500);
        const int from = bar->value();
        const int to = from + corvatel::kSliderSmallChange;
        std::array<std::vector<double>, kSides> times;
        for (int i = 0; i < kIterations; ++i) {
            for (int turn = 0; turn < kSides; ++turn) {
                const int side = (i + turn) % kSides;
                QAccessible::installUpdateHandler(handlers[static_cast<std::size_t>(side)]);
                const auto start = std::chrono::steady_clock::now();
                bar->setValue(to);
                bar->setValue(from);
                const auto end = std::chrono::steady_clock::now();
                QAccessible::installUpdateHandler(policy);
                QCoreApplication::processEvents();
                times[static_cast<std::size_t>(side)].push_back(
                    std::chrono::duration<double, std::micro>(end - start).count() / 2);
            }
        }
        const double reader = Median(times[Reader]);
        const double floor = Median(times[Floor]);
        const double unfiltered = Median(times[Unfiltered]);
        std::printf("%-12s %12.1f %12.1f %12.1f %14.2f %16.2f%s\n",
                    name == Ctl::HScroll2 ? "HScroll2" : "HScroll3", reader, floor, unfiltered,
                    reader / floor, unfiltered / floor, reader / floor > kGoal ? "  MISSED" : "");
        missed = missed || reader / floor > kGoal;
    }
    std::printf("goal: reader / floor <= %.1f; medians of %d iterations, one step each way\n",
                kGoal, kIterations);
    return missed ? 1 : 0;
}
