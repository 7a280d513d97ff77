/*
 * Checks the log from both ends: how a message is stamped, appended and moved to an older file
 * when the log grows too large, and how its last lines are read back and the running host
 * described. Tables of cases drive most of the checks, and each expected text is compared byte for
 * byte or rebuilt from the same input. log::file() takes no path, so every test that uses it first
 * creates a ScopedUserFolders and starts without a log. The tail() and where() tests work in a
 * TempFolder instead, and where() also needs a fake host environment in force for as long as the
 * test runs.
 */
#include "platform/HostEnvironment.h"
#include "model/LogFiles.h"
#include "model/VlmLog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::test::logfiles;

namespace
{
// The separator is spelt as UTF-8 bytes and goes through fromUTF8, because juce::String's plain
// const char* constructor expects ASCII.
const juce::String kDot = juce::String::fromUTF8 (" \xc2\xb7 ");
} // namespace

//==============================================================================
struct FoldCase
{
    const char* name;
    const char* message;
    const char* written;
};

// GoogleTest finds this overload through the argument's type. Without it a failing case would be
// shown as raw bytes, here mere pointer values.
void PrintTo (const FoldCase& c, std::ostream* os) { *os << c.name; }

class VlmLogFormat : public ::testing::TestWithParam<FoldCase>
{
};

// Each break character counts for itself, so CR LF gives two spaces: "one\r\ntwo" becomes "one
// two". The length of the message in characters is therefore unchanged.
TEST_P (VlmLogFormat, StampsAndFoldsEachLineBreakIntoOneSpace)
{
    const auto when = (std::time_t) 1'700'000'000;
    const auto line = log::formatLine (juce::String::fromUTF8 (GetParam().message), when);

    // juce::Time takes milliseconds, so the seconds are widened to 64 bits before the
    // multiplication. formatted() uses local time, which keeps the expectation independent of the
    // machine's time zone as long as formatLine uses local time too.
    const auto stamp = juce::Time ((juce::int64) when * 1000).formatted ("%Y-%m-%d %H:%M:%S").toStdString();
    EXPECT_EQ (line, stamp + "  " + GetParam().written + "\n");
}

// The UTF-8 literals are split before the "e" because a hex escape takes in every hex digit that
// follows it. The last argument turns each name into part of the test's name, so names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P (Messages, VlmLogFormat,
                          ::testing::Values (FoldCase { "plain", "plain", "plain" },
                                             FoldCase { "crlf", "one\r\ntwo", "one  two" },
                                             FoldCase { "lfThenCr", "a\nb\rc", "a b c" },
                                             FoldCase { "onlyBreaks", "\n\n", "  " },
                                             FoldCase { "empty", "", "" },
                                             FoldCase { "utf8", "Gr\xc3\xb6\xc3\x9f" "e \xe2\x88\x92\xe2\x88\x9e", "Gr\xc3\xb6\xc3\x9f" "e \xe2\x88\x92\xe2\x88\x9e" }),
                          [] (const auto& param) { return std::string (param.param.name); });

TEST (VlmLog, WriteCreatesTheFolderAndAppendsOneLinePerCall)
{
    const test::ScopedUserFolders folders;
    // The folder must be absent at first, or the test would not show that write() creates it.
    ASSERT_FALSE (log::file().getParentDirectory().exists());

    log::write ("first");
    // The break inside this message must not reach the file as a line feed. Otherwise splitLines
    // would find three lines instead of two.
    log::write ("second\r\nhalf");

    const auto lines = splitLines (readBytes (log::file()));
    ASSERT_EQ (lines.size(), 2u);
    EXPECT_EQ (messageOf (lines[0]), "first");
    EXPECT_EQ (messageOf (lines[1]), "second  half");
    EXPECT_EQ (log::file().getFileName(), "Velmora.log");
}

TEST (VlmLog, AFolderThatCannotBeMadeLosesTheLineQuietly)
{
    const test::ScopedUserFolders folders;
    // A plain file where the log folder should be: neither folder nor file can be made.
    writeBytes (log::file().getParentDirectory(), "in the way");

    // write() gives its caller no error here. The failure shows only in that the blocking file
    // keeps its bytes and recent() finds nothing to read.
    log::write ("lost");
    EXPECT_EQ (readBytes (log::file().getParentDirectory()), "in the way");
    EXPECT_EQ (log::recent (1000), "");
}

