/*
 * Checks how the main view follows its processor by polling: a test changes the processor, runs
 * the view's timer callback by hand and reads what the controls then show. One table covers the
 * captions, texts and enabled states of the controls, one fresh processor and view per row. Other
 * tests count repaints and host notifications over many passes, or look at work done on some
 * passes only, such as the preset check. Since no test waits for the real timer, the number of
 * passes is exact, and tests that need a slower tick simply run enough passes to reach it.
 */
#include "editor/EditorFixture.h"
#include "editor/VlmView.h"
#include "processor/VlmProcessor.h"

#include <functional>

namespace
{
using vlm::Field;
using vlm::SlotMessage;
using vlm::test::makeCopy;

// The dash, arrow and middle dot in the expected texts are written as UTF-8 bytes; juce::String's
// plain constructor is meant for ASCII and would not turn them into those characters.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

/** Counts every repaint that reaches the view, its own and each visible child's: a repaint
    climbs the parents and invalidates the view's cached image on its way. */
struct RepaintCounter : juce::CachedComponentImage
{
    int count = 0;
    void paint (juce::Graphics&) override {}
    // Returning true tells JUCE to carry on with the repaint as usual; false would end it here.
    // Whole and partial repaints come in through separate calls, so both are counted.
    bool invalidateAll() override
    {
        ++count;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++count;
        return true;
    }
    void releaseResources() override {}
};

/** Counts the host notifications of unsaved changes. */
struct HostListener : juce::AudioProcessorListener
{
    int changes = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // A processor change can also report latency, program or parameter info; those are left
        // out so that the count stands for unsaved state alone.
        if (details.nonParameterStateChanged)
            ++changes;
    }
};

class Polling : public vlm::test::EditorTest
{
protected:
    // Ends with one pass, so a test starts from a view that has already taken in the eight slots,
    // and its own first pass shows just what it changed.
    Polling()
    {
        copy->setSlotCount (8);
        view = std::make_unique<VlmView> (*copy);
        view->timerCallback();
    }

    void setPlain (int slot, Field field, float plain) { copy->setParam (slot, field, plain); }

    void pass() { view->timerCallback(); }

    // Declared before the view, which holds a reference to it: members are destroyed in reverse
    // order, so the view goes first.
    std::unique_ptr<VlmProcessor> copy = makeCopy();
    std::unique_ptr<VlmView> view;
};

/** A console pick of the X32 (one MIDI channel) on slot 0: input 1's fader. */
void pickX32Fader (VlmProcessor& copy)
{
    copy.setDesk (vlm::desks::deskIndexOf ("behringer-x32"));
    copy.followConcertDesk();
    copy.pickDeskControl (0, vlm::desks::Pick {});
}
} // namespace

