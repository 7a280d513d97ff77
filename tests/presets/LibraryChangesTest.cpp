/*
 * Exercises the calls that change a library on disk: saving, moving, deleting, folder work,
 * importing and exporting. A test writes files straight to disk or through a Library of one kind,
 * makes its calls, then checks both the answers and what the folder holds. Refusals show as an
 * empty id, false, or a count of zero, often with a reason. An id is built from the file's place,
 * so a move or rename gives a new one.
 */
#include "LibraryFixture.h"

#include "presets/PortProps.h"

using namespace vlm;
using namespace vlm::presets;
using fwk::params::preset::Resolution;
using Kind = Library::Kind;

namespace
{
class LibraryChanges : public test::LibraryFixture
{
protected:
    // The items are read as Velmora's own, while plugin goes only onto the pack around them. A
    // pack can thus claim another plug-in although its contents would pass, which tests the check
    // on the pack itself.
    static juce::String pack (std::initializer_list<juce::String> items, const juce::String& plugin = "Velmora")
    {
        juce::Array<juce::ValueTree> wrappers;
        for (const auto& text : items)
            wrappers.add (fwk::params::preset::parse (text, "Velmora"));
        return fwk::params::preset::wrapPack (wrappers, "Pack", "", plugin);
    }

    // The port is set on the first child, the content, not on the wrapper. A ValueTree handle
    // shares its data, so changing what getChild returns changes the wrapper too.
    static juce::String withPort (const juce::String& name)
    {
        auto wrapper = fwk::params::preset::parse (presetText (name), "Velmora");
        wrapper.getChild (0).setProperty (kOutputPortProps.name, "Desk", nullptr);
        wrapper.getChild (0).setProperty (kOutputPortProps.id, 7, nullptr);
        wrapper.getChild (0).setProperty (kOutputPortProps.idName, "Desk", nullptr);
        return wrapper.toXmlString();
    }

    juce::File outside (const juce::String& name) const { return folders.root().getChildFile ("Incoming/" + name); }

    // Lists one level only, files and folders alike, so anything left behind shows up. Sorting
    // ignores case: curve.vlmcurve comes before Lead.vlmpreset, and Pad 2.vlmpreset before
    // Pad.vlmpreset because a space sorts before a dot.
    juce::StringArray namesIn (const juce::File& folder) const
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (f.getFileName());
        names.sort (true);
        return names;
    }
};
} // namespace

TEST_F (LibraryChanges, SavingTrimsTheNameAndTheIdFollowsTheFile)
{
    Library library (Kind::presets);
    EXPECT_FALSE (library.wouldReplace ("  Pad  ", "Live"));
    EXPECT_EQ (library.saveUser ("  Pad  ", presetText ("A"), " Live "), "u:Live/Pad");
    EXPECT_TRUE (presetsFolder().getChildFile ("Live/Pad.vlmpreset").existsAsFile());
    EXPECT_TRUE (library.wouldReplace ("Pad", "Live"));
    // Saving over an existing file is allowed and keeps the id. The name inside becomes B while
    // the id stays Pad, since the id doesn't come from the metadata.
    EXPECT_EQ (library.saveUser ("Pad", presetText ("B"), "Live"), "u:Live/Pad");
    EXPECT_EQ (fwk::params::preset::metaOf (library.wrapperFor ("u:Live/Pad")).name, "B");
    EXPECT_EQ (library.saveUser ("Loose", presetText ("C"), ""), "u:Loose");

    const auto text = presetsFolder().getChildFile ("Loose.vlmpreset").loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (presetsFolder().getChildFile ("Loose.vlmpreset").loadFileAsData (bytes));
    EXPECT_EQ (bytes[0], '<'); // no byte-order mark

    // Each refusal has its own cause: a folder of dots, a name that is empty once its slashes are
    // gone, and an empty text.
    EXPECT_EQ (library.saveUser ("Pad", presetText ("A"), ".."), "");
    EXPECT_EQ (library.saveUser ("///", presetText ("A"), ""), "");
    EXPECT_EQ (library.saveUser ("Pad", "", ""), "");
}

