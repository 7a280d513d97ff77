/*
 * Drives a VlmView over a VlmProcessor and checks how loading, saving, moving, renaming and
 * deleting library entries reach the copy's preset id, the slots' marks, the undo history and the
 * two browsers. Tests put user entries into the view's own libraries, act through the view or
 * through a browser's callbacks, then read the result back from the copy, the browser and the
 * library. An id such as "u:Live/Opener" names a user entry by folder and name, so a move or a
 * folder rename changes it and whatever holds it has to follow. Loading over unsaved changes stops
 * at the confirm question until the test answers it.
 */
#include "editor/EditorFixture.h"
#include "editor/RowEvents.h"
#include "editor/VlmView.h"
#include "presets/AutomationFiles.h"
#include "presets/PresetFiles.h"
#include "processor/VlmProcessor.h"

namespace
{
using vlm::Field;
using vlm::test::makeCopy;

/** An automation of `values` evenly spaced, in bars. */
vlm::presets::Automation automationOf (std::initializer_list<float> values)
{
    vlm::presets::Automation a;
    // Mode, duration and signature are the same in every automation made here, so two of them
    // differ by their clip alone and a test can tell them apart by comparing clips.
    a.mode = 2;
    a.duration = 4.0f;
    a.signature = 2;
    a.clip = vlm::test::clipOf (values);
    return a;
}

// The text of a library file around `content`. Presets and automations share this wrapper, so both
// libraries' saveUser can take the result.
juce::String wrapped (const juce::ValueTree& content, const juce::String& name)
{
    fwk::params::preset::Meta meta;
    meta.name = name;
    meta.author = "Tester";
    return fwk::params::preset::wrap (content, meta, "Velmora", 3);
}

class LibraryGlue : public vlm::test::EditorTest
{
protected:
    LibraryGlue()
    {
        // The slot count is set before the view exists, so the view is built over four slots and
        // no test starts with a change of count. The tick is run by hand because a timer fires
        // only while the message loop runs.
        copy->setSlotCount (4);
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
    }

    /** A user preset of a copy with `slots` slots; its id. */
    juce::String userPreset (const juce::String& name, int slots, const juce::String& folder = {})
    {
        // A second processor supplies the state, so making a preset leaves the tested copy's
        // slots, preset id and undo history alone. The text goes straight to the library, past the
        // view's own save.
        auto other = makeCopy();
        other->setSlotCount (slots);
        const auto id = view->presetLibrary.saveUser (name, wrapped (other->presetState(), name), folder);
        // A failed save is reported but does not stop the test here: gtest's ASSERT macros return
        // without a value, so they cannot be used in a function that returns one. The caller then
        // goes on with an empty id.
        EXPECT_TRUE (id.isNotEmpty()) << name;
        return id;
    }

    juce::String userAutomation (const juce::String& name, std::initializer_list<float> values,
                                 const juce::String& folder = {})
    {
        // An empty `folder` puts the entry in the kind folder itself: "B" becomes "u:B", while "A"
        // with the folder "Live" becomes "u:Live/A".
        const auto id = view->automationLibrary.saveUser (
            name, wrapped (vlm::presets::automationTree (automationOf (values)), name), folder);
        EXPECT_TRUE (id.isNotEmpty()) << name;
        return id;
    }

    /** An edit the copy's preset does not hold. */
    void editSomething() { vlm::test::writeField (*copy, 0, Field::start, 0.37f); }

    // Runs the confirm card's first button, the one that says yes, by calling its handler
    // directly. The question must already be showing; closing the card instead is the way to
    // decline.
    void answerYes() { view->confirm.firstButton().onClick(); }

    // Declared before `view`, so it is built first and destroyed last: the view is made from a
    // reference to it and must go first.
    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmView> view;
};

// One mark per slot in slot order, with an empty string for an unmarked slot. Comparing the whole
// array also proves that the slots which should be left alone were.
juce::StringArray marksOf (const VlmProcessor& copy)
{
    juce::StringArray marks;
    for (int i = 0; i < copy.getSlotCount(); ++i)
        marks.add (copy.getMark (i));
    return marks;
}
} // namespace

