// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of the Windows program beside a bare window's, in one run: spawns start_panel.exe
// (the program's window, the panel's load, the first paint) and start_bare.exe (the same 79
// controls, nothing else) alternately, each timed from its spawn until it says its window is
// shown (shown.h). Prints the medians, their ratio beside the goal and the size of the
// program's exe; exits with status 1 when the goal is missed. Under Wine every spawn also
// starts a Wine process, which both sides pay alike.
//
// Usage: startup_bench.exe [RUNS [CORVATEL_EXE]]   (the other programs sit beside it)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kTimeGoal = 1.10;
constexpr int kWarmUpRuns = 2;

std::wstring Beside(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// One start of `program` until its window is shown, seconds; then waits for its end.
double StartOnce(const std::wstring& program) {
    HANDLE shown = CreateEventW(nullptr, TRUE, FALSE, L"CorvatelShown");
    SetEnvironmentVariableW(L"CORVATEL_SHOWN_EVENT", L"CorvatelShown");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + program + L"\"";
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "startup_bench: cannot start %ls\n", program.c_str());
        std::exit(2);
    }
    HANDLE either[] = {shown, process.hProcess};
    if (WaitForMultipleObjects(2, either, FALSE, 60000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "startup_bench: %ls showed no window\n", program.c_str());
        std::exit(2);
    }
    QueryPerformanceCounter(&end);
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(shown);
    return static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    const std::wstring panel = Beside(L"start_panel.exe");
    const std::wstring bare = Beside(L"start_bare.exe");
    std::vector<double> panelTimes, bareTimes;
    for (int run = -kWarmUpRuns; run < runs; ++run) {
        const double p = StartOnce(panel);
        const double b = StartOnce(bare);
        if (run >= 0) {
            panelTimes.push_back(p);
            bareTimes.push_back(b);
        }
    }
    const double ratio = Median(panelTimes) / Median(bareTimes);
    std::printf("start-up to a shown window, median of %d runs each, alternately:\n", runs);
    std::printf("  Corvatel (window, load, paint)  %7.1f ms\n", 1000 * Median(panelTimes));
    std::printf("  bare window, same 79 controls   %7.1f ms\n", 1000 * Median(bareTimes));
    std::printf("  ratio %.3f (goal <= %.2f)%s\n", ratio, kTimeGoal,
                ratio <= kTimeGoal ? "" : "  MISSED");
    if (argc > 2) {
        WIN32_FILE_ATTRIBUTE_DATA file{};
        if (GetFileAttributesExA(argv[2], GetFileExInfoStandard, &file)) {
            std::printf("corvatel.exe: %lu bytes (goal <= 1 MB)\n", file.nFileSizeLow);
        }
    }
    return ratio <= kTimeGoal ? 0 : 1;
}
