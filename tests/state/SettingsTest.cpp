/*
 * Checks that five settings kept in process-wide atomics are read from and saved to one XML file,
 * and that damaged or foreign files don't change them. Reading tests write the file's text
 * themselves, load it and compare a snapshot of the atomics; writing tests call a setter or
 * writeSetting and parse the file again. Because the atomics outlive each test, the fixture puts
 * the defaults back before and after, and each test gets its own folders. The revision counter is
 * expected to move on real changes to three of the settings, and not on load().
 */
#include "model/VlmLog.h"
#include "state/Settings.h"
#include "support/ChildRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>
#include <utility>

using namespace vlm;

namespace
{
// A snapshot of the five settings, so that one comparison covers them all and also shows a change
// to a setting the test didn't mean to touch.
struct Values
{
    int32_t middleC;
    mac::PencilMode pencil;
    bool sends, every, select;

    bool operator== (const Values&) const = default;
};

std::ostream& operator<< (std::ostream& os, const Values& v)
{
    return os << "{middleC " << v.middleC << ", pencil " << (int) v.pencil << ", sends " << v.sends
              << ", every " << v.every << ", select " << v.select << "}";
}

// Must equal what loadFrom gives for a missing attribute; the parsing table's first case starts
// from other values and fails if the two drift apart.
const Values kDefaults { 3, mac::PencilMode::freehand, true, false, true };

Values current()
{
    return { mac::middleCOctave.load(), mac::pencilMode.load(), mac::sendsToDesk.load(),
             mac::everyValue.load(), mac::selectOnTrigger.load() };
}

// Writes the atomics directly, past the setters, so no file is written and revision doesn't move.
void store (const Values& v)
{
    mac::middleCOctave = v.middleC;
    mac::pencilMode = v.pencil;
    mac::sendsToDesk = v.sends;
    mac::everyValue = v.every;
    mac::selectOnTrigger = v.select;
}

/** Writes the bytes as given (the framework's text writer would turn line feeds into CR LF). */
void writeText (const juce::File& f, const std::string& bytes)
{
    // The settings folder needn't exist yet. A failed ASSERT below ends this helper only, so the
    // calling test goes on.
    f.getParentDirectory().createDirectory();
    ASSERT_TRUE (f.replaceWithData (bytes.data(), bytes.size()));
}

std::unique_ptr<juce::XmlElement> readSettings()
{
    return juce::XmlDocument::parse (mac::settingsFile());
}

/** Each test starts from the defaults in a folder of its own, so the tests also hold when they
    all run in one process. */
class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store (kDefaults);
        // Tests compare revision with absolute counts, so it has to start at 0 each time.
        mac::revision = 0;
    }

    void TearDown() override { store (kDefaults); }

    // As a member it exists before SetUp and lasts until after TearDown, so the whole test works
    // in the same folders.
    test::ScopedUserFolders folders;
};
} // namespace

//==============================================================================
// The once-flag is per process and this is the only test that calls load(): its first run in a
// process sees the first read; a repeated run in the same process sees only that nothing is read.
TEST_F (Settings, LoadReadsTheFileOnlyOnTheFirstCall)
{
    // exchange returns true on the first run in the process and leaves false for later ones, which
    // then expect the defaults because load() no longer reads.
    static bool firstRunInProcess = true;
    const bool first = std::exchange (firstRunInProcess, false);

    writeText (mac::settingsFile(), "<VelmoraSettings middleC=\"4\" pencil=\"3\" sendsToDesk=\"0\" "
                                    "everyValue=\"1\" selectOnTrigger=\"0\"/>");
    mac::load();
    const Values fromFile { 4, mac::PencilMode::stepsOnGrid, false, true, false };
    EXPECT_EQ (current(), first ? fromFile : kDefaults);

    writeText (mac::settingsFile(), "<VelmoraSettings middleC=\"3\" pencil=\"1\" sendsToDesk=\"1\"/>");
    // Put in place by hand so that a repeated run reaches the same state. If the second load()
    // read the new file, middle C would fall from 4 to 3.
    store (fromFile);
    mac::load();
    EXPECT_EQ (current(), fromFile);
    EXPECT_EQ (mac::revision.load(), 0);
}

TEST_F (Settings, DefaultsStandWithoutAFile)
{
    EXPECT_EQ (current(), kDefaults);
    mac::loadFrom (mac::settingsFile());
    EXPECT_EQ (current(), kDefaults);
    EXPECT_EQ (mac::settingsFile().getFileName(), "settings.xml");
    EXPECT_TRUE (mac::settingsFile().getFullPathName().contains ("Ferrowick/Velmora"));
}