TEST_F (Polling, AChangeOnTheProcessorShowsAfterTheNextPass)
{
    const auto dash = utf8 ("\xe2\x80\x94");
    // One row of the table: the change is made between two passes, and the check sees the view
    // after the second.
    struct Case
    {
        const char* name;
        std::function<void (VlmProcessor&)> change;
        std::function<void (VlmView&)> check;
    };
    const std::vector<Case> cases {
        { "message CC", [] (VlmProcessor& p) { p.setParam (0, Field::msg, (float) SlotMessage::cc); },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "CC");
              EXPECT_EQ (v.ccField.caption, "CC");
              EXPECT_EQ (v.ccField.fixedText, "");
              EXPECT_FALSE (v.ccIsNrpn);
          } },
        { "14-bit CC above 31 shows as CC",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::msg, (float) SlotMessage::cc14);
              // MIDI pairs controllers 0 to 31 with 32 to 63 for the low seven bits. 40 has no
              // such partner, so the slot keeps its 14-bit setting while the menu says CC and the
              // tooltip tells why.
              p.setParam (0, Field::cc, 40.0f);
          },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "CC");
              EXPECT_TRUE (v.messageMenu.tooltip.endsWith ("CC 40 sends a plain CC."));
          } },
        { "14-bit CC at 31",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::msg, (float) SlotMessage::cc14);
              // 31 is the last controller with a partner, 63, so this is the upper edge of real
              // 14-bit control and needs no hint.
              p.setParam (0, Field::cc, 31.0f);
          },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "14-bit CC");
              EXPECT_EQ (v.messageMenu.tooltip, "");
          } },
        { "NRPN rebinds the CC field", [] (VlmProcessor& p) { p.setParam (0, Field::msg, (float) SlotMessage::nrpn); },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "NRPN");
              EXPECT_TRUE (v.ccIsNrpn);
          } },
        { "pitch bend has no number",
          [] (VlmProcessor& p) { p.setParam (0, Field::msg, (float) SlotMessage::pitchBend); },
          [dash] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "Pitch Bend");
              // A pitch bend message carries a channel and a value but no controller number, so
              // the field shows a dash instead of a stale number.
              EXPECT_EQ (v.ccField.fixedText, dash);
          } },
        { "a console message without its console",
          [] (VlmProcessor& p) { p.setParam (0, Field::msg, (float) SlotMessage::mute); },
          [dash] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "Mute");
              EXPECT_EQ (v.ccField.fixedText, dash);
              EXPECT_TRUE (v.messageMenu.tooltip.startsWith ("A mixing console's message."));
          } },
        { "a console control", [] (VlmProcessor& p) { pickX32Fader (p); },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "X32");
              EXPECT_EQ (v.ccField.caption, "X32");
              EXPECT_TRUE (v.ccShowsDesk);
              EXPECT_EQ (v.ccField.fixedText, v.processor.getDeskLabel (0));
              EXPECT_NE (v.ccField.fixedText, "");
              EXPECT_EQ (v.consoleChip.text, "X32");
              // The readout comes in two parts, before and after, and the label with its unit may
              // stand in either, so the check accepts both.
              EXPECT_TRUE (v.lane.getReadout().before.contains (v.processor.getDeskLabel (0) + ", in dB") ||
                           v.lane.getReadout().after.contains (v.processor.getDeskLabel (0) + ", in dB"));
          } },
        { "a console of several channels shows its channel",
          [] (VlmProcessor& p)
          {
              p.setDesk (vlm::desks::deskIndexOf ("ah-dlive"));
              // The channel appears in the chip as the same number that is set here, with no shift
              // by one.
              p.setDeskChannel (3);
              p.followConcertDesk();
          },
          [] (VlmView& v) { EXPECT_EQ (v.consoleChip.text, utf8 ("DLIVE \xc2\xb7 CH 3")); } },
        { "a fan of CCs lists its numbers",
          [] (VlmProcessor& p)
          {
              // Two targets on one slot, CC 7 and CC 9. The field has to name the second as well
              // as the first, and a click on it opens the picker because one typed number could
              // not describe both.
              vlm::desks::Target a { (uint8_t) SlotMessage::cc, 1, 7, -1 }, b { (uint8_t) SlotMessage::cc, 1, 9, -1 };
              p.setTargets (0, { a, b }, false);
          },
          [] (VlmView& v)
          {
              EXPECT_TRUE (v.ccClickOpensPicker);
              EXPECT_TRUE (v.ccField.fixedText.contains ("9")) << v.ccField.fixedText;
              EXPECT_FALSE (v.ccField.fixedText.startsWith ("CC"));
          } },
        { "tempo following MainStage in a dotted quarter",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::mode, 1.0f);
              p.setParam (0, Field::tsrc, 1.0f);
              p.setParam (0, Field::beat, (float) vlm::BeatUnit::dottedQuarter);
              // The host counts 120 quarter notes a minute. A dotted quarter lasts one and a half
              // quarters, so the field shows 120 / 1.5 = 80.
              p.setHostTempo (120.0);
          },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.tempoField.fixedText, "80");
              EXPECT_TRUE (v.mainStageToggle.on);
          } },
        { "tempo curve ending at 1.25 draws the arrow",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::mode, 1.0f);
              p.setParam (0, Field::tsrc, 1.0f);
              p.setParam (0, Field::beat, (float) vlm::BeatUnit::dottedQuarter);
              p.setHostTempo (120.0);
              // The curve's values multiply the tempo: it starts at 80 x 1.0 = 80 and ends at 80 x
              // 1.25 = 100, and the field shows both ends.
              p.editTempo (0, vlm::test::clipOf ({ 1.0f, 1.25f }));
          },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.tempoField.fixedText, utf8 ("80 \xe2\x86\x92 100"));
              EXPECT_TRUE (v.tempoChip.automated);
          } },
        { "a host tempo out of range shows the slot's own",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::mode, 1.0f);
              p.setParam (0, Field::tsrc, 1.0f);
              // The slot follows the host here too, but 12000 is refused as a tempo and the slot's
              // own 120, which this row never sets, is shown in its place.
              p.setHostTempo (12000.0);
          },
          [] (VlmView& v) { EXPECT_EQ (v.tempoField.fixedText, "120"); } },
        { "one bar",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::mode, 2.0f);
              // Mode 2 counts the length in bars, mode 1 in beats and mode 0 in seconds. A length
              // of exactly 1 takes the singular word, while 1.5 in the next row takes the plural.
              p.setParam (0, Field::len, 1.0f);
          },
          [] (VlmView& v) { EXPECT_EQ (v.lengthField.suffix, " bar"); } },
        { "one and a half bars",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::mode, 2.0f);
              p.setParam (0, Field::len, 1.5f);
          },
          [] (VlmView& v) { EXPECT_EQ (v.lengthField.suffix, " bars"); } },
        { "one beat",
          [] (VlmProcessor& p)
          {
              p.setParam (0, Field::mode, 1.0f);
              p.setParam (0, Field::len, 1.0f);
          },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.lengthField.suffix, " beat");
              EXPECT_EQ (v.timeMode.selected, 1);
              EXPECT_TRUE (v.laneTools.isMusical());
          } },
        { "seconds dim the tempo controls", [] (VlmProcessor& p) { p.setParam (0, Field::mode, 0.0f); },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.lengthField.suffix, " s");
              // The controls have different types, so each is cast to the common base to let the
              // list have one element type.
              for (juce::Component* c : { (juce::Component*) &v.tempoField, (juce::Component*) &v.mainStageToggle,
                                          (juce::Component*) &v.beatChip, (juce::Component*) &v.signatureField,
                                          (juce::Component*) &v.tempoChip })
              {
                  EXPECT_FALSE (c->isEnabled());
                  // JUCE keeps a component's transparency in eight bits, so 0.38 comes back as 97
                  // / 255, about 0.3804. The tolerance is a little wider than one such step.
                  EXPECT_NEAR (c->getAlpha(), 0.38f, 0.005f);
              }
          } },
        { "a drawn curve dims Start and End",
          [] (VlmProcessor& p) { p.setParam (0, Field::curve, (float) vlm::CurveKind::drawn); },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.curveShape.selected, 0);
              // A drawn curve carries its own values from end to end, so Start and End have
              // nothing to set; the S-curve row checks that they come back to full strength.
              EXPECT_FALSE (v.startField.isEnabled());
              EXPECT_NEAR (v.endField.getAlpha(), 0.38f, 0.005f);
          } },
        { "an S-curve", [] (VlmProcessor& p) { p.setParam (0, Field::curve, (float) vlm::CurveKind::sCurve); },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.curveShape.selected, 4);
              EXPECT_TRUE (v.startField.isEnabled());
              EXPECT_FLOAT_EQ (v.startField.getAlpha(), 1.0f);
          } },
        { "a program change",
          [] (VlmProcessor& p)
          {
              // The program is stored as 4 and shown as 5, since the field counts programs from 1.
              // A program change has a single number and nothing to sweep, hence the dashes in
              // Start and End and the disabled curve choice.
              vlm::desks::Target program { vlm::kProgramChangeKind, 1, 4, -1 };
              p.setTargets (0, { program }, false);
          },
          [dash] (VlmView& v)
          {
              EXPECT_EQ (v.messageMenu.caption, "Program");
              EXPECT_EQ (v.ccField.fixedText, "5");
              EXPECT_EQ (v.startField.fixedText, dash);
              EXPECT_EQ (v.endField.fixedText, dash);
              EXPECT_FALSE (v.curveShape.isEnabled());
              EXPECT_TRUE (v.ccClickOpensPicker);
          } },
        { "the power dot", [] (VlmProcessor& p) { p.setParam (0, Field::on, 1.0f); },
          [] (VlmView& v) { EXPECT_TRUE (v.dot.getToggleState()); } },
        { "a slot name", [] (VlmProcessor& p) { p.setSlotName (0, "Verse"); },
          [] (VlmView& v) { EXPECT_EQ (v.nameBox.getText(), "Verse"); } },
        { "the thru choice and its lock",
          [] (VlmProcessor& p)
          {
              p.setThru (vlm::Thru::none);
              // Locks the thru choice alone; the output lock is checked as well to show that the
              // two are kept apart.
              p.setThruLocked (true);
          },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.thruMode.selected, 2);
              EXPECT_TRUE (v.thruLock.locked);
              EXPECT_FALSE (v.outputLock.locked);
          } },
        { "the output choice", [] (VlmProcessor& p) { p.setOutput (vlm::Output::both); },
          [] (VlmView& v)
          {
              EXPECT_EQ (v.outputMode.selected, 2);
              EXPECT_TRUE (v.outputMode.isEnabled());
          } },
        { "several trigger notes",
          [] (VlmProcessor& p)
          {
              vlm::NoteSet set;
              set.add (60);
              set.add (64);
              p.setTriggerNotes (0, set);
          },
          [] (VlmView& v)
          {
              EXPECT_TRUE (v.triggerShowsNotes);
              EXPECT_NE (v.triggerField.fixedText, "");
          } },
        { "undo becomes possible",
          [] (VlmProcessor& p)
          {
              // The value is watched inside an open step before it changes, so the step knows what
              // to go back to. Ending the step makes undo possible, and redo stays off because
              // nothing has been undone.
              p.beginStep ("Start");
              p.watchValues ({ 0 }, { Field::start });
              p.setParam (0, Field::start, 9.0f);
              p.endStep();
          },
          [] (VlmView& v)
          {
              EXPECT_TRUE (v.header.canUndo);
              EXPECT_FALSE (v.header.canRedo);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The view refers to the processor, so it has to go before the processor is replaced. A
        // new pair per row also keeps one row's settings out of the next.
        view.reset();
        copy = makeCopy();
        copy->setSlotCount (8);
        view = std::make_unique<VlmView> (*copy);
        // Lets the view take in the untouched processor first; the check then proves that a later
        // pass notices a difference, not just that a new view starts out right.
        pass();
        c.change (*copy);
        pass();
        c.check (*view);
    }
}