TEST_F (LibraryGlue, AnUnchangedCopyLoadsAtOnceAndTheOpenBrowserMarksTheNewRow)
{
    // A fresh copy of 4 slots differs from Init; a preset it just loaded it holds unchanged.
    view->loadPresetNow (userPreset ("Five", 5));
    // Saving "Three" goes only to the library, so the copy still holds "Five" unchanged and
    // loadPreset below has no reason to ask.
    const auto id = userPreset ("Three", 3);
    view->openBrowser (*view->presetBrowser, false);
    // Index 4 is the last of the five slots. After the load only 0 to 2 exist, so the focus has to
    // come down to 2.
    view->selectSlot (4);
    view->loadPreset (id);

    EXPECT_FALSE (view->confirm.isVisible());
    EXPECT_EQ (copy->getSlotCount(), 3);
    EXPECT_EQ (copy->getPresetId(), id);
    EXPECT_TRUE (view->presetBrowser->isVisible()) << "a load leaves the browser open";
    EXPECT_EQ (view->presetBrowser->currentId, id);
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 2 }) << "the focused slot, clamped to the new count";
    EXPECT_FALSE (copy->canUndo()) << "a load is no undo step";
}

// The question tells the user which shared settings a load will change, and that depends on the
// two locks. All four combinations are checked in full, along with both ways of answering.
TEST_F (LibraryGlue, ALoadOverUnsavedChangesAsksUnderEveryLockState)
{
    const auto first = juce::String ("It replaces every slot's settings, names and drawings");
    const auto second =
        juce::String (" This copy has changes that aren't saved in a preset, and a load can't be undone.");
    struct Case
    {
        bool output, thru;
        juce::String message;
    };
    // Each message is the opening, then what gets set, then the warning, then what stays. With
    // Output locked and Thru free, the middle names MIDI Thru alone and the tail says that Output
    // stays.
    const Case cases[] = {
        { false, false, first + ", and sets Output, its port and MIDI Thru." + second },
        { true, false, first + ", and sets MIDI Thru." + second + " Output is locked, so it stays as it is." },
        { false, true,
          first + ", and sets Output and its port." + second + " MIDI Thru is locked, so it stays as it is." },
        { true, true, first + "." + second + " Output and MIDI Thru are locked, so they stay as they are." },
    };

    const auto start = userPreset ("Start", 3);
    const auto target = userPreset ("Target Song", 5);
    for (const auto& c : cases)
    {
        // Numbers the cases 0 to 3 in a failure report: Output locked adds 2 and Thru locked adds
        // 1, so Output alone reads as 2.
        SCOPED_TRACE ((int) c.output * 2 + (int) c.thru);
        // Every round goes back to "Start" and then edits it. Without the edit the copy would
        // match its preset, and loadPreset would load at once instead of asking.
        view->loadPresetNow (start);
        copy->setOutputLocked (c.output);
        copy->setThruLocked (c.thru);
        editSomething();

        view->loadPreset (target);
        ASSERT_TRUE (view->confirm.isVisible());
        EXPECT_EQ (view->confirm.getTitle(), "Load Target Song?");
        EXPECT_EQ (view->confirm.getMessage(), c.message);
        EXPECT_EQ (view->confirm.firstButton().getText(), "YES, LOAD IT");
        EXPECT_EQ (copy->getSlotCount(), 3) << "nothing loads before the answer";
        view->confirm.close();
        EXPECT_EQ (copy->getSlotCount(), 3) << "cancelling leaves everything as it was";
        EXPECT_EQ (copy->getPresetId(), start);
    }

    // The last round left the edit in place and both locks on, so this asks once more. The locks
    // hold back only Output and Thru: the slots and the preset id still come from the target.
    view->loadPreset (target);
    answerYes();
    EXPECT_EQ (copy->getSlotCount(), 5);
    EXPECT_EQ (copy->getPresetId(), target);
}