//==============================================================================
class SettingsBadFile : public Settings, public ::testing::WithParamInterface<const char*>
{
};

TEST_P (SettingsBadFile, KeepsEveryDefault)
{
    // Memory holds the defaults from SetUp. Several of the files carry middleC 4 or pencil 2,
    // which would show if a bad file were used in part.
    writeText (mac::settingsFile(), GetParam());
    mac::loadFrom (mac::settingsFile());
    EXPECT_EQ (current(), kDefaults);
}

INSTANTIATE_TEST_SUITE_P (
    CorruptOrForeign, SettingsBadFile,
    ::testing::Values ("",
                       "not xml at all",
                       "<VelmoraSettings middleC=\"4\" pencil=\"2\">",
                       "<?xml version=\"1.0\"?>",
                       "<!-- <VelmoraSettings middleC=\"4\"/> -->",
                       "\x01\x02\xff\xfe garbage \x80",
                       "<Other middleC=\"4\" pencil=\"2\" sendsToDesk=\"0\" everyValue=\"1\" selectOnTrigger=\"0\"/>",
                       "<VelmoraSettingsX middleC=\"4\" pencil=\"2\"/>"));

/** Files that once crashed or hung the first load: deep nesting, a document type that makes the
    framework read a device as its definitions, and a named pipe that blocks a plain read. Each
    load runs in a child with a time limit and keeps every default. */
TEST_F (Settings, HostileFilesKeepTheDefaultsAndEndInTime)
{
    const auto file = mac::settingsFile();
    const auto loadInChild = [&]
    {
        return test::runInChild (
            [&]
            {
                // The child starts away from the defaults, so the check shows that a refused file
                // leaves memory as it was and does not reset it. _exit ends the child at once,
                // without exit handlers or destructors.
                store ({ 4, mac::PencilMode::smooth, false, true, false });
                mac::loadFrom (file);
                if (! (current() == Values { 4, mac::PencilMode::smooth, false, true, false }))
                    ::_exit (3);
            },
            10);
    };

    const std::string cases[] = {
        "<VelmoraSettings middleC=\"4\">" + juce::String::repeatedString ("<a>", 100000).toStdString() +
            "</VelmoraSettings>",
        "<?xml version=\"1.0\"?><!DOCTYPE VelmoraSettings SYSTEM \"/dev/zero\">"
        "<VelmoraSettings middleC=\"&x;\"/>",
        "<VelmoraSettings middleC=\"4\" pencil=\"" + std::string (100000, '1') + "\"/>",
    };
    for (const auto& text : cases)
    {
        writeText (file, text);
        const auto end = loadInChild();
        EXPECT_TRUE (end.finished) << text.substr (0, 60) << ": " << end.describe();
    }

    // mkfifo fails on a path that exists, so the last case's file goes first. The pipe never gets
    // a writer, so a plain open for reading would wait without end.
    ASSERT_TRUE (file.deleteFile());
    ASSERT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    const auto end = loadInChild();
    EXPECT_TRUE (end.finished) << "named pipe: " << end.describe();
    file.deleteFile();
}

TEST_F (Settings, AFolderInPlaceOfTheFileKeepsTheDefaults)
{
    ASSERT_TRUE (mac::settingsFile().createDirectory());
    mac::loadFrom (mac::settingsFile());
    EXPECT_EQ (current(), kDefaults);
}

//==============================================================================
struct ParseCase
{
    const char* attributes;
    Values expected;
};

void PrintTo (const ParseCase& c, std::ostream* os) { *os << c.attributes; }

class SettingsParsing : public Settings, public ::testing::WithParamInterface<ParseCase>
{
};

// A value out of range gives the default, not the value held before: middleC 5 must give 3, though
// memory holds 4 when the load starts.
TEST_P (SettingsParsing, ReadsEachAttributeAsItsTableSays)
{
    // Start away from the defaults, so a missing attribute must really give its default.
    store ({ 4, mac::PencilMode::smooth, false, true, false });
    writeText (mac::settingsFile(), std::string ("<VelmoraSettings ") + GetParam().attributes + "/>");
    mac::loadFrom (mac::settingsFile());
    EXPECT_EQ (current(), GetParam().expected) << GetParam().attributes;
}