TEST (VlmLog, OlderFileIsTheNameWithoutExtensionThenDotOneDotLog)
{
    const juce::File logFile ("/tmp/somewhere/Velmora.log");
    EXPECT_EQ (log::older (logFile).getFullPathName(), "/tmp/somewhere/Velmora.1.log");
}

//==============================================================================
struct RotationCase
{
    // Size of the log before the write. The line about to be added does not count towards the
    // limit.
    size_t existingBytes;
    bool rotates;
};

void PrintTo (const RotationCase& c, std::ostream* os) { *os << c.existingBytes << " bytes"; }

class VlmLogRotation : public ::testing::TestWithParam<RotationCase>
{
};

// The older name is occupied beforehand, so a rotation has to replace an existing file, and a
// write without rotation has to leave that file alone.
TEST_P (VlmLogRotation, MovesOnlyAFileLargerThanTheLimitToTheOlderName)
{
    const test::ScopedUserFolders folders;
    const auto existing = numberedLines (GetParam().existingBytes);
    writeBytes (log::file(), existing);
    writeBytes (log::older (log::file()), "the previous older generation\n");

    log::write ("next");

    const auto now = readBytes (log::file());
    const auto olderNow = readBytes (log::older (log::file()));
    if (GetParam().rotates)
    {
        // The whole file moves unchanged and the new line starts a fresh one, so no line is
        // divided between the two generations.
        EXPECT_EQ (olderNow, existing);
        const auto lines = splitLines (now);
        ASSERT_EQ (lines.size(), 1u);
        EXPECT_EQ (messageOf (lines[0]), "next");
    }
    else
    {
        EXPECT_EQ (olderNow, "the previous older generation\n");
        ASSERT_GT (now.size(), existing.size());
        EXPECT_EQ (now.substr (0, existing.size()), existing);
        // The length stops one byte short of the end to leave out the line feed that closes the
        // appended line.
        EXPECT_EQ (messageOf (now.substr (existing.size(), now.size() - existing.size() - 1)), "next");
    }
}

