/*
 * Checks that the library and its listing agree about folder names. A name it accepts must go on
 * being listed through create, move and rename; a name the listing would hide must be refused up
 * front, with a reason, and leave both disk and entries alone. legalName gives the form a typed
 * name takes on disk, and folderNameRefusal gives the reason or nothing.
 */
#include "LibraryFixture.h"

#include "presets/LibraryFiles.h"

#include <filesystem>
#include <set>
#include <string>

using namespace vlm;
using namespace vlm::presets;
using fwk::params::preset::folderNameRefusal;
using fwk::params::preset::legalName;
using Kind = Library::Kind;

namespace
{
class LibraryFolderNames : public test::LibraryFixture
{
protected:
    /** What the kind folder really holds, read past the framework's listing (which skips some
        names): each entry's name as UTF-8. */
    std::set<std::string> onDisk() const
    {
        std::set<std::string> names;
        // directory_iterator throws when the folder is missing, so a test writes a file into it
        // before the first call.
        for (const auto& e : std::filesystem::directory_iterator (presetsFolder().getFullPathName().toStdString()))
            names.insert (e.path().filename().string());
        return names;
    }

    static bool listsFolder (const Library& library, const juce::String& folder)
    {
        return library.userFolderNames().contains (folder);
    }

    static juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }
};

const char* const kOnlyDots = "A folder's name can't be only dots.";
} // namespace

TEST_F (LibraryFolderNames, EveryNameTheLibraryTakesIsOneItsListingShows)
{
    // Accepted doesn't mean kept as typed: a/b loses its slash, blanks at the ends go and 300
    // letters are cut to 128. The 127 two-byte characters make 254 bytes, just inside the 255 that
    // common file systems allow.
    const juce::String names[] = {
        "Live",
        " Live Set ",
        ". .",
        ".hidden",
        "...a",
        "a...",
        "a :", // the colon goes, and the blank it leaves is trimmed
        "..Presets",
        "a/b",
        "-",
        "~",
        "$HOME",
        "User",
        "Factory",
        utf8 ("Caf\xc3\xa9 \xe2\x99\xa9"),
        juce::String::repeatedString (utf8 ("\xc3\xa9"), 127), // 254 bytes
        juce::String::repeatedString ("x", 127) + " :",
        juce::String::repeatedString ("y", 300), // the framework keeps 128 characters
    };
    write (presetsFolder().getChildFile ("Pad.vlmpreset"), presetText ("Pad"));
    Library library (Kind::presets);

    for (const auto& name : names)
    {
        const auto shown = legalName (name);
        const auto what = name.substring (0, 24);
        ASSERT_TRUE (folderNameRefusal (name).isEmpty()) << what;

        ASSERT_TRUE (library.createFolder (name)) << what;
        EXPECT_TRUE (listsFolder (library, shown)) << what;

        // A preset moved in is listed in the folder's bank.
        const auto moved = library.move ("u:Pad", name);
        ASSERT_NE (moved, "") << what;
        const auto* entry = entryOf (library, moved);
        ASSERT_NE (entry, nullptr) << what;
        EXPECT_EQ (entry->bank, "User/" + shown) << what;

        // Renamed away and back to the name, the folder and its preset stay listed.
        ASSERT_TRUE (library.renameFolder (shown, "Away")) << what;
        ASSERT_TRUE (library.renameFolder ("Away", name)) << what;
        EXPECT_TRUE (listsFolder (library, shown)) << what;
        EXPECT_NE (entryOf (library, moved), nullptr) << what;

        // Pad goes back to the top before the folder is deleted. The other way round, the delete
        // would take Pad with it and the next name would have nothing to move.
        EXPECT_EQ (library.move (moved, ""), "u:Pad") << what;
        ASSERT_TRUE (library.deleteFolder (shown, false)) << what;
    }
}

TEST_F (LibraryFolderNames, NamesTheListingWouldHideAreRefusedWithTheirReasonAndChangeNothing)
{
    // Both long names make 256 bytes, 128 times 2 and 64 times 4, so the limit goes by bytes and
    // not by characters.
    const struct
    {
        juce::String name;
        const char* reason;
    } cases[] = {
        { "...", kOnlyDots },
        { "....", kOnlyDots },
        { " ... ", kOnlyDots },
        { "..?.", kOnlyDots }, // the question mark is left out of file names
        { "..", kOnlyDots },
        { ".", kOnlyDots },
        { "", "A folder needs a name." },
        { "?*", "A folder needs a name." },
        { juce::String::repeatedString (utf8 ("\xc3\xa9"), 128), "That name is too long for a folder." },
        { juce::String::repeatedString (utf8 ("\xf0\x9f\x8e\xb9"), 64), "That name is too long for a folder." },
    };
    write (presetsFolder().getChildFile ("Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("Live/Lead.vlmpreset"), presetText ("Lead"));
    Library library (Kind::presets);
    // Taken once before the loop; since no case may change anything, one snapshot serves them all.
    const auto before = onDisk();
    const auto ids = idsOf (library);

    for (const auto& c : cases)
    {
        const auto what = c.name.substring (0, 24);
        EXPECT_EQ (folderNameRefusal (c.name), c.reason) << what;
        EXPECT_FALSE (library.createFolder (c.name)) << what;
        EXPECT_FALSE (library.renameFolder ("Live", c.name)) << what;
        // move takes an empty folder as the kind folder itself and would answer u:Pad, so names
        // with nothing legal in them are left out here.
        if (legalName (c.name).isNotEmpty())
        {
            EXPECT_EQ (library.move ("u:Pad", c.name), "") << what;
        }
        EXPECT_EQ (onDisk(), before) << what;
        EXPECT_EQ (idsOf (library), ids) << what;
    }
}
