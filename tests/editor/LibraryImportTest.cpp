/*
 * Takes files in and out of the libraries through a scripted file dialog, with the test giving the
 * user's answers. An import asks for files, reads them, asks about each pack whose folder already
 * exists, and then lists the refused files in one notice on a browser. An export asks where to
 * save and writes the pack once the dialog is answered, reporting failures on the lane's status
 * text. Both share chooserOpen, so while one dialog is open a new import does nothing.
 */
#include "editor/LibraryImportFixture.h"

using namespace vlm::test::library_import;

TEST_F (LibraryImport, TheImportDialogAsksForTheThreeKindsFromTheDesktop)
{
    view->importFiles();
    ASSERT_EQ (dialogs.asked().size(), 1u);
    // Each request is recorded with an open part and a save part, and the `save` flag tells which
    // one applies.
    const auto& asked = dialogs.asked()[0].open;
    EXPECT_FALSE (dialogs.asked()[0].save);
    EXPECT_EQ (asked.title, "Import Presets, Automations or Packs");
    EXPECT_EQ (asked.patterns, "*.vlmpreset;*.vlmcurve;*.vlmpack");
    EXPECT_EQ (asked.startFolder, vlm::platform::paths().desktopFolder);
    EXPECT_TRUE (asked.severalFiles);
    EXPECT_TRUE (view->chooserOpen);

    view->importFiles();
    EXPECT_EQ (dialogs.asked().size(), 1u) << "a second import waits for the open dialog";
    // Cancelling has to clear chooserOpen too, or every later import would be ignored.
    dialogs.cancel();
    EXPECT_FALSE (view->chooserOpen);
    EXPECT_FALSE (view->presetBrowser->isVisible()) << "a cancelled import shows nothing";
    EXPECT_FALSE (view->automationBrowser->isVisible());
}

TEST_F (LibraryImport, GoodFilesComeInAndRefusedOnesAreListedWithTheirReasons)
{
    // Two files that come in and four that are refused, each for its own reason: another plugin's
    // preset, a text cut short, a file of no known kind, and a pack that reads well but holds
    // nothing.
    const auto good = fileOutside ("Good.vlmpreset", presetText ("Good"));
    const auto curve = fileOutside ("Curve.vlmcurve", automationText ("Curve"));
    const auto foreign = fileOutside ("Foreign.vlmpreset", presetText ("Foreign", "OtherSynth"));
    // Dropping the last 20 characters removes the end of the XML, so the text no longer parses.
    const auto damaged = fileOutside ("Damaged.vlmpreset", presetText ("Damaged").dropLastCharacters (20));
    const auto stray = fileOutside ("Notes.txt", "just words");
    const auto emptyPack = fileOutside ("Empty.vlmpack", fwk::params::preset::wrapPack ({}, "Empty", "Me", "Velmora"));

    importThroughDialog ({ good, curve, foreign, damaged, stray, emptyPack });

    EXPECT_TRUE (view->presetLibrary.wrapperFor ("u:Good").isValid());
    EXPECT_TRUE (view->automationLibrary.wrapperFor ("u:Curve").isValid());
    EXPECT_FALSE (view->presetLibrary.wrapperFor ("u:Foreign").isValid());

    using fwk::params::preset::importRefusal;
    // The title counts the refused files, their lines follow in the order they were chosen, and
    // the closing line appears because "Good" and "Curve" did come in.
    const juce::StringArray expected {
        "4 files weren't imported",
        importRefusal (foreign, fwk::params::preset::kOtherPlugin),
        importRefusal (damaged, fwk::params::preset::kDamaged),
        importRefusal (stray, "it isn't a preset, an automation or a pack"),
        importRefusal (emptyPack, "it holds nothing Velmora can use"),
        "The rest came in.",
    };
    EXPECT_TRUE (view->presetBrowser->isVisible()) << "the notice shows on the presets browser";
    EXPECT_EQ (noticeOf (*view->presetBrowser), expected);
    // The refusals are emptied once shown, so the next notice cannot repeat them, while the count
    // of imported files stays readable.
    EXPECT_TRUE (view->pendingRefusals.isEmpty());
    EXPECT_EQ (view->pendingImported, 2);
}

TEST_F (LibraryImport, OneUnreadableFileIsOneLineAndNothingCameIn)
{
    // The tag is never closed, so the file cannot be parsed at all.
    const auto damaged = fileOutside ("Broken.vlmcurve", "<OstraPreset plugin=\"Velmora\"");
    // With the automations browser open the notice belongs there; with none open, as in the test
    // above, it goes to the presets browser.
    view->openBrowser (*view->automationBrowser, false);
    importThroughDialog ({ damaged });
    EXPECT_TRUE (view->automationBrowser->isVisible()) << "the open automations browser shows the notice";
    EXPECT_EQ (noticeOf (*view->automationBrowser),
               (juce::StringArray { "This file wasn't imported",
                                    fwk::params::preset::importRefusal (damaged, fwk::params::preset::kDamaged) }));
}

