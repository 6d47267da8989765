#pragma once

#include <QFile>
#include <QThreadPool>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvel::test {

// How a body run in a child process ended.
struct ChildRun {
    enum End { Passed, Failed, TimedOut, Crashed } end = Crashed;
    std::string what() const
    {
        switch (end) {
        case Passed: return "passed";
        case Failed: return "failed its checks";
        case TimedOut: return "did not return in time (blocked or reading without end)";
        case Crashed: return "crashed (memory exhausted?)";
        }
        return {};
    }
};

// Runs body in a forked copy of this process, with a deadline and a limit on
// the memory it may add: a body that hangs, or reads and grows without end,
// fails the test instead of stopping the whole run. The body's result says
// whether its own checks held (gtest checks in the child reach nobody).
inline ChildRun runWithDeadline(const std::function<bool()> &body, std::chrono::milliseconds deadline,
                                long long extraBytes = 512LL * 1024 * 1024)
{
    // The address space now, so the limit counts only what the body adds.
    long long pages = 0;
    if (QFile statm(QStringLiteral("/proc/self/statm")); statm.open(QIODevice::ReadOnly))
        pages = statm.readAll().split(' ').value(0).toLongLong();
    const long long now = pages * sysconf(_SC_PAGESIZE);

    // Only this thread goes on in the child: a pool that believed it had
    // idle threads would wait for them for ever (Qt draws with the global
    // pool). Its threads are ended first; the child makes new ones.
    QThreadPool::globalInstance()->waitForDone();
    const pid_t pid = fork();
    if (pid == 0) {
        if (now > 0) {
            const rlimit limit{static_cast<rlim_t>(now + extraBytes), static_cast<rlim_t>(now + extraBytes)};
            setrlimit(RLIMIT_AS, &limit);
        }
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            ok = false;
        }
        _exit(ok ? 0 : 1);
    }
    ChildRun run;
    if (pid < 0)
        return run;
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.end = ChildRun::TimedOut;
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        run.end = WEXITSTATUS(status) == 0 ? ChildRun::Passed : ChildRun::Failed;
    return run;
}

} // namespace tarvel::test