// The title takes the preset's name from the library's listing, and "u:Nowhere" has no entry there
// to give one. The edit is what makes the question appear at all.
TEST_F (LibraryGlue, TheQuestionNamesAnUnlistedPresetThisPreset)
{
    view->loadPresetNow (userPreset ("Start", 3));
    editSomething();
    view->loadPreset ("u:Nowhere");
    ASSERT_TRUE (view->confirm.isVisible());
    EXPECT_EQ (view->confirm.getTitle(), "Load this preset?");
    answerYes();
    EXPECT_EQ (copy->getSlotCount(), 3) << "an id that does not resolve loads nothing";
}

TEST_F (LibraryGlue, TheChevronsWrapAndStartAnUnlistedIdAtAnEnd)
{
    // Two user presets guarantee at least two entries whatever else the library lists, so the
    // first and last differ and entries[1] exists.
    userPreset ("Alpha", 2);
    userPreset ("Omega", 6);
    view->presetLibrary.refresh();
    const auto& entries = view->presetLibrary.entries;
    ASSERT_GE (entries.size(), 2u);
    // Copies of the ids, not references into `entries`, because stepping may refresh the library
    // while the loop runs.
    const auto firstId = entries.front().id;
    const auto lastId = entries.back().id;

    struct Case
    {
        juce::String from;
        int delta;
        juce::String expected;
    };
    // Stepping on from the last entry gives the first, and back from the first gives the last. An
    // id outside the listing has no position, so +1 begins at the first entry and -1 at the last.
    const Case cases[] = {
        { "u:Unlisted", +1, firstId }, { "u:Unlisted", -1, lastId },   { lastId, +1, firstId },
        { firstId, -1, lastId },       { firstId, +1, entries[1].id },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.from + " " + juce::String (c.delta));
        // This changes the id alone and loads nothing. The slots keep what the round before left,
        // so a listed preset may count as changed too, and the question is answered whenever it
        // shows.
        copy->setPresetMark (c.from, {});
        view->stepPreset (c.delta);
        if (view->confirm.isVisible())
            answerYes(); // an unlisted preset cannot be compared, so it counts as changed
        EXPECT_EQ (view->currentPresetId(), c.expected);
    }
}

