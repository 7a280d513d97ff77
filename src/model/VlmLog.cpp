#include "model/VlmLog.h"

#include "platform/HostEnvironment.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm::log
{
namespace
{
// Orders writers and readers inside the process. Constant-initialised when the plug-in is
// loaded, so it exists before any copy and while the last ones close.
std::mutex logMutex;

/** Moves a log file that has grown past the limit to its older name. Called under both locks, so
    the size is checked and the file moved and appended to with no other writer able to rotate
    in between: a crossing of the limit moves the file once. */
void rotateIfLarge (const juce::File& logFile)
{
    const juce::String path = logFile.getFullPathName();
    struct stat info {};
    if (::stat (path.toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode) || info.st_size <= kRotationBytes)
        return;

    const juce::String olderPath = older (logFile).getFullPathName();
    ::rename (path.toRawUTF8(), olderPath.toRawUTF8());
}

/** Appends the whole line with one write on an O_APPEND descriptor, so lines of writers that did
    not get the folder lock still never interleave inside a line. */
void appendLine (const juce::File& logFile, const std::string& line)
{
    const juce::String path = logFile.getFullPathName();
    const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;

    ssize_t written;
    do
        written = ::write (fd, line.data(), line.size());
    while (written < 0 && errno == EINTR);

    ::close (fd);
}

juce::String decode (const char* data, size_t size)
{
    if (size == 0)
        return {};

    const auto length = (int) std::min (size, (size_t) std::numeric_limits<int>::max());
    if (juce::CharPointer_UTF8::isValidString (data, length))
        return juce::String::fromUTF8 (data, length);

    return juce::String::createStringFromData (data, length);
}

juce::String systemName()
{
    return juce::SystemStats::getOperatingSystemName().replace ("Mac OSX ", "macOS ");
}

} // namespace

//==============================================================================
FolderLock::FolderLock (const juce::File& folder)
{
    const juce::String path = folder.getFullPathName();
    const int folderFd = ::open (path.toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (folderFd < 0)
        return;

    for (int retries = 0;; ++retries)
    {
        if (::flock (folderFd, LOCK_EX | LOCK_NB) == 0)
        {
            fd = folderFd;
            return;
        }

        const int error = errno;
        const bool worthWaiting = error == EWOULDBLOCK || error == EAGAIN || error == EINTR;
        if (! worthWaiting)
            break;

        if (retries == kLockRetries)
        {
            busy = true;
            break;
        }

        ::usleep ((useconds_t) kLockRetryMs * 1000);
    }

    ::close (folderFd);
}

FolderLock::~FolderLock()
{
    if (fd >= 0)
    {
        ::flock (fd, LOCK_UN);
        ::close (fd);
    }
}

//==============================================================================
juce::File file()
{
    return platform::paths().logFile;
}

juce::File older (const juce::File& logFile)
{
    return logFile.getSiblingFile (logFile.getFileNameWithoutExtension() + ".1.log");
}

std::string formatLine (const juce::String& message, std::time_t when)
{
    std::tm local {};
    ::localtime_r (&when, &local);

    char stamp[64] = {};
    const auto stampLength = std::strftime (stamp, sizeof (stamp), "%Y-%m-%d %H:%M:%S  ", &local);

    std::string line (stamp, stampLength);
    const auto text = message.toStdString();
    line.reserve (line.size() + text.size() + 1);

    // CR and LF never occur inside a multi-byte UTF-8 sequence, so replacing bytes is safe.
    for (const char c : text)
        line.push_back (c == '\r' || c == '\n' ? ' ' : c);

    line.push_back ('\n');
    return line;
}

void write (const juce::String& message)
{
    try
    {
        // The whole line is made before any lock, so the stamp is the time of the call.
        const auto line = formatLine (message, std::time (nullptr));

        const std::lock_guard<std::mutex> processLock (logMutex);
        const auto logFile = file();
        const auto folder = logFile.getParentDirectory();
        if (! folder.isDirectory())
            folder.createDirectory();

        const FolderLock folderLock (folder);

        // A writer that gave up on a busy lock only appends: the holder may be rotating this very
        // file, and a second move would put the fresh file over the generation just moved. The
        // holder, or the next writer that gets the lock, rotates instead. Where the folder cannot
        // be locked at all, nobody holds the lock and rotation goes ahead.
        if (! folderLock.gaveUpWhileBusy())
            rotateIfLarge (logFile);

        appendLine (logFile, line);
    }
    catch (...)
    {
        // The log loses at most the line at hand; it never reports or throws.
    }
}

juce::String tail (const juce::File& f, int maxBytes)
{
    if (maxBytes <= 0)
        return {};

    const juce::String path = f.getFullPathName();
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};

    struct stat info {};
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return {};
    }

    const off_t size = info.st_size;
    const off_t start = std::max<off_t> (0, size - maxBytes);

    std::string bytes ((size_t) (size - start), '\0');
    size_t got = 0;
    while (got < bytes.size())
    {
        const auto n = ::pread (fd, bytes.data() + got, bytes.size() - got, start + (off_t) got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += (size_t) n;
    }
    ::close (fd);
    bytes.resize (got);

    if (start > 0)
    {
        // The cut fell inside the file: begin after the first line feed, so the text starts at a
        // line start. Without a line feed there is no whole line to give.
        const auto lineFeed = bytes.find ('\n');
        if (lineFeed == std::string::npos)
            return {};
        bytes.erase (0, lineFeed + 1);
    }

    // A write torn by a crash or a power loss leaves NUL bytes, and text stops at the first one:
    // the newest lines, the ones a report needs, would vanish. Control bytes show as spaces.
    for (auto& c : bytes)
    {
        const auto byte = (unsigned char) c;
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F)
            c = ' ';
    }

    return decode (bytes.data(), bytes.size());
}

juce::String recent (int n)
{
    try
    {
        const std::lock_guard<std::mutex> processLock (logMutex);
        const auto logFile = file();
        const FolderLock folderLock (logFile.getParentDirectory());

        auto text = tail (logFile, n);
        const auto size = (int) text.getNumBytesAsUTF8();
        if (size < n / 2)
            text = tail (older (logFile), n - size) + text;

        return text;
    }
    catch (...)
    {
        return {};
    }
}

//==============================================================================
juce::String where()
{
    return where (platform::hostEnvironment().hostExecutable());
}

juce::String where (const juce::File& host)
{
    const auto& environment = platform::hostEnvironment();
    const auto head = systemName() + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));

    // An executable inside an application bundle stands for the bundle three folders up.
    const auto parent = host.getParentDirectory();
    const bool inBundle = parent.getFullPathName().endsWithIgnoreCase ("Contents/MacOS");
    const auto application = inBundle ? parent.getParentDirectory().getParentDirectory() : host;
    const auto fileName = application.getFileName();
    const auto name = application.getFileNameWithoutExtension();

    if (fileName.startsWithIgnoreCase ("MainStage"))
        return head + name + " " + environment.bundleShortVersion (application);

    const auto mainStage = environment.installedHostBundle();
    const auto installed = mainStage.isDirectory()
                               ? "MainStage " + environment.bundleShortVersion (mainStage)
                               : juce::String();

    if (fileName.containsIgnoreCase ("AUHostingService"))
        return head + (installed.isNotEmpty() ? installed + ", in Apple's AU helper" : juce::String ("in Apple's AU helper"));

    return head + "in " + name + (installed.isNotEmpty() ? ", with " + installed + " installed" : juce::String());
}

} // namespace vlm::log