TEST_F (LibraryImport, APackWhoseFolderExistsIsAskedAboutAndEachAnswerHolds)
{
    // "Live" holds A and B; the pack is taken, then B leaves the library, so that a merge has
    // something to bring.
    auto& library = view->presetLibrary;
    ASSERT_TRUE (library.createFolder ("Live"));
    for (const auto* name : { "A", "B" })
        ASSERT_TRUE (library.saveUser (name, presetText (name), "Live").isNotEmpty());
    // The pack keeps both A and B, whatever is deleted from the library later.
    const auto pack = packOf (library, "Live", "Live.vlmpack");
    // Refused in every round, so there is always a notice, whose last line tells whether anything
    // came in.
    const auto foreign = fileOutside ("Other.vlmpreset", presetText ("Other", "OtherSynth"));

    struct Case
    {
        Choice choice;
        juce::StringArray expectedIds; // the user entries afterwards
        juce::String lastNoticeLine;
    };
    // Each round starts with only "u:Live/A". Merge and Replace both end with A and B in "Live",
    // Keep Both leaves "Live" alone and puts the pack in "Live 2", and Cancel brings nothing, so
    // the notice ends with the refusal itself.
    const Case cases[] = {
        { Choice::Merge, { "u:Live/A", "u:Live/B" }, "The rest came in." },
        { Choice::Replace, { "u:Live/A", "u:Live/B" }, "The rest came in." },
        { Choice::KeepBoth, { "u:Live 2/A", "u:Live 2/B", "u:Live/A" }, "The rest came in." },
        { Choice::Cancel,
          { "u:Live/A" },
          fwk::params::preset::importRefusal (foreign, fwk::params::preset::kOtherPlugin) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.choice);
        // Undoes what the round before brought: "Live 2" from Keep Both, and B from Merge or
        // Replace. Without this, Cancel would find entries it did not cause.
        library.deleteFolder ("Live 2", false);
        library.deleteUser ("u:Live/B");

        importThroughDialog ({ pack, foreign });
        EXPECT_TRUE (view->presetBrowser->isVisible()) << "the browser of the conflict opens";
        ASSERT_TRUE (answerConflict (*view->presetBrowser, c.choice));

        library.refresh();
        juce::StringArray ids;
        for (const auto& e : library.entries)
            if (e.user)
                ids.add (e.id);
        auto expectedIds = c.expectedIds;
        // Both lists are sorted the same way, so the comparison does not depend on the library's
        // order.
        ids.sort (false);
        expectedIds.sort (false);
        EXPECT_EQ (ids.joinIntoString (","), expectedIds.joinIntoString (","));
        const auto notice = noticeOf (*view->presetBrowser);
        ASSERT_FALSE (notice.isEmpty());
        // Only the foreign preset counts as refused. A pack the user cancelled is not listed, so
        // the title stays singular.
        EXPECT_EQ (notice[0], "This file wasn't imported");
        EXPECT_EQ (notice[notice.size() - 1], c.lastNoticeLine);
        // Closed again, so that the next round shows the conflict opening the browser by itself.
        view->closeBrowsers (false);
    }
}

TEST_F (LibraryImport, APackOfBothKindsIsAskedTwicePresetsFirst)
{
    ASSERT_TRUE (view->presetLibrary.createFolder ("Show"));
    ASSERT_TRUE (view->automationLibrary.createFolder ("Show"));
    ASSERT_TRUE (view->presetLibrary.saveUser ("P", presetText ("P"), "Show").isNotEmpty());
    ASSERT_TRUE (view->automationLibrary.saveUser ("C", automationText ("C"), "Show").isNotEmpty());
    // One wrapper of each kind in a single pack, and both libraries already have a "Show" folder,
    // so each has its own conflict.
    juce::Array<juce::ValueTree> wrappers;
    wrappers.add (view->presetLibrary.wrapperFor ("u:Show/P"));
    wrappers.add (view->automationLibrary.wrapperFor ("u:Show/C"));
    const auto pack = fileOutside ("Show.vlmpack", fwk::params::preset::wrapPack (wrappers, "Show", "Me", "Velmora"));

    importThroughDialog ({ pack });
    EXPECT_TRUE (view->presetBrowser->isVisible());
    // The second question comes only after this answer, on the other browser. The two answers are
    // independent: each library makes its own "Show 2".
    ASSERT_TRUE (answerConflict (*view->presetBrowser, Choice::KeepBoth));
    EXPECT_TRUE (view->automationBrowser->isVisible()) << "then the automations browser asks";
    ASSERT_TRUE (answerConflict (*view->automationBrowser, Choice::KeepBoth));
    EXPECT_TRUE (view->presetLibrary.wrapperFor ("u:Show 2/P").isValid());
    EXPECT_TRUE (view->automationLibrary.wrapperFor ("u:Show 2/C").isValid());
    EXPECT_TRUE (noticeOf (*view->automationBrowser).isEmpty()) << "nothing refused, nothing shown";
}

