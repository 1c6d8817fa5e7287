// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory of Corvatel beside the bare window's.
//
// Spawns the two start-up processes alternately, on Qt's offscreen platform: start_panel
// (the window, the load sequence, the first frame, exit) and start_bare (the same widgets from
// the same table with no logic, the first frame, exit). For each run it takes the wall time
// from the spawn to the end of the wait and the peak resident set the kernel reports for the
// child; it prints the medians and their ratios beside the goals, and exits with status 1
// when a goal is missed.
//
// Usage: startup_bench [--runs N] [START_PANEL START_BARE]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kTimeGoal = 1.15;
constexpr double kMemoryGoal = 1.10;
constexpr int kDefaultRuns = 21;
constexpr int kWarmUpRuns = 2;

struct Sample {
    double Seconds;
    double PeakKiB;
};

// One run of `path` to its end; exits the driver if the child fails.
Sample RunOnce(const std::string& path) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The offscreen platform's notes on stderr would drown the report.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", path.c_str());
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::fprintf(stderr, "startup_bench: lost %s\n", path.c_str());
        std::exit(2);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr,
                     "startup_bench: %s ended with status %d; run it with "
                     "QT_QPA_PLATFORM=offscreen to see why\n",
                     path.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::exit(2);
    }
    return {std::chrono::duration<double>(end - start).count(),
            static_cast<double>(usage.ru_maxrss)};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Medians {
    double Seconds;
    double PeakKiB;
};

Medians MediansOf(const std::vector<Sample>& samples) {
    std::vector<double> seconds;
    std::vector<double> peaks;
    for (const Sample& sample : samples) {
        seconds.push_back(sample.Seconds);
        peaks.push_back(sample.PeakKiB);
    }
    return {Median(seconds), Median(peaks)};
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = kDefaultRuns;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        paths = {CORVATEL_START_PANEL, CORVATEL_START_BARE};
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "usage: startup_bench [--runs N] [START_PANEL START_BARE]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The first runs fill the page cache and the font cache for both.
    for (int i = 0; i < kWarmUpRuns; ++i) {
        RunOnce(paths[0]);
        RunOnce(paths[1]);
    }
    // Alternately, each side first in half of the pairs, so that a drift in the machine's
    // load weighs on both alike.
    std::vector<Sample> full;
    std::vector<Sample> bare;
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            full.push_back(RunOnce(paths[0]));
            bare.push_back(RunOnce(paths[1]));
        } else {
            bare.push_back(RunOnce(paths[1]));
            full.push_back(RunOnce(paths[0]));
        }
    }

    const Medians f = MediansOf(full);
    const Medians b = MediansOf(bare);
    const double timeRatio = f.Seconds / b.Seconds;
    const double memoryRatio = f.PeakKiB / b.PeakKiB;
    const bool timeMet = timeRatio <= kTimeGoal;
    const bool memoryMet = memoryRatio <= kMemoryGoal;
    std::printf("Corvatel start-up to the first frame and exit (medians of %d runs each)\n", runs);
    std::printf("  %-44s %8.1f ms   peak RSS %7.1f MiB\n",
                "window, load sequence, first frame:", f.Seconds * 1e3, f.PeakKiB / 1024);
    std::printf("  %-44s %8.1f ms   peak RSS %7.1f MiB\n",
                "bare window (same widgets, no logic):", b.Seconds * 1e3, b.PeakKiB / 1024);
    std::printf("  start-up time  %.3f x the bare window (goal <= %.2f)  %s\n", timeRatio,
                kTimeGoal, timeMet ? "met" : "MISSED");
    std::printf("  peak memory    %.3f x the bare window (goal <= %.2f)  %s\n", memoryRatio,
                kMemoryGoal, memoryMet ? "met" : "MISSED");
    return timeMet && memoryMet ? 0 : 1;
}