TEST_F (LibraryChanges, HostileIdsAndFolderNamesTouchNothingOutsideTheKindFolder)
{
    // These two real files above the presets folder are bait: u:../X would resolve to the first.
    // Were they missing, an id that escaped would also find nothing and the refusal would prove
    // little.
    const auto beside = write (root().getChildFile ("X.vlmpreset"), presetText ("X"));
    const auto far = write (folders.root().getChildFile ("X.vlmpreset"), presetText ("X"));
    write (presetsFolder().getChildFile ("Live/Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("Other/Keep.txt"), "keep");
    Library library (Kind::presets);

    // Some of these lead out of the folder; others only respell an inside path, as Live//Pad and
    // Live/./Pad do for the existing Live/Pad. Those are refused too. Dropping ten characters
    // takes .vlmpreset off the absolute path.
    const juce::String ids[] = { "u:../X",
                                 "u:Live/../../X",
                                 "u:Live/../../../X",
                                 "u:/tmp/X",
                                 "u:" + far.getFullPathName().dropLastCharacters (10),
                                 "u:Live//Pad",
                                 "u:./Live/Pad",
                                 "u:Live/./Pad",
                                 "u:",
                                 "u:..",
                                 "u:~/X",
                                 "u:Live\\..\\..\\X" };
    for (const auto& id : ids)
    {
        EXPECT_FALSE (library.wrapperFor (id).isValid()) << id;
        EXPECT_FALSE (library.deleteUser (id)) << id;
        EXPECT_EQ (library.move (id, "Other"), "") << id;
    }
    EXPECT_EQ (library.move ("u:Live/Pad", ".."), "");

    // Once trimmed and stripped of characters a file name can't have, these leave nothing or only
    // dots. An empty rest matters most: joined to the kind folder it would name that folder
    // itself, with all its presets.
    const char* names[] = { "..", ".", "", "  ", " .. ", "/", "?*" };
    for (const juce::String name : names)
    {
        EXPECT_FALSE (library.createFolder (name)) << name;
        EXPECT_FALSE (library.renameFolder ("Live", name)) << name;
        EXPECT_FALSE (library.renameFolder (name, "New")) << name;
        EXPECT_FALSE (library.deleteFolder (name, false)) << name;
        EXPECT_FALSE (library.deleteFolder (name, true)) << name;
        // An empty folder name is a proper request here, for the presets outside any folder, so
        // the blank names are swapped for a folder that doesn't exist.
        EXPECT_EQ (library.exportPackXml (name == "" || name == "  " ? "Nope" : name), "") << name;
    }

    EXPECT_TRUE (beside.existsAsFile());
    EXPECT_TRUE (far.existsAsFile());
    EXPECT_TRUE (presetsFolder().getChildFile ("Live/Pad.vlmpreset").existsAsFile());
    EXPECT_TRUE (presetsFolder().getChildFile ("Other/Keep.txt").existsAsFile());
    EXPECT_TRUE (presetsFolder().isDirectory());

    // Separators are taken out of typed names, so what is left is an ordinary name inside.
    EXPECT_TRUE (library.createFolder ("../Presets"));
    EXPECT_TRUE (presetsFolder().getChildFile ("..Presets").isDirectory());
}

TEST_F (LibraryChanges, MovingAndDeletingEntries)
{
    write (presetsFolder().getChildFile ("Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("Live/Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("Lead.vlmpreset"), presetText ("Lead"));
    Library library (Kind::presets);

    EXPECT_EQ (library.move ("u:Pad", ""), "u:Pad");
    // Live already has a Pad. A move neither overwrites nor picks a new name; it refuses, and the
    // source file stays.
    EXPECT_EQ (library.move ("u:Pad", "Live"), "");
    EXPECT_TRUE (presetsFolder().getChildFile ("Pad.vlmpreset").existsAsFile());
    EXPECT_EQ (library.move ("u:Lead", " Show "), "u:Show/Lead");
    EXPECT_NE (entryOf (library, "u:Show/Lead"), nullptr);
    EXPECT_EQ (library.move ("u:Show/Lead", ""), "u:Lead");
    EXPECT_EQ (library.move ("u:Missing", "Show"), "");

    EXPECT_TRUE (library.deleteUser ("u:Live/Pad"));
    EXPECT_EQ (entryOf (library, "u:Live/Pad"), nullptr);
    EXPECT_FALSE (library.deleteUser ("u:Live/Pad"));
    EXPECT_FALSE (library.deleteUser ("f:Init"));
}

TEST_F (LibraryChanges, FolderCreateRenameAndIdsAfterARename)
{
    Library library (Kind::presets);
    EXPECT_TRUE (library.createFolder (" Live "));
    EXPECT_FALSE (library.createFolder ("Live"));
    // This file is written behind the library's back. The rename must still list it as u:Tour/Pad,
    // with no refresh called in between.
    write (presetsFolder().getChildFile ("Live/Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("Show/x.txt"), "");
    // Show holds no preset, only a text file, yet the rename is refused: it doesn't merge into an
    // existing folder.
    EXPECT_FALSE (library.renameFolder ("Live", "Show"));
    EXPECT_FALSE (library.renameFolder ("Nope", "Other"));
    EXPECT_TRUE (library.renameFolder ("Live", "Tour"));
    EXPECT_NE (entryOf (library, "u:Tour/Pad"), nullptr);

    // renamedId works on the text of the id alone and needs no library object. A u: id in the old
    // folder changes; loose ids, other folders and f: ids come back as they were. Both folder
    // names are trimmed first.
    EXPECT_EQ (Library::renamedId ("u:Live/Pad", "Live", "Show"), "u:Show/Pad");
    EXPECT_EQ (Library::renamedId ("u:Pad", "Live", "Show"), "u:Pad");
    EXPECT_EQ (Library::renamedId ("u:Other/Pad", "Live", "Show"), "u:Other/Pad");
    EXPECT_EQ (Library::renamedId ("f:Live/Pad", "Live", "Show"), "f:Live/Pad");
    EXPECT_EQ (Library::renamedId ("u:Live/Pad", " Live ", " Show "), "u:Show/Pad");
}

TEST_F (LibraryChanges, DeletingAFolderWithoutKeepingRemovesEverythingInIt)
{
    write (presetsFolder().getChildFile ("Live/Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("Live/deep/x.txt"), "x");
    Library library (Kind::presets);
    // Without keeping, the whole tree goes, nested deep/x.txt included. The second call finds no
    // folder and returns false.
    EXPECT_TRUE (library.deleteFolder ("Live", false));
    EXPECT_FALSE (presetsFolder().getChildFile ("Live").exists());
    EXPECT_FALSE (library.deleteFolder ("Live", false));
}

TEST_F (LibraryChanges, DeletingAFolderWhileKeepingMovesEntriesAndKeepsTheUsersOtherFiles)
{
    // Pad and Pad 2 are taken at the top, so the Pad coming out of Live has to become Pad 3, the
    // first free number. Lead has no rival and keeps its name.
    write (presetsFolder().getChildFile ("Pad.vlmpreset"), presetText ("Old Pad"));
    write (presetsFolder().getChildFile ("Pad 2.vlmpreset"), presetText ("Old Pad 2"));
    write (presetsFolder().getChildFile ("Live/Pad.vlmpreset"), presetText ("Live Pad"));
    write (presetsFolder().getChildFile ("Live/Lead.vlmpreset"), presetText ("Lead"));
    write (presetsFolder().getChildFile ("Live/curve.vlmcurve"), automationText ("C"));
    write (presetsFolder().getChildFile ("Live/notes.txt"), "mine");
    Library library (Kind::presets);

    std::vector<Library::MovedEntry> moved;
    EXPECT_TRUE (library.deleteFolder ("Live", true, &moved));
    ASSERT_EQ (moved.size(), 2u);
    std::sort (moved.begin(), moved.end(), [] (auto& a, auto& b) { return a.oldId < b.oldId; });
    EXPECT_EQ (moved[0].oldId, "u:Live/Lead");
    EXPECT_EQ (moved[0].newId, "u:Lead");
    EXPECT_EQ (moved[1].oldId, "u:Live/Pad");
    EXPECT_EQ (moved[1].newId, "u:Pad 3");

    EXPECT_EQ (fwk::params::preset::metaOf (library.wrapperFor ("u:Pad")).name, "Old Pad");
    EXPECT_EQ (fwk::params::preset::metaOf (library.wrapperFor ("u:Pad 3")).name, "Live Pad");
    // The user's other files stay where they were, and so does their folder.
    EXPECT_EQ (namesIn (presetsFolder().getChildFile ("Live")), juce::StringArray ("curve.vlmcurve", "notes.txt"));

    write (presetsFolder().getChildFile ("Empty/Only.vlmpreset"), presetText ("Only"));
    library.refresh();
    EXPECT_TRUE (library.deleteFolder ("Empty", true));
    EXPECT_FALSE (presetsFolder().getChildFile ("Empty").exists());
}

TEST_F (LibraryChanges, ImportingSingleFiles)
{
    Library library (Kind::presets);
    const auto pad = write (outside ("Pad.vlmpreset"), withPort ("Pad"));

    // Success leaves the reason empty. The stored copy has lost its output port, so the sender's
    // setting doesn't come in with the preset.
    const auto first = library.install (pad);
    EXPECT_EQ (first.installed, 1);
    EXPECT_EQ (first.reason, "");
    const auto stored = library.wrapperFor ("u:Pad");
    ASSERT_TRUE (stored.isValid());
    EXPECT_FALSE (stored.getChild (0).hasProperty (kOutputPortProps.name));

    // A single file whose name is taken is refused with a reason; it is neither overwritten nor
    // given a number.
    const auto again = library.install (pad);
    EXPECT_EQ (again.installed, 0);
    EXPECT_EQ (again.reason, "one with this name is already in your presets");

    struct Case
    {
        juce::String name, text, reason;
    };
    // The extension alone doesn't decide: a curve named .vlmpreset counts as damaged.
    // String::replace changes every match, so Newer raises each version 3 in the text. In Entity
    // the entity refers to itself and could never be fully expanded.
    const Case refused[] = {
        { "Curve.vlmpreset", automationText ("C"), fwk::params::preset::kDamaged },
        { "Cut.vlmpreset", presetText ("C").dropLastCharacters (5), fwk::params::preset::kDamaged },
        { "Foreign.vlmpreset", presetText ("F").replace ("\"Velmora\"", "\"Other\""),
          fwk::params::preset::kOtherPlugin },
        { "Newer.vlmpreset", presetText ("N").replace ("ostraSchemaVersion=\"3\"", "ostraSchemaVersion=\"4\""),
          fwk::params::preset::kNewer },
        { "Entity.vlmpreset",
          "<!DOCTYPE x [<!ENTITY a \"&a;\">]><OstraPreset plugin=\"Velmora\" name=\"&a;\"><Velmora/></OstraPreset>",
          fwk::params::preset::kDamaged },
    };
    for (const auto& c : refused)
    {
        const auto result = library.install (write (outside (c.name), c.text));
        EXPECT_EQ (result.installed, 0) << c.name;
        EXPECT_EQ (result.reason, c.reason) << c.name;
        EXPECT_FALSE (presetsFolder().getChildFile (c.name).exists()) << c.name;
    }

    // A file of the other kind is passed over, not refused: nothing is installed and there is no
    // reason to show. The automations library does the same with the preset file below.
    const auto ignored = library.install (write (outside ("Curve.vlmcurve"), automationText ("C")));
    EXPECT_EQ (ignored.installed, 0);
    EXPECT_EQ (ignored.reason, "");
    EXPECT_FALSE (ignored.conflict);

    const Library automations (Kind::automations);
    EXPECT_EQ (Library (Kind::automations).install (pad).reason, "");
}

TEST_F (LibraryChanges, ImportingAPackAsksWhenItsFolderExistsAndAppliesEachAnswer)
{
    Library library (Kind::presets);
    // Of the four items the curve is skipped and the second Pad becomes Pad 2, giving three files.
    // Their folder is named after the pack's file, Show, not after the name Pack inside it.
    const auto packFile =
        write (outside ("Show.vlmpack"),
               pack ({ withPort ("Pad"), presetText ("Pad"), presetText ("Lead"), automationText ("Curve") }));
    const auto first = library.install (packFile);
    EXPECT_EQ (first.installed, 3);
    const auto show = presetsFolder().getChildFile ("Show");
    EXPECT_EQ (namesIn (show), juce::StringArray ("Lead.vlmpreset", "Pad 2.vlmpreset", "Pad.vlmpreset"));
    EXPECT_FALSE (library.wrapperFor ("u:Show/Pad").getChild (0).hasProperty (kOutputPortProps.name));

    // With the folder there, install writes nothing and reports the conflict. The caller then has
    // to choose a Resolution and call installPack.
    const auto second = library.install (packFile);
    EXPECT_TRUE (second.conflict);
    EXPECT_EQ (second.installed, 0);

    // merge keeps what is there
    write (show.getChildFile ("Pad.vlmpreset"), presetText ("Mine"));
    show.getChildFile ("Lead.vlmpreset").deleteFile();
    show.getChildFile ("Pad 2.vlmpreset").deleteFile();
    // The count is 1, for Lead. Both Pad items find Pad.vlmpreset already there and are dropped,
    // so the second one must not slip in as Pad 2.
    EXPECT_EQ (library.installPack (packFile, Resolution::merge), 1);
    EXPECT_EQ (fwk::params::preset::metaOf (library.wrapperFor ("u:Show/Pad")).name, "Mine");
    EXPECT_TRUE (show.getChildFile ("Lead.vlmpreset").existsAsFile());
    EXPECT_FALSE (show.getChildFile ("Pad 2.vlmpreset").exists());

    // replace deletes this kind's files first and keeps the rest
    write (show.getChildFile ("Extra.vlmpreset"), presetText ("Extra"));
    write (show.getChildFile ("curve.vlmcurve"), automationText ("C"));
    EXPECT_EQ (library.installPack (packFile, Resolution::replace), 3);
    EXPECT_EQ (namesIn (show),
               juce::StringArray ("curve.vlmcurve", "Lead.vlmpreset", "Pad 2.vlmpreset", "Pad.vlmpreset"));

    // keepBoth makes "Show 2", then "Show 3"
    EXPECT_EQ (library.installPack (packFile, Resolution::keepBoth), 3);
    EXPECT_EQ (library.installPack (packFile, Resolution::keepBoth), 3);
    EXPECT_TRUE (presetsFolder().getChildFile ("Show 2/Pad 2.vlmpreset").existsAsFile());
    EXPECT_TRUE (presetsFolder().getChildFile ("Show 3/Lead.vlmpreset").existsAsFile());
}

TEST_F (LibraryChanges, APackThatCannotBeWrittenWholeLeavesTheFolderAsItWas)
{
    Library library (Kind::presets);
    // 128 two-byte characters: a legal name, but too long for a file name.
    const auto tooLong = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 128);
    // Lead could be written, but the other name takes 256 bytes before its extension. Using both
    // shows that one failed item undoes the whole import.
    const auto packFile = write (outside ("Show.vlmpack"), pack ({ presetText ("Lead"), presetText (tooLong) }));

    // A first import that writes nothing leaves no folder behind to conflict with later.
    const auto onlyLong = write (outside ("Long.vlmpack"), pack ({ presetText (tooLong) }));
    EXPECT_EQ (library.install (onlyLong).installed, 0);
    EXPECT_FALSE (presetsFolder().getChildFile ("Long").exists());
    EXPECT_FALSE (library.install (onlyLong).conflict);

    const auto show = presetsFolder().getChildFile ("Show");
    write (show.getChildFile ("Mine.vlmpreset"), presetText ("Mine"));
    write (show.getChildFile ("curve.vlmcurve"), automationText ("C"));
    // Replace would remove Mine, so a failure must leave it in place or bring it back. The presets
    // folder may then hold nothing but Show: no working folder stays beside it.
    EXPECT_EQ (library.installPack (packFile, Resolution::replace), 0);
    EXPECT_EQ (namesIn (show), juce::StringArray ("curve.vlmcurve", "Mine.vlmpreset"));
    EXPECT_EQ (namesIn (presetsFolder()), juce::StringArray ("Show"));
    EXPECT_EQ (fwk::params::preset::metaOf (library.wrapperFor ("u:Show/Mine")).name, "Mine");
}

TEST_F (LibraryChanges, PacksWithNothingUsableOrNoFolderName)
{
    Library library (Kind::presets);
    const auto onlyCurves = library.install (write (outside ("Curves.vlmpack"), pack ({ automationText ("C") })));
    EXPECT_EQ (onlyCurves.installed, 0);
    EXPECT_EQ (onlyCurves.reason, "");
    EXPECT_FALSE (presetsFolder().getChildFile ("Curves").exists());

    const auto foreign = library.install (write (outside ("F.vlmpack"), pack ({ presetText ("P") }, "Other")));
    EXPECT_EQ (foreign.reason, fwk::params::preset::kOtherPlugin);

    // The folder would be named after the file without its extension. That leaves two dots for the
    // first and two question marks for the second, neither of them usable.
    for (const auto* name : { "...vlmpack", "??.vlmpack" })
    {
        const auto noName = library.install (write (outside (name), pack ({ presetText ("P") })));
        EXPECT_EQ (noName.reason, "a folder can't have its name") << name;
    }

    const auto damaged = library.install (write (outside ("D.vlmpack"), "<OstraPack"));
    EXPECT_EQ (damaged.reason, fwk::params::preset::kDamaged);
}

TEST_F (LibraryChanges, PackItemsWithoutALegalNameAreWrittenAsUntitled)
{
    Library library (Kind::presets);
    // saveUser refuses the name ///, but an import doesn't lose the item over it. Both items fall
    // back to Untitled, and one gets the number 2.
    const auto result =
        library.install (write (outside ("Odd.vlmpack"), pack ({ presetText ("///"), presetText ("") })));
    EXPECT_EQ (result.installed, 2);
    EXPECT_EQ (namesIn (presetsFolder().getChildFile ("Odd")),
               juce::StringArray ("Untitled 2.vlmpreset", "Untitled.vlmpreset"));
    EXPECT_NE (entryOf (library, "u:Odd/Untitled"), nullptr);
    EXPECT_NE (entryOf (library, "u:Odd/Untitled 2"), nullptr);
}

TEST_F (LibraryChanges, ExportingAFolderAsAPack)
{
    Library library (Kind::presets);
    EXPECT_EQ (library.exportPackXml (""), "");
    write (presetsFolder().getChildFile ("Loose.vlmpreset"), withPort ("Loose"));
    write (presetsFolder().getChildFile ("Live/Pad.vlmpreset"), presetText ("Pad"));
    write (presetsFolder().getChildFile ("Live/bad.vlmpreset"), "<OstraPreset");
    write (presetsFolder().getChildFile ("Broken/bad.vlmpreset"), "<nope/>");

    // The library was made before these files were written and isn't refreshed, so the export has
    // to find them itself. An empty folder name takes in the loose presets alone, without
    // Live/Pad.
    const auto loose = fwk::params::preset::parsePack (library.exportPackXml (""), "Velmora");
    ASSERT_TRUE (loose.isValid());
    EXPECT_EQ (loose["name"].toString(), "My Velmora Presets");
    EXPECT_EQ (loose["author"].toString(), "");
    ASSERT_EQ (loose.getNumChildren(), 1);
    EXPECT_FALSE (loose.getChild (0).getChild (0).hasProperty (kOutputPortProps.name));
    // The user's own file keeps its port.
    EXPECT_TRUE (library.wrapperFor ("u:Loose").getChild (0).hasProperty (kOutputPortProps.name));

    const auto live = fwk::params::preset::parsePack (library.exportPackXml (" Live "), "Velmora");
    EXPECT_EQ (live["name"].toString(), "Live");
    EXPECT_EQ (live.getNumChildren(), 1);
    EXPECT_EQ (library.exportPackXml ("Broken"), "");
    EXPECT_EQ (Library (Kind::automations).packNameFor (""), "My Automations");

    // The files menu's cheap test offers exactly the folders the export gives a pack for.
    for (const juce::String folder : { "", " Live ", "Live", "Broken", "Nope", "..", "/" })
        EXPECT_EQ (library.hasPackEntries (folder), library.exportPackXml (folder).isNotEmpty()) << folder;
    EXPECT_FALSE (Library (Kind::automations).hasPackEntries (""));
}