TEST_F (Polling, APassWithNothingChangedWritesAndRepaintsNothing)
{
    // Sets up the texts that take the most working out, a followed tempo with a curve and a
    // console label, since those are the likeliest to be written again without need.
    setPlain (0, Field::mode, 1.0f);
    setPlain (0, Field::tsrc, 1.0f);
    copy->setHostTempo (120.0);
    copy->editTempo (0, vlm::test::clipOf ({ 1.0f, 1.25f }));
    pickX32Fader (*copy);
    auto* counter = new RepaintCounter();
    view->setCachedComponentImage (counter); // the view owns it
    // JUCE drops the repaints of a hidden component before it asks the cached image, so a hidden
    // view would leave the count at zero and the test would pass for nothing.
    view->setVisible (true);
    // These passes take in the setup above; their repaints are expected and are cleared from the
    // count below.
    for (int i = 0; i < 3; ++i)
        pass();

    // A change still reaches the counter, so the counting itself works.
    counter->count = 0;
    setPlain (0, Field::start, 30.0f);
    pass();
    EXPECT_GT (counter->count, 0);

    // Twenty passes cover the host and preset ticks.
    counter->count = 0;
    // Kept to show that the tempo's remembered state stays the same too, which a repaint count
    // alone would not tell.
    const auto tempoKey = view->tempoShown;
    for (int i = 0; i < 20; ++i)
        pass();
    EXPECT_EQ (counter->count, 0);
    EXPECT_EQ (view->tempoShown, tempoKey);
}

