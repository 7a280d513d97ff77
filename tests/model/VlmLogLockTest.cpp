#include "model/LogFiles.h"
#include "model/VlmLog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vlm;
using namespace vlm::test::logfiles;

//==============================================================================
namespace
{
/** A child process that takes the folder lock, says so through a pipe, and holds the lock until
    the parent closes its end of a second pipe. */
class LockHolder
{
public:
    explicit LockHolder (const juce::File& folder)
    {
        const auto path = folder.getFullPathName().toStdString();
        int locked[2], release[2];
        if (::pipe (locked) != 0 || ::pipe (release) != 0)
            return;

        pid = ::fork();
        if (pid == 0)
        {
            // Only async-signal-safe calls from here on.
            ::close (locked[0]);
            ::close (release[1]);
            const int fd = ::open (path.c_str(), O_RDONLY);
            const char ok = fd >= 0 && ::flock (fd, LOCK_EX) == 0 ? 'L' : 'E';
            (void) ::write (locked[1], &ok, 1);
            char ignored;
            while (::read (release[0], &ignored, 1) > 0) {}
            ::_exit (0);
        }

        ::close (locked[1]);
        ::close (release[0]);
        releaseFd = release[1];
        char answer = 0;
        holding = ::read (locked[0], &answer, 1) == 1 && answer == 'L';
        ::close (locked[0]);
    }

    ~LockHolder() { letGo(); }

    void letGo()
    {
        if (releaseFd >= 0)
            ::close (releaseFd);
        releaseFd = -1;
        if (pid > 0)
            ::waitpid (pid, nullptr, 0);
        pid = -1;
    }

    bool holding = false;

private:
    pid_t pid = -1;
    int releaseFd = -1;
};

/** A message of 78 bytes, so that a whole line is 100 bytes. */
std::string message (const std::string& who, int i)
{
    auto text = who + " " + std::to_string (i) + " ";
    text.resize (78, '.');
    return text;
}

bool folderIsLockedElsewhere (const juce::File& folder)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY);
    const bool busy = fd >= 0 && ::flock (fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0)
        ::close (fd);
    return busy;
}
} // namespace

TEST (VlmLogFolderLock, IsExclusiveAndReleasedWithTheObject)
{
    const test::TempFolder temp;
    {
        const log::FolderLock first (temp.path());
        ASSERT_TRUE (first.isLocked());
        EXPECT_TRUE (folderIsLockedElsewhere (temp.path()));

        // Another holder gives up after its attempts instead of blocking for ever.
        const log::FolderLock second (temp.path());
        EXPECT_FALSE (second.isLocked());
        EXPECT_TRUE (second.gaveUpWhileBusy());
    }
    EXPECT_FALSE (folderIsLockedElsewhere (temp.path()));

    const log::FolderLock missing (temp / "missing");
    EXPECT_FALSE (missing.isLocked());
    EXPECT_FALSE (missing.gaveUpWhileBusy());
}

TEST (VlmLog, AWriterStillWritesWhileAnotherProcessHoldsTheFolderLock)
{
    const test::ScopedUserFolders folders;
    log::write ("before");
    const auto folder = log::file().getParentDirectory();

    LockHolder other (folder);
    ASSERT_TRUE (other.holding);

    log::write ("while the folder is locked");
    EXPECT_TRUE (folderIsLockedElsewhere (folder)) << "the other process held the lock throughout";
    other.letGo();

    const auto lines = splitLines (readBytes (log::file()));
    ASSERT_EQ (lines.size(), 2u);
    EXPECT_EQ (messageOf (lines[1]), "while the folder is locked");
    EXPECT_FALSE (folderIsLockedElsewhere (folder)) << "the writer gave the lock back";
}

TEST (VlmLog, AWriterWithoutTheLockAppendsButLeavesRotationToTheHolder)
{
    const test::ScopedUserFolders folders;
    const auto large = numberedLines ((size_t) log::kRotationBytes + 100);
    writeBytes (log::file(), large);
    const auto folder = log::file().getParentDirectory();

    {
        LockHolder other (folder);
        ASSERT_TRUE (other.holding);
        log::write ("appended without the lock");
    }

    EXPECT_FALSE (log::older (log::file()).exists());
    const auto withLine = readBytes (log::file());
    ASSERT_GT (withLine.size(), large.size());
    EXPECT_EQ (withLine.substr (0, large.size()), large);
    EXPECT_EQ (messageOf (withLine.substr (large.size())), "appended without the lock\n");

    // The next writer that gets the lock moves the whole generation, the late line included.
    log::write ("after");
    EXPECT_EQ (readBytes (log::older (log::file())), withLine);
    const auto lines = splitLines (readBytes (log::file()));
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_EQ (messageOf (lines[0]), "after");
}

