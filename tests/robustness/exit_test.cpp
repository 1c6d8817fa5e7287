// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real binary ends cleanly: Quit, the title bar's close, and Quit after a few hundred
// random user events each end the process with status 0, and nothing it started is left
// running. The binary runs in a session of its own, so that anything it starts, of any
// name, stays in that session unless it breaks away on purpose; once the binary has ended,
// no live process may remain there.

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The live processes of session `session`, from the fields of /proc/<pid>/stat that follow
// the command name: state, parent, process group, session.
std::vector<std::string> LiveProcessesInSession(pid_t session) {
    std::vector<std::string> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        ADD_FAILURE() << "/proc cannot be read";
        return found;
    }
    while (const dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream statFile("/proc/" + pid + "/stat");
        std::string stat;
        if (!std::getline(statFile, stat)) {
            continue;  // ended meanwhile
        }
        const std::size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(nameEnd + 1));
        char state = 0;
        long parent = 0;
        long group = 0;
        long sessionOf = 0;
        fields >> state >> parent >> group >> sessionOf;
        if (sessionOf == session && state != 'Z' && state != 'X') {
            found.push_back(stat.substr(0, nameEnd + 1) + " state " + state);
        }
    }
    closedir(proc);
    return found;
}

struct Ending {
    const char* Name;
    const char* Drive;  // CORVATEL_DRIVE of the preloaded driver
};

TEST(Ending, EndsWithStatusZeroAndLeavesNothingRunning) {
    const Ending endings[] = {
        {"Quit", "Command2"},
        {"title-bar close", "close"},
        {"Quit after random use", "random"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.Name);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setsid();
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("CORVATEL_DRIVE", ending.Drive, 1);
            setenv("LD_PRELOAD", CORVATEL_APP_DRIVER, 1);
            // In the sanitizer build the preloaded driver comes before the sanitizer's
            // runtime, which must then not insist on being first.
            const char* sanitizer = std::getenv("ASAN_OPTIONS");
            const std::string options =
                std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
            execl(CORVATEL_BINARY, CORVATEL_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }

        // Waits as long as the test's own timeout allows; a binary still running long
        // before then has hung, and its session is ended so that nothing outlives the test.
        int status = 0;
        pid_t ended = 0;
        for (int tick = 0; tick < 2000 && ended == 0; ++tick) {
            ended = waitpid(child, &status, WNOHANG);
            if (ended == 0) {
                usleep(50'000);
            }
        }
        if (ended == 0) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "corvatel did not end";
            continue;
        }
        ASSERT_EQ(ended, child);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }

        const std::vector<std::string> left = LiveProcessesInSession(child);
        std::string names;
        for (const std::string& process : left) {
            names += "\n  " + process;
        }
        EXPECT_TRUE(left.empty()) << "still running in corvatel's session:" << names;
        if (!left.empty()) {
            kill(-child, SIGKILL);
        }
    }
}

}  // namespace