TEST_F (Polling, TheHostIsToldEveryTenthPass)
{
    HostListener host;
    copy->addListener (&host);
    for (int i = 0; i < 10; ++i)
        pass(); // lines the counter up whatever the constructor's passes did
    // The expected count starts from the view's own tick counter, so the test holds wherever that
    // counter stands.
    const auto ticks = view->flushTicks;
    host.changes = 0;
    for (int i = 1; i <= 30; ++i)
    {
        // Marked again before each pass, so there is something to tell at every flush and the rate
        // of telling depends on the ticks alone.
        copy->markStateChanged();
        pass();
        // Whole-number division gives the flushes reached so far. With ticks at 0 and ten ticks to
        // a flush, passes 1 to 9 expect 0, pass 10 expects 1 and pass 30 expects 3.
        const auto told = (ticks + i) / VlmView::kTicksPerFlush;
        EXPECT_EQ (host.changes, told) << "pass " << i;
    }
    // The listener lives on this function's stack while the processor lives on in the fixture, so
    // it has to be taken off before the function ends.
    copy->removeListener (&host);
}

TEST_F (Polling, TheSaveNoticeShowsOnlyInFullScreenAndNeverOnTheFirstPass)
{
    auto saveOnce = [this]
    {
        juce::MemoryBlock block;
        // Eight requests in quick succession stand for one burst; the pauses further down keep one
        // burst apart from the next.
        for (int i = 0; i < 8; ++i)
            copy->getStateInformation (block);
    };
    bool fullScreen = true;
    // The fixture's view has already had its first pass, so a new one is made to have that pass
    // still ahead.
    view = std::make_unique<VlmView> (*copy);
    view->sizer.homeCopy = copy.get();
    // Captured by reference, so changing the local flag further down changes the answer the view
    // gets on its next pass.
    view->sizer.isFullScreen = [&fullScreen] { return fullScreen; };
    saveOnce();
    pass(); // the first pass only takes the count
    EXPECT_EQ (view->lane.statusText(), "");

    const auto savesBefore = copy->getHostSaves();
    juce::Thread::sleep (200); // a new burst
    saveOnce();
    // Makes sure the burst was counted as a new save; otherwise a missing notice below could come
    // from the count and not from the view.
    ASSERT_GT (copy->getHostSaves(), savesBefore);
    pass();
    EXPECT_EQ (view->lane.statusText(), "The save reached MainStage.");
    EXPECT_FALSE (view->lane.statusIsWarning());

    // Clears the earlier notice, so that an empty text after the next pass means no new one was
    // written.
    view->lane.say ("", false);
    fullScreen = false;
    juce::Thread::sleep (200); // a new burst
    saveOnce();
    pass();
    EXPECT_EQ (view->lane.statusText(), "");
}