// The limit itself still stays: 262,144 bytes are appended to, even though the file then exceeds
// the limit, and 262,145 bytes are moved first. The next write after such an append would rotate.
INSTANTIATE_TEST_SUITE_P (AroundTheLimit, VlmLogRotation,
                          ::testing::Values (RotationCase { 262'143, false },
                                             RotationCase { 262'144, false },
                                             RotationCase { 262'145, true },
                                             RotationCase { 400'000, true }));

//==============================================================================
struct TailCase
{
    const char* name;
    // A std::string rather than a const char*, since the content may hold NUL bytes that would end
    // a C string early.
    std::string content;
    int maxBytes;
    std::string expected;
};

void PrintTo (const TailCase& c, std::ostream* os) { *os << c.name; }

class VlmLogTail : public ::testing::TestWithParam<TailCase>
{
};

// tail() goes back maxBytes from the end and, if that is inside the file, skips past the next line
// feed. With the 12-byte text and a limit of 10 the cut falls at offset 2, the next line feed is
// at 3, and the result starts at offset 4 with "bbb".
TEST_P (VlmLogTail, GivesTheLastBytesFromALineStart)
{
    const test::TempFolder temp;
    const auto f = temp / "some.log";
    writeBytes (f, GetParam().content);
    EXPECT_EQ (log::tail (f, GetParam().maxBytes).toStdString(), GetParam().expected);
}

// A cut exactly at a line start still drops that line: a limit of 8 cuts at offset 4, and the
// search then finds the line feed at 7, leaving "ccc". With no line feed after the cut nothing is
// returned. Control bytes other than tab and line feed become one space each, while the bytes of
// UTF-8 characters stay. The explicit length 15 keeps the NUL bytes in the string.
INSTANTIATE_TEST_SUITE_P (
    Cases, VlmLogTail,
    ::testing::Values (
        TailCase { "zero", "aaa\nbbb\nccc\n", 0, "" }, TailCase { "negative", "aaa\nbbb\nccc\n", -5, "" },
        TailCase { "wholeFileExactly", "aaa\nbbb\nccc\n", 12, "aaa\nbbb\nccc\n" },
        TailCase { "moreThanTheFile", "aaa\nbbb\nccc\n", 1000, "aaa\nbbb\nccc\n" },
        TailCase { "cutInsideALine", "aaa\nbbb\nccc\n", 10, "bbb\nccc\n" },
        TailCase { "cutAtALineStartDropsThatLine", "aaa\nbbb\nccc\n", 8, "ccc\n" },
        TailCase { "noLineFeedAfterTheCut", "abcdefgh", 3, "" },
        TailCase { "utf8", "x\n\xc3\xa9t\xc3\xa9\n", 7, "\xc3\xa9t\xc3\xa9\n" },
        TailCase { "tornWriteOfNulBytes", std::string ("aaa\n\0\0\0bbb\nccc\n", 15), 1000, "aaa\n   bbb\nccc\n" },
        TailCase { "controlBytesButTabAndLineFeed", "a\x01\tb\r\x7f\x1b\nc\xc3\xa9\n", 100, "a \tb   \nc\xc3\xa9\n" }),
    [] (const auto& param) { return std::string (param.param.name); });

TEST (VlmLogTail, MissingFileOrFolderIsEmptyAndInvalidUtf8StillReads)
{
    const test::TempFolder temp;
    EXPECT_EQ (log::tail (temp / "missing.log", 100), "");
    EXPECT_EQ (log::tail (temp.path(), 100), "");

    // A lone 0xE9 followed by a space is not valid UTF-8. The text must still come back, decoded
    // as createStringFromData does it, with the ASCII parts on both sides intact.
    const std::string latin1 = "caf\xe9 au lait\n";
    writeBytes (temp / "latin1.log", latin1);
    const auto text = log::tail (temp / "latin1.log", 100);
    EXPECT_EQ (text, juce::String::createStringFromData (latin1.data(), (int) latin1.size()));
    EXPECT_TRUE (text.startsWith ("caf"));
    EXPECT_TRUE (text.endsWith ("au lait\n"));
}

//==============================================================================
TEST (VlmLogRecent, ASmallLogComesWholeWithoutTheOlderFile)
{
    const test::ScopedUserFolders folders;
    const auto current = numberedLines (10'000);
    writeBytes (log::file(), current);
    writeBytes (log::older (log::file()), numberedLines (50'000, 50, "old"));

    // 10,000 bytes is more than half of 16,384: the older file is not consulted.
    EXPECT_EQ (log::recent (16'384).toStdString(), current);
}

// The current log takes its 100 bytes from the budget first and the older file gets the remaining
// 16,284, so the newest lines are never given up for older ones.
TEST (VlmLogRecent, AShortLogIsPrecededByTheOlderFilesLastLines)
{
    const test::ScopedUserFolders folders;
    const auto current = numberedLines (100);
    const auto olderBytes = numberedLines (50'000, 37, "old");
    writeBytes (log::file(), current);
    writeBytes (log::older (log::file()), olderBytes);

    const auto text = log::recent (16'384).toStdString();

    // The older part is cut to its last 16,284 bytes, then to the next line start.
    const auto cut = olderBytes.size() - 16'284;
    // Searching from the cut mirrors tail(): the bytes up to and including the next line feed
    // belong to a line whose start is lost.
    const auto lineStart = olderBytes.find ('\n', cut) + 1;
    EXPECT_EQ (text, olderBytes.substr (lineStart) + current);
    EXPECT_LE (text.size(), 16'384u);
    // Only the cut line may be missing from the budget, so the result falls short by less than one
    // line of 37 bytes.
    EXPECT_GT (text.size(), 16'384u - 37u);
}

TEST (VlmLogRecent, LinesAfterATornWriteStillCome)
{
    const test::ScopedUserFolders folders;
    // The length 17 counts the four NUL bytes: 6 for the first line, 4 NULs, 7 for the last line.
    // A reader that stopped at a NUL would lose "newest".
    writeBytes (log::file(), std::string ("first\n\0\0\0\0newest\n", 17));
    EXPECT_EQ (log::recent (16'384).toStdString(), "first\n    newest\n");
}

TEST (VlmLogRecent, ZeroOrNoFilesGiveNothing)
{
    const test::ScopedUserFolders folders;
    EXPECT_EQ (log::recent (1000), "");
    EXPECT_FALSE (log::file().getParentDirectory().exists()) << "reading must not create the folder";

    writeBytes (log::file(), "a line\n");
    EXPECT_EQ (log::recent (0), "");
    EXPECT_EQ (log::recent (-3), "");
    EXPECT_EQ (log::recent (1000), "a line\n");
}

// The current file is not created at all here. The older file's 14 bytes fit into 100, so they
// come back uncut.
TEST (VlmLogRecent, AnEmptyLogFallsBackToTheOlderFileAlone)
{
    const test::ScopedUserFolders folders;
    writeBytes (log::older (log::file()), "one\ntwo\nthree\n");
    EXPECT_EQ (log::recent (100), "one\ntwo\nthree\n");
}

//==============================================================================
struct WhereCase
{
    const char* name;
    const char* host;        // relative to the test folder
    bool mainStageInstalled;
    const char* expected;    // after the system name and the separator
};

void PrintTo (const WhereCase& c, std::ostream* os) { *os << c.name; }

class VlmLogWhere : public ::testing::TestWithParam<WhereCase>
{
protected:
    // The environment is registered by address, so TearDown has to withdraw it before the fixture
    // and its members are destroyed.
    void SetUp() override { platform::setHostEnvironment (&environment); }
    void TearDown() override { platform::setHostEnvironment (nullptr); }

    test::TempFolder temp;
    platform::FakeHostEnvironment environment;
};

TEST_P (VlmLogWhere, DescribesTheSystemAndTheHost)
{
    const auto installed = temp / "Applications/MainStage.app";
    // The path is set in every case, but the folder is made only for some. A version is registered
    // for it either way, so where() must check that the application exists before naming it.
    environment.installed = installed;
    if (GetParam().mainStageInstalled)
    {
        ASSERT_TRUE (installed.createDirectory());
    }

    environment.versions[installed.getFullPathName()] = "3.8.1";
    environment.versions[(temp / "Other/MAINSTAGE 3.app").getFullPathName()] = "3.6";
    environment.versions[(temp / "Applications/Logic Pro X.app").getFullPathName()] = "10.8";

    // No host file is created, so the description has to come from the path's text and the
    // registered versions.
    const auto host = temp / GetParam().host;
    const auto system = juce::SystemStats::getOperatingSystemName().replace ("Mac OSX ", "macOS ");
    const auto expected = system + kDot + juce::String::fromUTF8 (GetParam().expected);

    EXPECT_EQ (log::where (host), expected);

    // The one-argument form describes the executable the environment reports.
    environment.executable = host;
    EXPECT_EQ (log::where(), expected);
    EXPECT_FALSE (log::where().contains ("Mac OSX "));
}

// A MainStage bundle is recognised in any letter case and keeps its own spelling, so "MAINSTAGE 3"
// with version 3.6 reads "MAINSTAGE 3 3.6". Another host is named without its version, although
// 10.8 is registered for Logic Pro X. An executable outside a bundle is named without its
// extension.
INSTANTIATE_TEST_SUITE_P (
    Hosts, VlmLogWhere,
    ::testing::Values (
        WhereCase { "MainStageItself", "Applications/MainStage.app/Contents/MacOS/MainStage", true, "MainStage 3.8.1" },
        WhereCase { "MainStageAnyCase", "Other/MAINSTAGE 3.app/contents/macos/MainStage", false, "MAINSTAGE 3 3.6" },
        WhereCase { "HelperWithMainStage",
                    "XPCServices/AUHostingService.xpc/Contents/MacOS/AUHostingService", true,
                    "MainStage 3.8.1, in Apple's AU helper" },
        WhereCase { "HelperWithoutMainStage",
                    "XPCServices/AUHostingService.xpc/Contents/MacOS/AUHostingService", false,
                    "in Apple's AU helper" },
        WhereCase { "HelperAnyCase", "XPCServices/auhostingservice.xpc/Contents/MacOS/x", false,
                    "in Apple's AU helper" },
        WhereCase { "OtherHostWithMainStage", "Applications/Logic Pro X.app/Contents/MacOS/Logic Pro X", true,
                    "in Logic Pro X, with MainStage 3.8.1 installed" },
        WhereCase { "OtherHostWithoutMainStage", "Applications/Logic Pro X.app/Contents/MacOS/Logic Pro X", false,
                    "in Logic Pro X" },
        WhereCase { "ExecutableOutsideABundle", "bin/velmora-host.bin", false, "in velmora-host" }),
    [] (const auto& param) { return std::string (param.param.name); });
