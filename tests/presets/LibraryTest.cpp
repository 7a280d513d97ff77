/*
 * Checks how a Library lists, reads and stores presets and automations, working on files under the
 * folders the fixture provides. A typical test writes files first, builds a Library for one Kind
 * and compares its ids, which are "f:" or "u:" followed by the item's path without extension.
 * Favourites and the default author go through JSON files in the library root, so tests inspect
 * those files as well as the object. Later tests cover the copy from the older library folder, the
 * static helpers for ids and ports, and files that must not be read.
 */
#include "LibraryFixture.h"

#include "platform/Paths.h"
#include "support/ChildRun.h"

using namespace vlm;
using namespace vlm::presets;
using Kind = Library::Kind;

namespace
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LibraryListing : public test::LibraryFixture
{
};
} // namespace

TEST_F (LibraryListing, AFreshUserSeesTheFactoryItemsOnly)
{
    const Library presets (Kind::presets);
    // The whole vector is compared, so this fixes the order as well as the content.
    EXPECT_EQ (idsOf (presets), (std::vector<juce::String> { "f:Init", "f:Starter Set" }));
    EXPECT_EQ (presets.entries[0].bank, "Factory");
    EXPECT_EQ (presets.entries[0].author, "Ferrowick");
    EXPECT_FALSE (presets.entries[0].user);
    EXPECT_TRUE (presets.entries[0].tags.isEmpty());

    const Library automations (Kind::automations);
    // Names sort by character, not by number: '1' comes before '4', so the 16-bar item leads the
    // 4-bar one.
    EXPECT_EQ (idsOf (automations), (std::vector<juce::String> { "f:16-Bar Filter Build", "f:4-Bar Swell",
                                                                 "f:8-Bar Fade Out", "f:Drop and Rise" }));
    for (const auto& e : automations.entries)
        EXPECT_EQ (e.author, "Ferrowick");
}