TEST_F (Polling, AStateLoadWithFiveChosenKeepsOnlyTheFocusedSlot)
{
    view->selectSlot (1);
    // A shift-click extends the choice from the selected slot: 1 to 5, both ends included, makes
    // five slots.
    view->clickSlot (5, juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    ASSERT_EQ (view->chosenSlots().size(), 5u);
    const auto focused = view->focusedSlot;

    juce::MemoryBlock state;
    copy->getStateInformation (state);
    // The state goes back in exactly as it came out, so no value differs and the smaller choice
    // comes from the load itself.
    copy->setStateInformation (state.getData(), (int) state.getSize());
    pass();
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { focused });
    EXPECT_EQ (view->anchorSlot, focused);
    // The preset file is looked at again at the next preset tick.
    EXPECT_TRUE (view->presetDirty);
    // Eight passes are enough to reach a preset tick wherever the tick counter stands.
    for (int i = 0; i < 8; ++i)
        pass();
    EXPECT_FALSE (view->presetDirty);
}

TEST_F (Polling, DroppingTheSlotCountBelowTheFocusedSlotChoosesTheLast)
{
    view->selectSlot (6);
    // Slots count from 0, so a count of 3 leaves 0 to 2. Slot 6 is gone, and the focus moves to 2,
    // the last that remains.
    copy->setSlotCount (3);
    pass();
    EXPECT_EQ (view->focusedSlot, 2);
    EXPECT_EQ (view->chosenSlots(), std::vector<int> { 2 });
    EXPECT_EQ (view->shownCount, 3);
}

