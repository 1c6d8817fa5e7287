// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory of the built corvatel beside the bare window's.
//
// Spawns the two programs in turns, each with first_frame_probe preloaded: corvatel as it is
// built (main() and its display check, the window, the load sequence) and start_bare (the same
// widgets from the same table with no logic). Each run is timed from the spawn until the probe
// reports the first frame on the display, and the kernel's peak resident set of the child is
// read when it ends there. Each pair's ratio is one side over the other in the same pair; the
// report gives the median ratio over the pairs and their spread, the medians of each side, and
// exits with status 1 when a goal is missed. The display, the session bus and the
// accessibility bus are the caller's (startup_bench.sh makes private ones).
//
// Usage: startup_bench [--pairs N] [CORVATEL START_BARE PROBE]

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

constexpr double kTimeGoal = 1.05;
constexpr double kMemoryGoal = 1.03;
constexpr int kDefaultPairs = 41;
constexpr int kWarmUpPairs = 2;

struct Sample {
    double Seconds;
    double PeakKiB;
};

// One run of `path` to its first frame; exits the driver if the child fails.
Sample RunOnce(const std::string& path, const std::string& probe) {
    int frame[2];
    if (pipe(frame) != 0) {
        std::perror("startup_bench: pipe");
        std::exit(2);
    }
    fcntl(frame[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> variables{"LD_PRELOAD=" + probe,
                                       "CORVATEL_FIRST_FRAME_FD=" + std::to_string(frame[1])};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("CORVATEL_FIRST_FRAME_FD=")) {
            variables.push_back(text);
        }
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(frame[1]);
    if (error != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", path.c_str());
        std::exit(2);
    }
    char done = 0;
    const bool painted = read(frame[0], &done, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(frame[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::fprintf(stderr, "startup_bench: lost %s\n", path.c_str());
        std::exit(2);
    }
    if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr,
                     "startup_bench: %s ended with status %d before its first frame; run it "
                     "alone to see why\n",
                     path.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::exit(2);
    }
    return {std::chrono::duration<double>(end - start).count(),
            static_cast<double>(usage.ru_maxrss)};
}

// The value below which a share Q of VALUES lies, between neighbours.
double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

}  // namespace

int main(int argc, char* argv[]) {
    int pairs = kDefaultPairs;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pairs" && i + 1 < argc) {
            pairs = std::max(1, std::atoi(argv[++i]));
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        paths = {CORVATEL_PROGRAM, CORVATEL_START_BARE, CORVATEL_FIRST_FRAME_PROBE};
    }
    if (paths.size() != 3) {
        std::fprintf(stderr, "usage: startup_bench [--pairs N] [CORVATEL START_BARE PROBE]\n");
        return 2;
    }
    const std::string& probe = paths[2];

    // The first pairs fill the page cache and the font cache for both.
    for (int i = 0; i < kWarmUpPairs; ++i) {
        RunOnce(paths[0], probe);
        RunOnce(paths[1], probe);
    }
    // In turns, each side first in half of the pairs, so that a drift in the machine's load
    // weighs on both alike.
    std::vector<double> fullTimes, bareTimes, fullPeaks, barePeaks, timeRatios, peakRatios;
    for (int i = 0; i < pairs; ++i) {
        Sample full{}, bare{};
        if (i % 2 == 0) {
            full = RunOnce(paths[0], probe);
            bare = RunOnce(paths[1], probe);
        } else {
            bare = RunOnce(paths[1], probe);
            full = RunOnce(paths[0], probe);
        }
        fullTimes.push_back(full.Seconds);
        bareTimes.push_back(bare.Seconds);
        fullPeaks.push_back(full.PeakKiB);
        barePeaks.push_back(bare.PeakKiB);
        timeRatios.push_back(full.Seconds / bare.Seconds);
        peakRatios.push_back(full.PeakKiB / bare.PeakKiB);
    }

    const double timeRatio = Quantile(timeRatios, 0.5);
    const double memoryRatio = Quantile(peakRatios, 0.5);
    const bool timeMet = timeRatio <= kTimeGoal;
    const bool memoryMet = memoryRatio <= kMemoryGoal;
    std::printf(
        "corvatel from exec to its first frame on the display, beside the bare window, "
        "%d pairs in turns (medians)\n",
        pairs);
    std::printf("  %-40s %8.1f ms   peak RSS %7.1f MiB\n",
                "corvatel (main, check, window, load):", Quantile(fullTimes, 0.5) * 1e3,
                Quantile(fullPeaks, 0.5) / 1024);
    std::printf("  %-40s %8.1f ms   peak RSS %7.1f MiB\n",
                "bare window (same widgets, no logic):", Quantile(bareTimes, 0.5) * 1e3,
                Quantile(barePeaks, 0.5) / 1024);
    std::printf(
        "  start-up time  %.3f x the bare window (pairs' quartiles %.3f to %.3f, "
        "range %.3f to %.3f; goal <= %.2f)  %s\n",
        timeRatio, Quantile(timeRatios, 0.25), Quantile(timeRatios, 0.75), Quantile(timeRatios, 0),
        Quantile(timeRatios, 1), kTimeGoal, timeMet ? "met" : "MISSED");
    std::printf(
        "  peak memory    %.3f x the bare window (pairs' quartiles %.3f to %.3f; "
        "goal <= %.2f)  %s\n",
        memoryRatio, Quantile(peakRatios, 0.25), Quantile(peakRatios, 0.75), kMemoryGoal,
        memoryMet ? "met" : "MISSED");
    return timeMet && memoryMet ? 0 : 1;
}