namespace
{
using P = mac::PencilMode;
constexpr auto F = P::freehand;
} // namespace

// Numbers are read as leading whitespace, a sign and digits, ending at the first other character,
// so 4.9 and 4abc give 4. A result that isn't an allowed value gives the default.
// 18446744073709551618 is 2^64 + 2 and would wrap to 2 in 64 bits, so overflow has to be noticed.
// For on/off settings a first character of 1, t or y after whitespace, in either letter case, is
// true and anything else false; so an empty sendsToDesk is false while a missing one is true.
INSTANTIATE_TEST_SUITE_P (
    Table, SettingsParsing,
    ::testing::Values (
        ParseCase { "", kDefaults },
        ParseCase { "middleC=\"4\"", { 4, F, true, false, true } },
        ParseCase { "middleC=\" 4abc\"", { 4, F, true, false, true } },
        ParseCase { "middleC=\"4.9\"", { 4, F, true, false, true } },
        ParseCase { "middleC=\"+4\"", { 4, F, true, false, true } },
        ParseCase { "middleC=\"5\"", kDefaults },
        ParseCase { "middleC=\"x\"", kDefaults },
        ParseCase { "middleC=\"-4\"", kDefaults },
        ParseCase { "middleC=\"40\"", kDefaults },
        ParseCase { "middleC=\"4294967300\"", kDefaults }, // would wrap to 4 in 32 bits
        ParseCase { "pencil=\"1\"", { 3, P::smooth, true, false, true } },
        ParseCase { "pencil=\"2\"", { 3, P::linesOnGrid, true, false, true } },
        ParseCase { "pencil=\"3 \"", { 3, P::stepsOnGrid, true, false, true } },
        ParseCase { "pencil=\"7\"", kDefaults },
        ParseCase { "pencil=\"-1\"", kDefaults },
        ParseCase { "pencil=\"two\"", kDefaults },
        ParseCase { "pencil=\"18446744073709551618\"", kDefaults },
        ParseCase { "sendsToDesk=\"0\"", { 3, F, false, false, true } },
        ParseCase { "sendsToDesk=\"false\"", { 3, F, false, false, true } },
        ParseCase { "sendsToDesk=\"\"", { 3, F, false, false, true } },
        ParseCase { "sendsToDesk=\"2\"", { 3, F, false, false, true } },
        ParseCase { "sendsToDesk=\"no\"", { 3, F, false, false, true } },
        ParseCase { "sendsToDesk=\" yes\"", kDefaults },
        ParseCase { "everyValue=\"1\"", { 3, F, true, true, true } },
        ParseCase { "everyValue=\"True\"", { 3, F, true, true, true } },
        ParseCase { "everyValue=\"Y\"", { 3, F, true, true, true } },
        ParseCase { "everyValue=\"n\"", kDefaults },
        ParseCase { "selectOnTrigger=\"0\"", { 3, F, true, false, false } },
        ParseCase { "selectOnTrigger=\"t\"", kDefaults },
        ParseCase { "middleC=\"4\" pencil=\"3\" sendsToDesk=\"0\" everyValue=\"1\" selectOnTrigger=\"0\" other=\"9\"",
                    { 4, P::stepsOnGrid, false, true, false } }));

TEST_F (Settings, TheRootNameIsComparedWithoutLetterCase)
{
    writeText (mac::settingsFile(), "<velmorasettings middleC=\"4\"/>");
    mac::loadFrom (mac::settingsFile());
    EXPECT_EQ (mac::middleCOctave.load(), 4);
}

//==============================================================================
struct SetterCase
{
    const char* name;
    std::function<void()> set;
    const char* attribute;
    int written;
    // How far revision moves on a change: 1 for the settings that repaint, otherwise 0.
    int revisionStep;
};

void PrintTo (const SetterCase& c, std::ostream* os) { *os << c.name; }

class SettingsSetter : public Settings, public ::testing::WithParamInterface<SetterCase>
{
};