TEST (VlmLog, TheWriterHoldsTheFolderLockWhileItAppends)
{
    // With a pipe in place of the log file, the writer's open waits for our reader, and a line
    // longer than the pipe's buffer keeps its write waiting until we read: in that moment the
    // folder must be locked against every other process.
    const test::ScopedUserFolders folders;
    const auto folder = log::file().getParentDirectory();
    ASSERT_TRUE (folder.createDirectory());
    const auto path = log::file().getFullPathName().toStdString();
    ASSERT_EQ (::mkfifo (path.c_str(), 0644), 0);

    const std::string longMessage (200'000, 'x');
    std::thread writer ([&longMessage] { log::write (longMessage); });

    const int fd = ::open (path.c_str(), O_RDONLY); // returns once the writer has opened its end
    EXPECT_GE (fd, 0);
    EXPECT_TRUE (folderIsLockedElsewhere (folder));

    std::string received;
    char buffer[65536];
    for (ssize_t n; fd >= 0 && (n = ::read (fd, buffer, sizeof (buffer))) > 0;)
        received.append (buffer, (size_t) n);
    if (fd >= 0)
        ::close (fd);
    writer.join();

    const auto lines = splitLines (received);
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_EQ (messageOf (lines[0]), longMessage);
    EXPECT_FALSE (folderIsLockedElsewhere (folder));
}

TEST (VlmLog, ConcurrentWritersLoseNoLineAndRotationKeepsTheNewerGeneration)
{
    const test::ScopedUserFolders folders;
    log::write ("start");

    // Five writers of 800 lines of 100 bytes: the log crosses the limit once.
    constexpr int kLinesEach = 800;

    const pid_t child = ::fork();
    if (child == 0)
    {
        for (int i = 0; i < kLinesEach; ++i)
            log::write (message ("child", i));
        ::_exit (0);
    }
    ASSERT_GT (child, 0);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([t]
        {
            for (int i = 0; i < kLinesEach; ++i)
                log::write (message ("thread" + std::to_string (t), i));
        });
    for (auto& thread : threads)
        thread.join();

    int status = -1;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);

    const auto olderBytes = readBytes (log::older (log::file()));
    const auto currentBytes = readBytes (log::file());
    EXPECT_GT (olderBytes.size(), (size_t) log::kRotationBytes);
    EXPECT_LE (currentBytes.size(), (size_t) log::kRotationBytes);

    std::multiset<std::string> seen;
    for (const auto* bytes : { &olderBytes, &currentBytes })
        for (const auto& line : splitLines (*bytes))
            seen.insert (messageOf (line));

    EXPECT_EQ (seen.size(), 1u + 5u * kLinesEach);
    EXPECT_EQ (seen.count ("start"), 1u);
    for (int i = 0; i < kLinesEach; ++i)
    {
        EXPECT_EQ (seen.count (message ("child", i)), 1u) << i;
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ (seen.count (message ("thread" + std::to_string (t), i)), 1u) << t << " " << i;
    }
}

TEST (VlmLog, ProcessesMeetingAtTheLimitRotateItOnce)
{
    // Every round starts with a log just over the limit and lets a child process and three
    // threads write at the same moment: each of them finds the file too large, but only the first
    // may move it. A second move would put the fresh file over the older generation.
    const test::ScopedUserFolders folders;
    constexpr int kRounds = 12, kThreads = 3, kLines = 20;

    for (int round = 0; round < kRounds; ++round)
    {
        const auto tag = "round" + std::to_string (round) + " ";
        const auto prefill = numberedLines ((size_t) log::kRotationBytes + 1, 50, tag + "prefill");
        writeBytes (log::file(), prefill);
        log::older (log::file()).deleteFile();

        int go[2];
        ASSERT_EQ (::pipe (go), 0);
        const pid_t child = ::fork();
        if (child == 0)
        {
            ::close (go[1]);
            char ignored;
            while (::read (go[0], &ignored, 1) > 0) {} // released when the parent closes its end
            for (int i = 0; i < kLines; ++i)
                log::write (message (tag + "child", i));
            ::_exit (0);
        }
        ASSERT_GT (child, 0);
        ::close (go[0]);

        std::atomic<bool> start { false };
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back ([&start, &tag, t]
            {
                while (! start.load())
                    std::this_thread::yield();
                for (int i = 0; i < kLines; ++i)
                    log::write (message (tag + "thread" + std::to_string (t), i));
            });

        ::close (go[1]);
        start = true;
        for (auto& thread : threads)
            thread.join();
        int status = -1;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        ASSERT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);

        ASSERT_EQ (readBytes (log::older (log::file())), prefill) << "round " << round;

        std::multiset<std::string> seen;
        for (const auto& line : splitLines (readBytes (log::file())))
            seen.insert (messageOf (line));
        ASSERT_EQ (seen.size(), (size_t) (kThreads + 1) * kLines) << "round " << round;
        for (int i = 0; i < kLines; ++i)
        {
            EXPECT_EQ (seen.count (message (tag + "child", i)), 1u);
            for (int t = 0; t < kThreads; ++t)
                EXPECT_EQ (seen.count (message (tag + "thread" + std::to_string (t), i)), 1u);
        }
    }
}
