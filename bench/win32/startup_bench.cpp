// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up of corvatel.exe as shipped beside a bare window's, in one run: starts the exe and
// start_bare.exe (the same 79 controls, nothing else) in turns, each timed from CreateProcess
// until its window is shown, every part of it painted (no update region left) and its thread
// back in its message loop; then ends it. Prints the median ratio over the pairs and its
// spread, the medians of each side, the ratio beside the goal and the size of the exe; exits
// with status 1 when the goal is missed. Under Wine every start also starts a Wine process,
// which both sides pay alike.
//
// Usage: startup_bench.exe PAIRS CORVATEL_EXE   (start_bare.exe sits beside this program)

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kTimeGoal = 1.10;
constexpr int kWarmUpPairs = 2;

std::wstring Beside(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

struct Search {
    DWORD Process;
    HWND Shown;
};

BOOL CALLBACK FindShown(HWND window, LPARAM l) {
    auto* search = reinterpret_cast<Search*>(l);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->Process && IsWindowVisible(window)) {
        search->Shown = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindUnpainted(HWND window, LPARAM l) {
    if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(l) = true;
        return FALSE;
    }
    return TRUE;
}

// Whether the process has a window shown, painted, children and all, and its thread has come
// back to its message loop (where a message sent to the window is handled).
bool ShownAndPainted(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
    if (search.Shown == nullptr ||
        SendMessageTimeoutW(search.Shown, WM_NULL, 0, 0, SMTO_NORMAL, 60000, nullptr) == 0) {
        return false;
    }
    bool unpainted = GetUpdateRect(search.Shown, nullptr, FALSE) != FALSE;
    if (!unpainted) {
        EnumChildWindows(search.Shown, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    }
    return !unpainted;
}

// One start of `program` until its window is shown and painted and it waits in its message
// loop, seconds; then ends it.
double StartOnce(const std::wstring& program) {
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
    // Looked at every millisecond; a look costs both sides alike.
    while (!ShownAndPainted(process.dwProcessId)) {
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "startup_bench: %ls ended before it showed its window\n",
                         program.c_str());
            std::exit(2);
        }
    }
    QueryPerformanceCounter(&end);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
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

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_bench.exe PAIRS CORVATEL_EXE\n");
        return 2;
    }
    const int pairs = std::max(1, std::atoi(argv[1]));
    const std::string exe = argv[2];
    const std::wstring program(exe.begin(), exe.end());
    const std::wstring bare = Beside(L"start_bare.exe");
    std::vector<double> programTimes, bareTimes, ratios;
    for (int pair = -kWarmUpPairs; pair < pairs; ++pair) {
        // Each side first in half of the pairs, so that a drift in the machine's load weighs
        // on both alike.
        double p = 0, b = 0;
        if (pair % 2 == 0) {
            p = StartOnce(program);
            b = StartOnce(bare);
        } else {
            b = StartOnce(bare);
            p = StartOnce(program);
        }
        if (pair >= 0) {
            programTimes.push_back(p);
            bareTimes.push_back(b);
            ratios.push_back(p / b);
        }
    }
    const double ratio = Quantile(ratios, 0.5);
    std::printf("start-up to a shown and painted window, %d pairs in turns (medians):\n", pairs);
    std::printf("  corvatel.exe as shipped         %7.1f ms\n", 1000 * Quantile(programTimes, 0.5));
    std::printf("  bare window, same 79 controls   %7.1f ms\n", 1000 * Quantile(bareTimes, 0.5));
    std::printf(
        "  ratio %.3f (pairs' quartiles %.3f to %.3f, range %.3f to %.3f; goal <= %.2f)%s\n", ratio,
        Quantile(ratios, 0.25), Quantile(ratios, 0.75), Quantile(ratios, 0), Quantile(ratios, 1),
        kTimeGoal, ratio <= kTimeGoal ? "" : "  MISSED");
    WIN32_FILE_ATTRIBUTE_DATA file{};
    if (GetFileAttributesExA(exe.c_str(), GetFileExInfoStandard, &file)) {
        std::printf("corvatel.exe: %lu bytes (goal <= 1 MB)\n", file.nFileSizeLow);
    }
    return ratio <= kTimeGoal ? 0 : 1;
}