TEST_F (LibraryListing, IdsBanksAndOrderFollowFoldersAndFileNames)
{
    // File name and inner name differ on purpose: the id must come from the file ("u:pad") and the
    // shown name from the content ("Inner Name").
    write (presetsFolder().getChildFile ("pad.vlmpreset"), presetText ("Inner Name"));
    write (presetsFolder().getChildFile ("Live/Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("arp/Zed.vlmpreset"), presetText ("Zed"));
    write (presetsFolder().getChildFile ("arp/alpha.vlmpreset"), presetText ("alpha"));
    write (presetsFolder().getChildFile ("Live/Deeper/Hidden.vlmpreset"), presetText ("Hidden"));
    // Still well-formed, but it belongs to another plug-in, so it has to be missing from the list
    // below.
    write (presetsFolder().getChildFile ("foreign.vlmpreset"), presetText ("F").replace ("\"Velmora\"", "\"Other\""));
    write (presetsFolder().getChildFile ("damaged.vlmpreset"), "<OstraPreset plugin=\"Velmora\"");
    // The extension alone does not admit a file: this one holds an automation. The next one holds
    // a preset but has the wrong extension. Neither may be listed.
    write (presetsFolder().getChildFile ("curve.vlmpreset"), automationText ("Curve"));
    write (presetsFolder().getChildFile ("note.txt"), presetText ("Txt"));

    const Library library (Kind::presets);
    // Loose user files come before those in folders, and case is ignored: in plain byte order 'Z'
    // (90) would put Zed before alpha ('a' is 97), and Live before arp.
    EXPECT_EQ (idsOf (library), (std::vector<juce::String> { "f:Init", "f:Starter Set", "u:pad", "u:arp/alpha",
                                                             "u:arp/Zed", "u:Live/Pad" }));
    const auto* pad = entryOf (library, "u:pad");
    // Stops the test here on a missing entry, since the lines below read through the pointer.
    ASSERT_NE (pad, nullptr);
    EXPECT_EQ (pad->name, "Inner Name");
    EXPECT_EQ (pad->bank, "User");
    EXPECT_EQ (pad->author, "Me");
    EXPECT_TRUE (pad->user);
    EXPECT_EQ (entryOf (library, "u:Live/Pad")->bank, "User/Live");

    // Deeper files are not listed, but an id naming one is still read.
    EXPECT_TRUE (library.wrapperFor ("u:Live/Deeper/Hidden").isValid());
    // Holds first-level folders only; Deeper, inside Live, is not among them.
    EXPECT_EQ (library.userFolderNames(), juce::StringArray ("arp", "Live"));
    EXPECT_TRUE (library.hasLoose());
}

TEST_F (LibraryListing, AutomationFilesAreListedOnlyByTheAutomationLibrary)
{
    write (automationsFolder().getChildFile ("One Point.vlmcurve"), automationText ("One Point", 1));
    // The counterpart of curve.vlmpreset above: the right extension around a preset is refused by
    // the automation library.
    write (automationsFolder().getChildFile ("preset.vlmcurve"), presetText ("P"));
    const Library automations (Kind::automations);
    EXPECT_NE (entryOf (automations, "u:One Point"), nullptr);
    EXPECT_EQ (entryOf (automations, "u:preset"), nullptr);
    // The files above lie in the automations folder, so they do not make the presets library
    // report loose items.
    EXPECT_FALSE (Library (Kind::presets).hasLoose());
}

TEST_F (LibraryListing, FavouritesRiseWithinTheirBankAndToggleOff)
{
    write (presetsFolder().getChildFile ("b.vlmpreset"), presetText ("B"));
    write (presetsFolder().getChildFile ("a.vlmpreset"), presetText ("A"));
    Library library (Kind::presets);
    library.toggleFavourite ("u:b");
    library.toggleFavourite ("f:Starter Set");
    // A favourite moves to the front of its own bank only: Starter Set passes Init, and b passes
    // a, but b does not pass the factory items.
    EXPECT_EQ (idsOf (library), (std::vector<juce::String> { "f:Starter Set", "f:Init", "u:b", "u:a" }));
    EXPECT_TRUE (entryOf (library, "u:b")->favourite);

    const auto file = root().getChildFile ("favorites-presets.json");
    // The file keeps the order of toggling, u:b first, although the list shows the factory item
    // first.
    EXPECT_EQ (fwk::params::preset::loadFavorites (file), juce::StringArray ("u:b", "f:Starter Set"));
    EXPECT_TRUE (file.loadFileAsString().contains ("\r\n"));

    library.toggleFavourite ("u:b");
    library.toggleFavourite ("f:Starter Set");
    // size() is also 0 for a value that is no array, so the next line is needed to show that an
    // empty list was written.
    EXPECT_EQ (juce::JSON::parse (file.loadFileAsString()).size(), 0);
    EXPECT_TRUE (juce::JSON::parse (file.loadFileAsString()).isArray());
    // The same object has sorted itself again, back to name order, without being rebuilt.
    EXPECT_EQ (idsOf (library), (std::vector<juce::String> { "f:Init", "f:Starter Set", "u:a", "u:b" }));
}

TEST_F (LibraryListing, UnreadableFavouritesCountAsNone)
{
    // No JSON at all, JSON of the wrong shape (an object where a list belongs) and an empty file.
    for (const auto* text : { "not json", "{\"a\": 1}", "" })
    {
        write (root().getChildFile ("favorites-presets.json"), text);
        EXPECT_TRUE (fwk::params::preset::loadFavorites (root().getChildFile ("favorites-presets.json")).isEmpty());
    }
}

TEST_F (LibraryListing, DeepOrLooseLibraryJsonIsIgnoredWithoutCrashing)
{
    // A reader that calls itself for each open bracket would go 100000 calls deep here and could
    // exhaust the stack.
    const auto deep = juce::String::repeatedString ("[", 100000);
    const auto favourites = root().getChildFile ("favorites-presets.json");
    const auto settings = root().getChildFile ("settings.json");
    // Forty digits are far beyond a 64-bit integer, which ends at 19 digits. The byte 0xC1 in the
    // third text never occurs in valid UTF-8.
    for (const auto& text : { deep, juce::String ("[" + juce::String::repeatedString ("9", 40) + "]"),
                              juce::String::fromUTF8 ("[\"u:a\", \xc1\x9b]", 10) })
    {
        write (favourites, text);
        write (settings, text);
        // Runs in a child process, so that a crash while reading fails this one check and does not
        // end the whole test run.
        const auto end = test::runInChild (
            [&]
            {
                const Library presets (Kind::presets);
                // Code 3 reports a wrong result, as opposed to a crash. _exit ends the child at
                // once, without exit handlers or static destructors.
                if (! fwk::params::preset::loadFavorites (favourites).isEmpty() ||
                    ! fwk::params::preset::readLibraryJson (settings).isVoid() || presets.defaultAuthor() != "")
                    ::_exit (3);
            });
        // Shows the first 20 characters, because the first text is 100000 long.
        EXPECT_TRUE (end.finished) << text.substring (0, 20) << ": " << end.describe();
    }
    // An exponent of many digits overflowed the framework's number reading.
    write (favourites, "[\"u:a\", 1E9999999999]");
    // One number that cannot be read discards the whole list, including the good "u:a".
    EXPECT_TRUE (fwk::params::preset::loadFavorites (favourites).isEmpty());
    // A plain number is accepted and turned into text, so the refusal above is due to the exponent
    // and not to the entry being a number.
    write (favourites, "[\"u:a\", 7]");
    EXPECT_EQ (fwk::params::preset::loadFavorites (favourites), juce::StringArray ("u:a", "7"));
}

TEST_F (LibraryListing, TheDefaultAuthorIsSharedAndKeepsOtherSettings)
{
    const Library presets (Kind::presets);
    EXPECT_EQ (presets.defaultAuthor(), "");

    // zoom and last stand for settings the author code knows nothing of; both must survive the
    // write.
    write (root().getChildFile ("settings.json"), "{\"zoom\": 2, \"author\": \"Old\", \"last\": [1]}");
    Library (Kind::automations).setDefaultAuthor (juce::String::fromUTF8 ("Zoë"));
    // presets was built before this write, so it sees the new name only because the author is read
    // from the file at each call.
    EXPECT_EQ (presets.defaultAuthor(), juce::String::fromUTF8 ("Zoë"));
    const auto settings = juce::JSON::parse (root().getChildFile ("settings.json").loadFileAsString());
    EXPECT_EQ ((int) settings["zoom"], 2);
    // The order of the keys is kept too: zoom is still first.
    EXPECT_EQ (settings.getDynamicObject()->getProperties().getName (0).toString(), "zoom");
    EXPECT_TRUE (settings["last"].isArray());

    // A list where an object belongs reads as no author, and the next write replaces it by an
    // object holding the author alone.
    write (root().getChildFile ("settings.json"), "[1, 2]");
    EXPECT_EQ (presets.defaultAuthor(), "");
    presets.setDefaultAuthor ("New");
    const auto replaced = juce::JSON::parse (root().getChildFile ("settings.json").loadFileAsString());
    EXPECT_EQ (replaced.getDynamicObject()->getProperties().size(), 1);
    EXPECT_EQ (presets.defaultAuthor(), "New");
}

TEST_F (LibraryListing, AnOlderLibraryIsCopiedOnce)
{
    const auto documents = platform::paths().documentsFolder;
    const auto old = documents.getChildFile ("Ostra/Velmora");
    write (old.getChildFile ("Presets/Pad.ostrapreset"), "a");
    write (old.getChildFile ("Presets/Live/Show.ostrapack"), "b");
    write (old.getChildFile ("notes.txt"), "c");

    // The call does more than return a path: it copies the older library on the way, changing
    // .ostrapreset to .fwkpreset and .ostrapack to .fwkpack and leaving other names alone.
    const auto rootFolder = libraryRoot();
    EXPECT_EQ (rootFolder, documents.getChildFile ("Ferrowick/Velmora"));
    EXPECT_TRUE (rootFolder.getChildFile ("Presets/Pad.fwkpreset").existsAsFile());
    EXPECT_TRUE (rootFolder.getChildFile ("Presets/Live/Show.fwkpack").existsAsFile());
    EXPECT_TRUE (rootFolder.getChildFile ("notes.txt").existsAsFile());
    // The older folder is copied, not moved.
    EXPECT_TRUE (old.getChildFile ("Presets/Pad.ostrapreset").existsAsFile());

    // Added after the first copy, so the second call must leave it behind.
    write (old.getChildFile ("Presets/Later.ostrapreset"), "d");
    libraryRoot();
    EXPECT_FALSE (rootFolder.getChildFile ("Presets/Later.fwkpreset").exists());
}

TEST_F (LibraryListing, AnEmptyOlderLibraryStillMarksTheMigrationDone)
{
    const auto documents = platform::paths().documentsFolder;
    documents.getChildFile ("Ostra/Velmora").createDirectory();
    EXPECT_TRUE (libraryRoot().isDirectory());
    // An empty first argument has no expectation of its own; the call just has to return.
    fwk::params::preset::migrateLegacyLibrary ("", documents);
}

TEST_F (LibraryListing, FolderOfAndLeaveOutPort)
{
    EXPECT_EQ (Library::folderOf ("u:Live/Pad"), "Live");
    EXPECT_EQ (Library::folderOf ("u:A/B/Pad"), "A/B");
    // A user item without a folder, a slash with nothing before it, a factory id and an empty id
    // all give an empty folder.
    for (const auto* id : { "u:Pad", "u:/Pad", "f:Init", "" })
        EXPECT_EQ (Library::folderOf (id), "") << id;

    auto wrapper = fwk::params::preset::parse (presetText ("P"), "Velmora");
    // A ValueTree is a handle to a shared node, so what leaveOutPort removes through wrapper is
    // visible through content.
    auto content = wrapper.getChild (0);
    for (const auto* key : { "vlmOutputPort", "vlmOutputPortId", "vlmOutputPortIdName", "keep" })
        content.setProperty (key, 1, nullptr);
    Library::leaveOutPort (wrapper);
    EXPECT_FALSE (content.hasProperty ("vlmOutputPort"));
    EXPECT_FALSE (content.hasProperty ("vlmOutputPortId"));
    EXPECT_FALSE (content.hasProperty ("vlmOutputPortIdName"));
    EXPECT_TRUE (content.hasProperty ("keep"));
}

TEST_F (LibraryListing, FactoryWrappersCarryTheVersionAndTextNumbers)
{
    const Library automations (Kind::automations);
    const auto wrapper = automations.wrapperFor ("f:8-Bar Fade Out");
    ASSERT_TRUE (wrapper.isValid());
    EXPECT_EQ (wrapper.getChild (0)["ostraSchemaVersion"].toString(), "3");
    // Numbers are held as text, as they would be after reading a preset from XML.
    EXPECT_TRUE (wrapper.getChild (0)["duration"].isString());
    EXPECT_FALSE (automations.wrapperFor ("f:Nope").isValid());
    // The name exists among the factory items, so it is the unknown prefix that is refused.
    EXPECT_FALSE (automations.wrapperFor ("x:8-Bar Fade Out").isValid());
}

TEST_F (LibraryListing, OversizedAndSpecialFilesAreLeftOut)
{
    write (presetsFolder().getChildFile ("ok.vlmpreset"), presetText ("ok"));
    // A sparse file over the size limit: never read whole.
    {
        // The file starts with a complete preset, so its size is what keeps it out. Seeking to 65
        // MiB and writing one byte gives it that length. The enclosing block closes the stream
        // before the library is built.
        const auto big = presetsFolder().getChildFile ("big.vlmpreset");
        juce::FileOutputStream out (big);
        out.write (presetText ("big").toRawUTF8(), presetText ("big").getNumBytesAsUTF8());
        out.flush();
        out.setPosition (65 * 1024 * 1024);
        out.writeText (" ", false, false, nullptr);
    }
    // A pipe with the preset extension would block a plain read forever.
    const auto fifo = presetsFolder().getChildFile ("pipe.vlmpreset");
    // Without the pipe, the check for it below would pass while testing nothing.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    const Library library (Kind::presets);
    // Shows that the folder really was listed, so the two absences below mean refusal.
    EXPECT_NE (entryOf (library, "u:ok"), nullptr);
    EXPECT_EQ (entryOf (library, "u:big"), nullptr);
    EXPECT_EQ (entryOf (library, "u:pipe"), nullptr);
}
