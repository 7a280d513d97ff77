/*
 * Runs a command-line tool as a child process and gathers its standard output and error through
 * one pipe. runTool spawns the child, then alternates between asking whether it has exited,
 * checking the stop function and deadline, and draining the pipe. An exit code is reported only
 * for a child that ended by itself; a stopped or late one is killed and reaped.
 */
#include "updates/ToolRun.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fwk::updates::detail
{
namespace
{
constexpr size_t maxOutput = 65536;

struct Output
{
    int fd = -1;
    bool atEnd = false;
    std::string bytes;

    /** Reads what is there now: up to 32 pieces of 4096 bytes, keeping at most maxOutput. */
    void drain()
    {
        char piece[4096];
        for (int i = 0; i < 32 && ! atEnd; ++i)
        {
            const auto got = ::read (fd, piece, sizeof (piece));
            if (got < 0 && errno == EINTR)
            {
                // An interrupted read does not use up one of the 32 turns. That bound, 131072
                // bytes per call, returns control to the caller's deadline check even when a tool
                // writes without pause.
                --i;
                continue;
            }
            if (got == 0)
                atEnd = true;
            // A negative result, such as an empty non-blocking pipe, returns without setting
            // atEnd; only a read of 0 means that all writers have closed.
            if (got <= 0)
                return;
            // Reading goes on past the cap and discards the excess, so the child does not block on
            // a full pipe. With 65000 bytes held, a 4096-byte piece adds 536.
            if (bytes.size() < maxOutput)
                bytes.append (piece, std::min ((size_t) got, maxOutput - bytes.size()));
        }
    }
};

bool spawnChild (const juce::StringArray& args, int writeEnd, pid_t& pid)
{
    std::vector<std::string> storage;
    for (const auto& a : args)
        storage.push_back (a.toStdString());
    // Pointers are taken only once storage is complete, because its growth could move the strings.
    std::vector<char*> argv;
    for (auto& s : storage)
        argv.push_back (s.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init (&actions);
    posix_spawnattr_init (&attributes);

    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2 (&actions, writeEnd, 1);
    posix_spawn_file_actions_adddup2 (&actions, writeEnd, 2);

    // The child starts with no blocked signals and default handling, whatever this process has
    // set.
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#if defined(POSIX_SPAWN_CLOEXEC_DEFAULT)
    flags |= POSIX_SPAWN_CLOEXEC_DEFAULT;
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Every other descriptor of the process (sockets, files of other threads) stays behind.
    posix_spawn_file_actions_addclosefrom_np (&actions, 3);
#endif
    posix_spawnattr_setflags (&attributes, flags);

    sigset_t none, all;
    sigemptyset (&none);
    sigfillset (&all);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setsigdefault (&attributes, &all);

    // argv[0] must be a path, as posix_spawn does not search PATH; failure comes back as the
    // result, not in errno.
    const auto result = posix_spawn (&pid, argv[0], &actions, &attributes, argv.data(), environ);

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);
    return result == 0;
}

void waitForKilled (pid_t pid)
{
    int status = 0;
    // Waiting reaps the killed child, which would otherwise remain a zombie.
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }
}
} // namespace

ToolResult runTool (const juce::StringArray& args, int timeoutMs, const std::function<bool()>& shouldStop)
{
    if (args.isEmpty())
        return {};

    int ends[2];
    if (::pipe (ends) != 0)
        return {};
    ::fcntl (ends[0], F_SETFD, FD_CLOEXEC);
    ::fcntl (ends[1], F_SETFD, FD_CLOEXEC);
    ::fcntl (ends[0], F_SETFL, ::fcntl (ends[0], F_GETFL) | O_NONBLOCK);

    pid_t pid = 0;
    // The parent's write end is closed straight after this; left open, it would keep the pipe from
    // ever reaching its end.
    const bool spawned = spawnChild (args, ends[1], pid);
    ::close (ends[1]);
    if (! spawned)
    {
        ::close (ends[0]);
        return {};
    }

    Output output { ends[0] };
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    std::optional<int> status;

    for (;;)
    {
        int waitStatus = 0;
        const auto waited = ::waitpid (pid, &waitStatus, WNOHANG);
        if (waited == pid)
        {
            // Output written just before the exit may still be in the pipe. This does not wait for
            // the end, since a grandchild could hold the pipe open.
            output.drain();
            status = waitStatus;
            break;
        }
        if (waited < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        if ((shouldStop && shouldStop()) || juce::Time::getMillisecondCounterHiRes() > deadline)
        {
            ::kill (pid, SIGKILL);
            // status stays unset, so no exit code is reported, but the output gathered so far is
            // still returned.
            waitForKilled (pid);
            break;
        }
        if (output.atEnd)
        {
            // The tool has closed its output but still runs; poll would return at once on the
            // closed pipe and the loop would spin.
            juce::Thread::sleep (10);
            continue;
        }
        pollfd ready { output.fd, POLLIN, 0 };
        // The 50 ms limit brings a silent tool's exit, stop and deadline checks round again.
        if (::poll (&ready, 1, 50) > 0)
            output.drain();
    }
    ::close (output.fd);

    ToolResult result;
    result.output = juce::String::fromUTF8 (output.bytes.data(), (int) output.bytes.size());
    // A child ended by a signal has a status but no exit code, so it fails this test.
    if (status && WIFEXITED (*status))
    {
        result.exited = true;
        result.exitCode = WEXITSTATUS (*status);
    }
    return result;
}

} // namespace fwk::updates::detail