TEST_P (SettingsSetter, WritesItsAttributeAndCountsOnlyTheThreeThatRepaint)
{
    GetParam().set();
    EXPECT_EQ (mac::revision.load(), GetParam().revisionStep);

    const auto root = readSettings();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "VelmoraSettings");
    // No case writes -100, so a missing attribute can't pass.
    EXPECT_EQ (root->getIntAttribute (GetParam().attribute, -100), GetParam().written);
    EXPECT_EQ (root->getNumAttributes(), 5);
    EXPECT_EQ (root->getNumChildElements(), 0);

    // What was written reads back as what is in memory.
    const auto inMemory = current();
    // Memory goes back to the defaults first, so the changed value can only come from the file.
    store (kDefaults);
    mac::loadFrom (mac::settingsFile());
    EXPECT_EQ (current(), inMemory);

    // Setting the same value again writes nothing and counts nothing.
    const auto before = mac::settingsFile().loadFileAsString();
    ASSERT_TRUE (mac::settingsFile().deleteFile());
    GetParam().set();
    EXPECT_FALSE (mac::settingsFile().exists()) << before;
    EXPECT_EQ (mac::revision.load(), GetParam().revisionStep);
}

// Each value differs from its default, since setting the current one would write nothing. The case
// names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    Each, SettingsSetter,
    ::testing::Values (SetterCase { "middleC", [] { mac::setMiddleCOctave (4); }, "middleC", 4, 1 },
                       SetterCase { "pencil", [] { mac::setPencilMode (mac::PencilMode::linesOnGrid); }, "pencil", 2, 1 },
                       SetterCase { "sendsToDesk", [] { mac::setSendsToDesk (false); }, "sendsToDesk", 0, 1 },
                       SetterCase { "everyValue", [] { mac::setEveryValue (true); }, "everyValue", 1, 0 },
                       SetterCase { "selectOnTrigger", [] { mac::setSelectOnTrigger (false); }, "selectOnTrigger", 0, 0 }),
    [] (const auto& param) { return std::string (param.param.name); });

TEST_F (Settings, SettingTheCurrentValueWritesNothing)
{
    // SetUp stored the defaults, so each call asks for the value already held. 7 becomes 3 before
    // the comparison, so it isn't a change either.
    mac::setMiddleCOctave (3);
    mac::setMiddleCOctave (7); // any octave but 4 means 3
    mac::setPencilMode (mac::PencilMode::freehand);
    mac::setSendsToDesk (true);
    mac::setEveryValue (false);
    mac::setSelectOnTrigger (true);

    EXPECT_FALSE (mac::settingsFile().exists());
    EXPECT_EQ (mac::revision.load(), 0);
}

TEST_F (Settings, OutOfRangeValuesAreNormalised)
{
    mac::setMiddleCOctave (4);
    // The step to 4 comes first because 5 turns into 3, and with 3 already held nothing would be
    // written. The same goes for smooth before 9. Four real changes make the revision 4.
    mac::setMiddleCOctave (5);
    EXPECT_EQ (mac::middleCOctave.load(), 3);
    EXPECT_EQ (readSettings()->getIntAttribute ("middleC"), 3);

    mac::setPencilMode (mac::PencilMode::smooth);
    mac::setPencilMode ((mac::PencilMode) 9);
    EXPECT_EQ (mac::pencilMode.load(), mac::PencilMode::freehand);
    EXPECT_EQ (readSettings()->getIntAttribute ("pencil", -1), 0);
    EXPECT_EQ (mac::revision.load(), 4);
}

//==============================================================================
TEST_F (Settings, OldConsoleAttributesGoOnTheFirstWriteAndOthersStay)
{
    const std::string old = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<VelmoraSettings middleC=\"4\" desk=\"qu16\" deskChannel=\"2\" "
                             "deskPort=\"Qu-16 MIDI\" custom=\"keep me\" pencil=\"2\"/>\n";
    writeText (mac::settingsFile(), old);

    mac::loadFrom (mac::settingsFile());
    EXPECT_EQ (mac::settingsFile().loadFileAsString().toStdString(), old) << "loading never rewrites";

    // This write touches its own attribute and the three old ones; the unknown custom attribute
    // and the settings already in the file pass through.
    mac::setEveryValue (true);
    const auto root = readSettings();
    ASSERT_NE (root, nullptr);
    for (const auto* gone : { "desk", "deskChannel", "deskPort" })
        EXPECT_FALSE (root->hasAttribute (gone)) << gone;

    EXPECT_EQ (root->getStringAttribute ("custom"), "keep me");
    EXPECT_EQ (root->getStringAttribute ("middleC"), "4");
    EXPECT_EQ (root->getStringAttribute ("pencil"), "2");
    EXPECT_EQ (root->getStringAttribute ("everyValue"), "1");
    EXPECT_FALSE (root->hasAttribute ("sendsToDesk")) << "a kept file is merged, not completed";
    EXPECT_TRUE (mac::settingsFile().loadFileAsString().startsWith ("<?xml"));
}