TEST_F (Polling, ThePresetNameFallsBackToTheIdsFileName)
{
    // With an empty name the header takes the part of the id after the last slash, dropping the
    // folder.
    copy->setPresetMark ("u:Band/Opening Song", "");
    for (int i = 0; i < 8; ++i)
        pass();
    EXPECT_EQ (view->header.presetName, "Opening Song");
    EXPECT_TRUE (view->header.modified); // no such file: nothing to compare with

    // The id stays the same and just the name is added, which shows that a given name wins over
    // the file name.
    copy->setPresetMark ("u:Band/Opening Song", "Given Name");
    for (int i = 0; i < 8; ++i)
        pass();
    EXPECT_EQ (view->header.presetName, "Given Name");
}

TEST_F (Polling, TheTempoChipInSecondsLivesOnlyWhileTheTempoWindowIsOpen)
{
    setPlain (0, Field::mode, 0.0f);
    pass();
    EXPECT_FALSE (view->tempoChip.isEnabled());
    view->toggleTempo(); // opens the window and polls at once
    ASSERT_TRUE (view->tempoCard->isVisible());
    // In seconds the tempo controls are off, but the chip stays live while the window is open, so
    // it can still be used for that window. Once it closes, the chip goes back to following the
    // time mode like the tempo field.
    EXPECT_TRUE (view->tempoChip.isEnabled());
    EXPECT_TRUE (view->tempoChip.windowOpen);
    view->tempoCard->close (true);
    pass();
    EXPECT_FALSE (view->tempoChip.isEnabled());
    EXPECT_FALSE (view->tempoChip.windowOpen);
    EXPECT_FALSE (view->tempoField.isEnabled());
}

TEST_F (Polling, ConsoleWordsFollowTheConcertsChoice)
{
    pickX32Fader (*copy);
    pass();
    ASSERT_TRUE (view->ccShowsDesk);
    const auto chipWidth = view->consoleChip.getWidth();
    EXPECT_GT (chipWidth, 0);

    // A desk of -1 means no console. The slot keeps the message it got from the fader, so the view
    // has to drop the console's label and the dB wording while still showing that message.
    copy->setDesk (-1);
    copy->followConcertDesk();
    pass();
    EXPECT_EQ (view->consoleChip.text, "NONE");
    EXPECT_FALSE (view->ccShowsDesk);
    // The fader's own message kind shows, with the hint to choose its console.
    EXPECT_EQ (view->messageMenu.caption, "Console CC");
    EXPECT_TRUE (view->messageMenu.tooltip.startsWith ("A mixing console's message."));
    EXPECT_FALSE (view->lane.getReadout().before.contains (", in dB"));
}