TEST_F (LibraryImport, TheFilesMenuOffersImportExportAndTheFolder)
{
    auto& library = view->automationLibrary;
    ASSERT_TRUE (library.createFolder ("Empty"));
    ASSERT_TRUE (library.createFolder ("Full"));
    ASSERT_TRUE (library.saveUser ("Loose One", automationText ("Loose One"), {}).isNotEmpty());
    ASSERT_TRUE (library.saveUser ("Inside", automationText ("Inside"), "Full").isNotEmpty());

    juce::PopupMenu menu;
    view->fillFilesMenu (library, menu);
    EXPECT_EQ (vlm::test::itemTexts (menu),
               juce::StringArray (vlm::test::dots ("Import"), "Export Folder as Pack", "Show in Finder"));
    const auto* import = vlm::test::itemOf (menu, vlm::test::dots ("Import"));
    ASSERT_NE (import, nullptr);
    EXPECT_TRUE (import->isEnabled);
    const auto* exportItem = vlm::test::itemOf (menu, "Export Folder as Pack");
    ASSERT_NE (exportItem, nullptr);
    EXPECT_TRUE (exportItem->isEnabled);
    // "Loose Automations" stands for the entries outside any folder. "Empty" is missing from the
    // list because it holds nothing.
    const auto& packFolders = vlm::test::subMenuOf (menu, "Export Folder as Pack");
    EXPECT_EQ (vlm::test::itemTexts (packFolders), juce::StringArray ("Loose Automations", "Full"))
        << "a folder without entries cannot be a pack";

    vlm::test::pick (menu, "Show in Finder");
    ASSERT_EQ (opener.revealed().size(), 1u);
    // The folder revealed is the automations' own, since the menu was filled for that library.
    EXPECT_EQ (opener.revealed()[0], library.kindFolder());

    // While the export dialog is open, import and export wait and the menu says so.
    vlm::test::pick (packFolders, "Full");
    ASSERT_EQ (dialogs.waiting(), 1);
    juce::PopupMenu during;
    view->fillFilesMenu (library, during);
    EXPECT_FALSE (vlm::test::itemOf (during, vlm::test::dots ("Import"))->isEnabled);
    EXPECT_FALSE (vlm::test::itemOf (during, "Export Folder as Pack")->isEnabled);
    view->importFiles();
    EXPECT_EQ (dialogs.waiting(), 1) << "Import does nothing while the export dialog is open";
}

TEST_F (LibraryImport, AnExportAnsweredAfterTheEditorClosedStillWritesThePack)
{
    auto& library = view->presetLibrary;
    ASSERT_TRUE (library.createFolder ("Tour"));
    ASSERT_TRUE (library.saveUser ("Night", presetText ("Night"), "Tour").isNotEmpty());
    // Taken while the view is alive: `library` belongs to it and must not be touched after the
    // reset below.
    const auto expected = library.exportPackXml ("Tour");

    view->presetBrowser->onExport ("Tour");
    ASSERT_EQ (dialogs.asked().size(), 1u);
    const auto& asked = dialogs.asked()[0].saveRequest;
    EXPECT_EQ (asked.title, "Export as a Pack");
    EXPECT_EQ (asked.proposed, vlm::platform::paths().desktopFolder.getChildFile (
                                   juce::File::createLegalFileName (library.packNameFor ("Tour")) + ".vlmpack"));
    EXPECT_EQ (asked.pattern, "*.vlmpack");
    EXPECT_TRUE (asked.warnBeforeOverwriting);

    // The dialog is still waiting when the view goes. Its answer must therefore do the writing
    // without the view or its library.
    view.reset();
    const auto target = outside.getChildFile ("Tour.vlmpack");
    ASSERT_TRUE (dialogs.answer ({ target }));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    const auto text = bytes.toString();
    // These three bytes are the UTF-8 byte order mark, which the file must not begin with.
    EXPECT_FALSE (text.startsWith (juce::String::fromUTF8 ("\xef\xbb\xbf")));
    // The file has CRLF line ends. Existing ones are first reduced to LF, since replacing LF
    // directly would turn "\r\n" into "\r\r\n".
    EXPECT_EQ (text, expected.replace ("\r\n", "\n").replace ("\n", "\r\n"));
}