// The target folder comes from the id the copy carries, not from anything chosen in the browser.
// "u:Live/Opener" gives "Live"; a factory preset or no preset at all gives the kind folder.
TEST_F (LibraryGlue, APresetIsSavedIntoTheFolderOfThePresetItCameFrom)
{
    ASSERT_TRUE (view->presetLibrary.createFolder ("Live"));
    struct Case
    {
        juce::String presetId, name, expectedId;
    };
    const Case cases[] = {
        { "u:Live/Opener", "Encore", "u:Live/Encore" },
        { "f:Init", "Plain", "u:Plain" },
        { "", "None Yet", "u:None Yet" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // "Opener" does not have to exist: only the folder part of the id matters for the save.
        copy->setPresetMark (c.presetId, {});
        view->openBrowser (*view->presetBrowser, true);
        fwk::params::preset::Meta meta;
        meta.name = "  " + c.name + " ";
        meta.author = "Pat";
        EXPECT_TRUE (view->savePreset (meta));
        EXPECT_EQ (copy->getPresetId(), c.expectedId);
        EXPECT_EQ (copy->getPresetName(), c.name) << "the name is trimmed";
        EXPECT_FALSE (view->presetBrowser->isVisible()) << "a save closes the browser";
        EXPECT_TRUE (view->presetLibrary.wrapperFor (c.expectedId).isValid());
    }
    // The author typed in a save becomes the one offered next time.
    EXPECT_EQ (view->presetLibrary.defaultAuthor(), "Pat");
    EXPECT_FALSE (copy->canUndo()) << "saving records no undo step";
}

// savePreset returns false when the name is empty. The browser then stays up with its form, so the
// user can type a name and try again; only a successful save closes it.
TEST_F (LibraryGlue, AFailedSaveKeepsTheBrowserOpen)
{
    view->openBrowser (*view->presetBrowser, true);
    fwk::params::preset::Meta meta; // no name
    EXPECT_FALSE (view->savePreset (meta));
    EXPECT_TRUE (view->presetBrowser->isVisible());
}

TEST_F (LibraryGlue, AnAutomationLoadsIntoTheChosenSlotsAsOneUndoStep)
{
    const auto id = userAutomation ("Swell", { 0.0f, 40.0f, 127.0f });
    // Slot 1's clip stands for all three after the undo, because the slots of this copy start out
    // with equal clips.
    const auto before = copy->getAutomation (1).clip;
    view->selectSlot (0);
    // A shift click extends the choice from the focused slot 0 through slot 2, so slot 1 is chosen
    // without being clicked.
    view->clickSlot (2, juce::ModifierKeys::shiftModifier);
    ASSERT_EQ (view->chosenSlots(), (std::vector<int> { 0, 1, 2 }));

    view->openBrowser (*view->automationBrowser, false);
    view->loadFromLibrary (id);

    // Compared exactly, so the values must also come unchanged through the text the library
    // stored. Slot 3 lies outside the choice and must get no mark.
    const auto loaded = automationOf ({ 0.0f, 40.0f, 127.0f }).clip;
    for (int slot : { 0, 1, 2 })
    {
        EXPECT_EQ (copy->getAutomation (slot).clip, loaded) << slot;
        EXPECT_EQ (copy->getMark (slot), id) << slot;
    }
    EXPECT_EQ (copy->getMark (3), "");
    EXPECT_EQ (copy->getUndoName(), "Load Automation into 3 Slots");
    EXPECT_TRUE (view->automationBrowser->isVisible());
    EXPECT_EQ (view->automationBrowser->currentId, id);

    // A single undo has to bring back all three clips. Had each slot been its own step, canUndo
    // would still be true afterwards.
    copy->undo();
    for (int slot : { 0, 1, 2 })
        EXPECT_EQ (copy->getAutomation (slot).clip, before) << slot;
    EXPECT_FALSE (copy->canUndo()) << "the three slots were one step";
}

// A mark says which library entry a slot's clip came from. Loading an entry equal to the clip
// already there has nothing to undo, yet the mark must still be set.
TEST_F (LibraryGlue, LoadingTheAutomationASlotHoldsRecordsNothingButMarksIt)
{
    const auto id = userAutomation ("Ramp", { 10.0f, 90.0f });
    view->selectSlot (1);
    view->loadFromLibrary (id);
    ASSERT_TRUE (copy->canUndo());
    EXPECT_EQ (copy->getUndoName(), "Load Automation");
    copy->setMark (1, "u:Elsewhere");
    // Undo followed by redo puts the loaded clip back in the slot, with its undo step in place, as
    // the starting point for the second load.
    copy->undo();
    copy->redo();
    ASSERT_EQ (copy->getAutomation (1).clip, automationOf ({ 10.0f, 90.0f }).clip);

    // Clearing the mark first gives the second load something visible to do: the clip cannot
    // change, so the mark is the only trace it leaves.
    copy->setMark (1, "");
    const auto undoName = copy->getUndoName();
    view->loadFromLibrary (id);
    EXPECT_EQ (copy->getMark (1), id);
    EXPECT_EQ (copy->getUndoName(), undoName) << "nothing changed, so nothing was recorded";
}

TEST_F (LibraryGlue, AnUnreadableAutomationLoadsNothing)
{
    // The clip has a single value, where the automations that load in these tests have two or
    // more.
    const auto id = view->automationLibrary.saveUser (
        "Dot", wrapped (vlm::presets::automationTree (automationOf ({ 50.0f })), "Dot"), {});
    // Holds whether saveUser accepted the file or not: with an empty id, the one it would have had
    // is tried instead. Either way nothing may load, and "u:Missing" covers an id with no file.
    view->loadFromLibrary (id.isNotEmpty() ? id : juce::String ("u:Dot"));
    view->loadFromLibrary ("u:Missing");
    EXPECT_FALSE (copy->canUndo());
    EXPECT_EQ (copy->getMark (0), "");
}

TEST_F (LibraryGlue, TheFocusedSlotsAutomationIsSavedIntoTheFolderOfItsMark)
{
    ASSERT_TRUE (view->automationLibrary.createFolder ("Fades"));
    copy->setDrawn (2, automationOf ({ 0.0f, 127.0f, 0.0f }).clip);
    // "Old" is not in the library. The mark alone supplies the folder "Fades", and the save then
    // replaces it with the new entry's id.
    copy->setMark (2, "u:Fades/Old");
    view->selectSlot (2);
    view->openBrowser (*view->automationBrowser, true);

    fwk::params::preset::Meta meta;
    meta.name = "Peak";
    EXPECT_TRUE (view->saveToLibrary (meta));
    EXPECT_EQ (copy->getMark (2), "u:Fades/Peak");
    EXPECT_FALSE (view->automationBrowser->isVisible());
    // Reads the entry back through the library, so this checks what was stored and not just that
    // the save said yes.
    const auto saved = vlm::presets::automationOf (view->automationLibrary.wrapperFor ("u:Fades/Peak"));
    ASSERT_TRUE (saved.has_value());
    EXPECT_EQ (saved->clip, copy->getAutomation (2).clip);
}

TEST_F (LibraryGlue, OneBrowserShowsAtATimeAndTheMarksFollow)
{
    view->openBrowser (*view->presetBrowser, false);
    EXPECT_TRUE (view->header.browserOpen);
    EXPECT_FALSE (view->libraryButton.on);

    // Slot 0 has the focus from the start, and the save form suggests the focused slot's name.
    copy->setSlotName (0, "Verse Swell");
    view->openBrowser (*view->automationBrowser, true);
    EXPECT_FALSE (view->presetBrowser->isVisible());
    EXPECT_TRUE (view->automationBrowser->isVisible());
    EXPECT_FALSE (view->header.browserOpen);
    EXPECT_TRUE (view->libraryButton.on);
    EXPECT_TRUE (view->automationBrowser->saving);
    EXPECT_EQ (view->automationBrowser->suggestedName, "Verse Swell");

    // The header's button is a toggle: the first call swaps the automations browser for the
    // presets browser, the second closes it and leaves none showing.
    view->header.onBrowsePresets();
    EXPECT_TRUE (view->presetBrowser->isVisible());
    EXPECT_FALSE (view->automationBrowser->isVisible());
    EXPECT_FALSE (view->automationBrowser->saving) << "closing ends the save form";
    EXPECT_TRUE (view->automationBrowser->suggestedName.isEmpty());
    view->header.onBrowsePresets();
    EXPECT_FALSE (view->presetBrowser->isVisible());
    EXPECT_FALSE (view->header.browserOpen);
}

TEST_F (LibraryGlue, SaveOverTheLaneClosesThePresetsBrowserAndOpensTheSaveForm)
{
    copy->setSlotName (1, "Bridge");
    view->selectSlot (1);
    view->openBrowser (*view->presetBrowser, false);

    // A real click does two things in turn, and the test keeps that order: the press closes the
    // browser it falls outside of, then the button's click opens the save form. The other way
    // round, the press would come after the form had opened.
    view->dismissBrowsersOutside (vlm::test::mouseAt (view->saveButton, { 3.0f, 3.0f }, vlm::test::leftButton()));
    EXPECT_FALSE (view->presetBrowser->isVisible());
    view->saveButton.onClick();
    EXPECT_TRUE (view->automationBrowser->isVisible());
    EXPECT_TRUE (view->automationBrowser->saving);
    EXPECT_EQ (view->automationBrowser->suggestedName, "Bridge");

    // A press on the lane closes it; a press inside it does not.
    view->dismissBrowsersOutside (
        vlm::test::mouseAt (*view->automationBrowser, { 5.0f, 5.0f }, vlm::test::leftButton()));
    EXPECT_TRUE (view->automationBrowser->isVisible());
    view->dismissBrowsersOutside (vlm::test::mouseAt (view->lane, { 5.0f, 5.0f }, vlm::test::leftButton()));
    EXPECT_FALSE (view->automationBrowser->isVisible());
}

// Both presses land on the same point of the header. Only pressHitTool differs, so the flag and
// not the position decides whether the browser stays.
TEST_F (LibraryGlue, AHeaderToolPressLeavesThePresetsBrowserOpen)
{
    view->openBrowser (*view->presetBrowser, false);
    view->header.pressHitTool = true;
    view->dismissBrowsersOutside (vlm::test::mouseAt (view->header, { 5.0f, 5.0f }, vlm::test::leftButton()));
    EXPECT_TRUE (view->presetBrowser->isVisible());
    view->header.pressHitTool = false;
    view->dismissBrowsersOutside (vlm::test::mouseAt (view->header, { 5.0f, 5.0f }, vlm::test::leftButton()));
    EXPECT_FALSE (view->presetBrowser->isVisible());
}

// Opening a browser for saving leaves a step for the message loop to run later. If the browser was
// closed or reopened in between, that step belongs to an opening that is over and must do nothing.
TEST_F (LibraryGlue, ALateFocusStepOfAnEarlierOpeningIsVoid)
{
    // These three calls run without the message loop in between, so the first opening's step is
    // still waiting when the browser opens again without its save form.
    view->openBrowser (*view->automationBrowser, true);
    view->closeBrowser (*view->automationBrowser, true);
    view->openBrowser (*view->automationBrowser, false);
    ASSERT_FALSE (view->automationBrowser->saving);
    vlm::test::pump (30);
    EXPECT_FALSE (view->automationBrowser->saving) << "the first opening's save form step must not run";

    // An opening whose step is still current opens its save form again.
    view->closeBrowser (*view->automationBrowser, true);
    view->openBrowser (*view->automationBrowser, true);
    // The form is already up after openBrowser, so it is put away by hand. If `saving` is true
    // after the pump, the waiting step must have set it.
    view->automationBrowser->setSaving (false);
    vlm::test::pump (30);
    EXPECT_TRUE (view->automationBrowser->saving);
}

TEST_F (LibraryGlue, TheAutomationsBrowserFollowsTheFocusedSlotsMark)
{
    copy->setMark (2, "u:Third");
    view->openBrowser (*view->automationBrowser, false);
    // Slot 0 has the focus and no mark, so the browser starts with no current entry.
    EXPECT_EQ (view->automationBrowser->currentId, "");
    view->selectSlot (2);
    // Only a showing browser follows; a view without a window shows nothing, so call the hook.
    view->overlays.automationsBrowserFollow (2);
    EXPECT_EQ (view->currentIdFor (*view->automationBrowser), "u:Third");
}

TEST_F (LibraryGlue, MarksFollowAnAutomationThatMoved)
{
    ASSERT_TRUE (view->automationLibrary.createFolder ("Live"));
    const auto id = userAutomation ("Fade", { 0.0f, 100.0f });
    // Two slots share one entry, so both have to follow it. Slots 1 and 2 have no mark and must
    // not gain one.
    copy->setMark (0, id);
    copy->setMark (3, id);
    view->openBrowser (*view->automationBrowser, false);

    view->automationBrowser->onMove (id, "Live");
    EXPECT_EQ (marksOf (*copy), (juce::StringArray { "u:Live/Fade", "", "", "u:Live/Fade" }));
    EXPECT_EQ (view->automationBrowser->currentId, "u:Live/Fade");
}

// The id is rewritten twice, "u:Opener" to "u:Live/Opener" to "u:Tour/Opener", while the name
// stays "Opener". Looking up the wrapper at the end proves that the id leads to a file and does
// not merely read right.
TEST_F (LibraryGlue, ThePresetIdFollowsAMoveAndAFolderRename)
{
    ASSERT_TRUE (view->presetLibrary.createFolder ("Live"));
    const auto id = userPreset ("Opener", 3);
    view->loadPresetNow (id);
    view->openBrowser (*view->presetBrowser, false);

    view->presetBrowser->onMove (id, "Live");
    EXPECT_EQ (copy->getPresetId(), "u:Live/Opener");
    EXPECT_EQ (copy->getPresetName(), "Opener");

    view->presetBrowser->onRenameFolder ("Live", "Tour");
    EXPECT_EQ (copy->getPresetId(), "u:Tour/Opener");
    EXPECT_TRUE (view->presetLibrary.wrapperFor (copy->getPresetId()).isValid());
    EXPECT_EQ (view->presetBrowser->currentId, "u:Tour/Opener");
}

TEST_F (LibraryGlue, SlotMarksFollowAFolderRename)
{
    ASSERT_TRUE (view->automationLibrary.createFolder ("Live"));
    copy->setMark (0, userAutomation ("A", { 0.0f, 1.0f }, "Live"));
    // "B" lies outside "Live", so renaming that folder must leave its mark as "u:B".
    copy->setMark (1, userAutomation ("B", { 0.0f, 2.0f }));
    view->automationBrowser->onRenameFolder ("Live", "Tour");
    EXPECT_EQ (marksOf (*copy), (juce::StringArray { "u:Tour/A", "u:B", "", "" }));
}

TEST_F (LibraryGlue, DeletingAFolderWithKeepFollowsEachEntryToItsOwnNewId)
{
    // The kind folder already holds a "Song": the kept one takes a number, and the marks must
    // follow the file that moved, not the one that was there.
    ASSERT_TRUE (view->automationLibrary.createFolder ("Live"));
    const auto loose = userAutomation ("Song", { 0.0f, 5.0f });
    const auto inLive = userAutomation ("Song", { 0.0f, 99.0f }, "Live");
    copy->setMark (0, inLive);
    copy->setMark (1, loose);

    view->automationBrowser->onDeleteFolder ("Live", true);
    // The new id is read back, not spelled out, since the library picks the number. The clip then
    // identifies the file: 99 came from the folder, 5 was the loose one.
    const auto moved = copy->getMark (0);
    EXPECT_NE (moved, loose);
    EXPECT_EQ (copy->getMark (1), loose);
    const auto automation = vlm::presets::automationOf (view->automationLibrary.wrapperFor (moved));
    ASSERT_TRUE (automation.has_value()) << moved;
    EXPECT_EQ (automation->clip, automationOf ({ 0.0f, 99.0f }).clip);

    ASSERT_TRUE (view->presetLibrary.createFolder ("Live"));
    userPreset ("Song", 2);
    // The same for presets, told apart by slot count: the loose "Song" has 2 slots and the one in
    // "Live" has 7, so a count of 7 means the copy followed its own file.
    const auto preset = userPreset ("Song", 7, "Live");
    view->loadPresetNow (preset);
    view->presetBrowser->onDeleteFolder ("Live", true);
    const auto wrapper = view->presetLibrary.wrapperFor (copy->getPresetId());
    ASSERT_TRUE (wrapper.isValid()) << copy->getPresetId();
    EXPECT_NE (copy->getPresetId(), "u:Song");
    EXPECT_EQ (copy->contentsOf (wrapper)->count, 7);
}

// Without keep, the entries go with their folder. The slot still holds its old mark, but the
// library no longer finds anything under that id.
TEST_F (LibraryGlue, DeletingAFolderWithoutKeepLeavesTheMarks)
{
    ASSERT_TRUE (view->automationLibrary.createFolder ("Live"));
    const auto id = userAutomation ("Gone", { 0.0f, 5.0f }, "Live");
    copy->setMark (0, id);
    view->automationBrowser->onDeleteFolder ("Live", false);
    EXPECT_EQ (copy->getMark (0), id);
    EXPECT_FALSE (view->automationLibrary.wrapperFor (id).isValid());
}

TEST_F (LibraryGlue, TheBrowsersCallbacksChangeTheLibraryAndRefillTheRows)
{
    auto& browser = *view->automationBrowser;
    const auto id = userAutomation ("Starred", { 0.0f, 9.0f });
    view->openBrowser (browser, false);
    // Searches afresh on each call because the callbacks refill `rows`, which would leave an
    // earlier pointer dangling. It returns null for an absent id, hence the check before each use.
    const auto rowOf = [&browser] (const juce::String& rowId) -> const fwk::ui::PresetBrowser::Row*
    {
        for (const auto& row : browser.rows)
            if (row.id == rowId)
                return &row;
        return nullptr;
    };
    ASSERT_NE (rowOf (id), nullptr);
    EXPECT_FALSE (rowOf (id)->favourite);

    browser.onFavourite (id);
    ASSERT_NE (rowOf (id), nullptr);
    EXPECT_TRUE (rowOf (id)->favourite);

    browser.onCreateFolder ("New Set");
    EXPECT_TRUE (browser.userFolders.contains ("New Set"));

    browser.onDelete (id);
    EXPECT_EQ (rowOf (id), nullptr);
    EXPECT_FALSE (view->automationLibrary.wrapperFor (id).isValid());
}

// The warning about replacing an entry has to look where the save will write, which depends on the
// preset id or the focused slot's mark. "Other" and "Short" exist nowhere; only their folders
// count.
TEST_F (LibraryGlue, WouldReplaceLooksInTheFolderTheSaveGoesTo)
{
    ASSERT_TRUE (view->presetLibrary.createFolder ("Live"));
    userPreset ("Taken", 2, "Live");
    copy->setPresetMark ("u:Live/Other", {});
    EXPECT_TRUE (view->presetBrowser->onWouldReplace ("Taken"));
    copy->setPresetMark ("f:Init", {});
    EXPECT_FALSE (view->presetBrowser->onWouldReplace ("Taken")) << "a factory preset saves into the kind folder";

    ASSERT_TRUE (view->automationLibrary.createFolder ("Fades"));
    userAutomation ("Long", { 0.0f, 1.0f }, "Fades");
    copy->setMark (1, "u:Fades/Short");
    view->selectSlot (1);
    EXPECT_TRUE (view->automationBrowser->onWouldReplace ("Long"));
    // Slot 0 has no mark, so its save goes to the kind folder, where there is no "Long".
    view->selectSlot (0);
    EXPECT_FALSE (view->automationBrowser->onWouldReplace ("Long"));
}

TEST_F (LibraryGlue, AFolderNameTheListingWouldHideIsRefusedWithItsReasonShown)
{
    ASSERT_TRUE (view->presetLibrary.createFolder ("Live"));
    const auto id = userPreset ("Opener", 3);
    view->loadPresetNow (id);
    view->openBrowser (*view->presetBrowser, false);
    auto& browser = *view->presetBrowser;

    // Three ways to give a folder a name, all ending in the same refusal. The renamed case has
    // spaces around its dots, and they do not make it acceptable.
    const struct
    {
        const char* what;
        std::function<void()> ask;
    } cases[] = {
        { "new folder", [&browser] { browser.onCreateFolder ("..."); } },
        { "renamed folder", [&browser] { browser.onRenameFolder ("Live", " .... "); } },
        { "moved preset", [&browser, id] { browser.onMove (id, "..."); } },
    };
    for (const auto& c : cases)
    {
        // Hides the card the previous case left, so that a visible one belongs to this case.
        browser.noticeCard.setVisible (false);
        c.ask();
        EXPECT_TRUE (browser.noticeCard.isVisible()) << c.what;
        EXPECT_EQ (browser.noticeCard.title, "This folder name can't be used") << c.what;
        EXPECT_EQ (browser.noticeCard.body, "A folder's name can't be only dots.") << c.what;
        // The folder list must be exactly "Live": a second entry would mean a folder was created,
        // a different one that the rename went through.
        EXPECT_EQ (browser.userFolders, juce::StringArray ({ "Live" })) << c.what;
        EXPECT_EQ (copy->getPresetId(), id) << c.what;
        EXPECT_TRUE (view->presetLibrary.wrapperFor (id).isValid()) << c.what;
    }
}
