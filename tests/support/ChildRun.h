#pragma once

#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace vlm::test
{

/** How a body run in a child process ended. */
struct ChildEnd
{
    bool finished = false; // returned normally with status 0
    int signal = 0;        // the signal that ended it (SIGALRM: the time limit)

    std::string describe() const
    {
        if (finished)
            return "finished";
        if (signal == SIGALRM)
            return "timed out";
        return signal != 0 ? "killed by signal " + std::to_string (signal) : "exited with an error";
    }
};

/** Runs `body` in a forked child with a time limit, so that a crash, a stack overflow or an
    endless loop ends the child and is reported here instead of ending the test run. The body
    should touch only what it builds itself: the child shares nothing back but its ending. */
inline ChildEnd runInChild (const std::function<void()>& body, unsigned seconds = 20)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::alarm (seconds);
        body();
        ::_exit (0);
    }
    ChildEnd end;
    int status = 0;
    if (child < 0 || ::waitpid (child, &status, 0) != child)
        return end;
    end.finished = WIFEXITED (status) && WEXITSTATUS (status) == 0;
    end.signal = WIFSIGNALED (status) ? WTERMSIG (status) : 0;
    return end;
}

} // namespace vlm::test