TEST_F (LibraryImport, AFailedExportWriteIsSaidAndLogged)
{
    auto& library = view->presetLibrary;
    ASSERT_TRUE (library.saveUser ("Loose", presetText ("Loose"), {}).isNotEmpty());
    // An ordinary file used as the parent of the target path, so nothing can be created beneath it
    // and the write has to fail.
    const auto blocker = fileOutside ("NotAFolder", "a file where a folder should be");

    view->exportPack (library, {});
    ASSERT_TRUE (dialogs.answer ({ blocker.getChildFile ("Pack.vlmpack") }));
    // The failed write still ends the dialog's turn, so the next import or export can start.
    EXPECT_FALSE (view->chooserOpen);
    // The status text gives just the file's name, while the log has the full path for finding the
    // cause.
    EXPECT_EQ (view->lane.statusText(), "The pack couldn't be saved as Pack.vlmpack.");
    EXPECT_TRUE (vlm::log::recent (4000).contains ("Export: the pack could not be written to " +
                                                   blocker.getChildFile ("Pack.vlmpack").getFullPathName()));
}

// The export always ends up with the .vlmpack extension, so "Set.xml" turns into "Set.vlmpack".
// The dialog asked only about the name it was given, so a file already under the swapped name has
// to be left alone.
TEST_F (LibraryImport, TheExtensionSwapNeverOverwritesAFileTheDialogDidNotWarnAbout)
{
    auto& library = view->presetLibrary;
    ASSERT_TRUE (library.saveUser ("Loose", presetText ("Loose"), {}).isNotEmpty());
    const auto existing = fileOutside ("Set.vlmpack", "precious");

    struct Case
    {
        juce::String chosen;
        bool written;
    };
    const Case cases[] = {
        { "Set.xml", false },    // swapped onto the existing pack: refused
        { "Set", false },        // no extension: the same
        { "Set.vlmpack", true }, // the dialog warned about this very file
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        // Restored in every round, because changed content is how the test detects that the pack
        // was written.
        existing.replaceWithText ("precious");
        // Clears the status text, so a message found below was said in this round.
        view->lane.say ({}, false);
        view->exportPack (library, {});
        ASSERT_TRUE (dialogs.answer ({ outside.getChildFile (c.chosen) }));
        EXPECT_EQ (existing.loadFileAsString() != "precious", c.written);
        // Nothing may appear under the unswapped name either: a refused export leaves no "Set.xml"
        // or "Set" behind.
        EXPECT_FALSE (outside.getChildFile (c.chosen).existsAsFile() && c.chosen != "Set.vlmpack");
        if (! c.written)
        {
            EXPECT_EQ (view->lane.statusText(), "A file named Set.vlmpack is already there, so the pack wasn't saved.");
        }
    }
}

// The export gives up before opening a dialog. chooserOpen must stay false, since no answer would
// ever come to clear it.
TEST_F (LibraryImport, AnExportOfAFolderWithoutEntriesAsksNothing)
{
    ASSERT_TRUE (view->presetLibrary.createFolder ("Bare"));
    view->exportPack (view->presetLibrary, "Bare");
    EXPECT_TRUE (dialogs.asked().empty());
    EXPECT_FALSE (view->chooserOpen);
}

TEST_F (LibraryImport, CancellingAConflictWhileOtherFilesCameInSaysNothingOfThem)
{
    auto& library = view->presetLibrary;
    liveHoldsA();
    const auto pack = packOf (library, "Live", "Live.vlmpack");
    const auto good = fileOutside ("Fresh.vlmpreset", presetText ("Fresh"));
    const auto foreign = fileOutside ("Other.vlmpreset", presetText ("Other", "OtherSynth"));

    importThroughDialog ({ good, pack, foreign });
    // Checked before the question is answered: a single preset does not wait for the pack's
    // conflict.
    EXPECT_TRUE (library.wrapperFor ("u:Fresh").isValid());
    ASSERT_TRUE (answerConflict (*view->presetBrowser, Choice::Cancel));
    // "Fresh" did come in, yet after a cancel the notice has no line about the rest, as that could
    // be read as including the cancelled pack.
    EXPECT_EQ (noticeOf (*view->presetBrowser),
               (juce::StringArray { "This file wasn't imported",
                                    fwk::params::preset::importRefusal (foreign, fwk::params::preset::kOtherPlugin) }));
}