TEST_F (Settings, AForeignFileIsReplacedByACompleteOne)
{
    writeText (mac::settingsFile(), "<Other middleC=\"3\" stray=\"1\"/>");
    // These differ from the defaults, and middleC from the foreign file, so the checks show that
    // the new file is filled from memory: middleC 4, not 3. everyValue is true here so that
    // setting it to false is a change.
    store ({ 4, mac::PencilMode::linesOnGrid, false, true, false });

    mac::setEveryValue (false);

    const auto root = readSettings();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "VelmoraSettings");
    EXPECT_FALSE (root->hasAttribute ("stray"));
    EXPECT_EQ (root->getIntAttribute ("middleC"), 4);
    EXPECT_EQ (root->getIntAttribute ("pencil"), 2);
    EXPECT_EQ (root->getIntAttribute ("sendsToDesk", -1), 0);
    EXPECT_EQ (root->getIntAttribute ("everyValue", -1), 0);
    EXPECT_EQ (root->getIntAttribute ("selectOnTrigger", -1), 0);
}

TEST_F (Settings, ARewriteLeavesNoTemporaryFileBehind)
{
    ASSERT_TRUE (mac::writeSetting (mac::settingsFile(), "middleC", 4));
    ASSERT_TRUE (mac::writeSetting (mac::settingsFile(), "pencil", 1));
    // The second write meets an existing file, the first doesn't. Folders are listed too, so a
    // leftover of either kind is found beside settings.xml.
    const auto files = mac::settingsFile().getParentDirectory().findChildFiles (
        juce::File::findFilesAndDirectories, false, "*");
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0], mac::settingsFile());
}

TEST_F (Settings, WritersInOneProcessLoseNoChange)
{
    std::vector<std::thread> threads;
    // Each thread adds its own attribute, but a write reads and replaces the whole file. If two
    // overlapped, the later one could drop the other's attribute, and the check of a0 to a7 would
    // find it missing.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back ([i] { EXPECT_TRUE (mac::writeSetting (mac::settingsFile(), "a" + juce::String (i), i)); });
    for (auto& t : threads)
        t.join();

    const auto root = readSettings();
    ASSERT_NE (root, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (root->getIntAttribute ("a" + juce::String (i), -1), i);
}

TEST_F (Settings, AnUnwritableFolderKeepsTheValueInMemoryAndLogsALine)
{
    // A plain file where the settings folder should be: nothing can be written under it.
    writeText (mac::settingsFile().getParentDirectory(), "in the way");

    EXPECT_FALSE (mac::writeSetting (mac::settingsFile(), "middleC", 4));
    EXPECT_FALSE (vlm::log::file().exists()) << "writeSetting itself only reports";

    // The setter keeps the new value and counts the change although the write failed, so the
    // setting still holds in this process; the failure shows as one log line.
    mac::setMiddleCOctave (4);
    EXPECT_EQ (mac::middleCOctave.load(), 4);
    EXPECT_EQ (mac::revision.load(), 1);

    const auto logged = vlm::log::file().loadFileAsString();
    EXPECT_TRUE (logged.contains ("the settings file could not be written")) << logged;
    EXPECT_EQ (juce::StringArray::fromLines (logged.trimEnd()).size(), 1);
    EXPECT_EQ (mac::settingsFile().getParentDirectory().loadFileAsString(), "in the way");
}

TEST_F (Settings, AFileThatWouldReadBackDifferentlyIsNotReplaced)
{
    // A carriage return in text content does not survive the framework's write and re-read.
    const std::string original = "<VelmoraSettings middleC=\"3\">a&#13;b</VelmoraSettings>";
    writeText (mac::settingsFile(), original);

    // The write changes middleC only, but the whole document has to survive being written and read
    // again. Here the carriage return in the text doesn't, so the call returns false and the file
    // keeps its exact bytes.
    EXPECT_FALSE (mac::writeSetting (mac::settingsFile(), "middleC", 4));
    EXPECT_EQ (mac::settingsFile().loadFileAsString().toStdString(), original);
    EXPECT_EQ (mac::settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1)
        << "the temporary file is gone";

    mac::setMiddleCOctave (4);
    EXPECT_EQ (mac::middleCOctave.load(), 4);
    EXPECT_EQ (mac::settingsFile().loadFileAsString().toStdString(), original);
    EXPECT_TRUE (vlm::log::file().loadFileAsString().contains ("the settings file could not be written"));
}
