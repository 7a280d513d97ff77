/*
 * Feeds note-ons straight into a processor's processBlock, then runs the view's poll by hand and
 * reads back which slot is focused and which are chosen. Ten slots get a note each, and the play
 * helper first checks that the processor recorded the right slot as last started, so a failure
 * later on points at the view. The setting under test lives outside the fixture, so its value is
 * saved, switched on for the test and put back at the end.
 */
#include "PanelFixture.h"

#include "model/Preferences.h"
#include "update_ui/ReportPanel.h"
#include "update_ui/UpdateUi.h"

#include <gtest/gtest.h>

// Select on trigger: a played trigger moves the selection to its slot through the view's polling,
// unless several slots are chosen, the setting is off, or something the user is busy with holds it.

namespace
{
class SelectOnTrigger : public vlm::test::FieldPanel
{
protected:
    SelectOnTrigger()
    {
        copy->prepareToPlay (48000.0, 256);
        for (int i = 0; i < 10; ++i)
        {
            set (i, vlm::Field::on, 1.0f);
            set (i, vlm::Field::note, (float) noteOf (i));
            set (i, vlm::Field::mode, 0.0f); // seconds: a start needs no host tempo
            set (i, vlm::Field::len, 1.0f);
        }
        vlm::mac::selectOnTrigger.store (true);
    }

    ~SelectOnTrigger() override { vlm::mac::selectOnTrigger.store (before); }

    // Slots 0 to 9 take notes 40 to 49, so no two share a trigger: slot 6 starts on note 46 alone.
    static int noteOf (int slot) { return 40 + slot; }

    /** One block into the copy with the slot's trigger note, as a host plays it. */
    void play (int slot)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, noteOf (slot), (juce::uint8) 100), 0);
        juce::AudioBuffer<float> audio (0, 256);
        copy->processBlock (audio, midi);
        // The cast keeps the low 32 bits, which hold the started slot's token. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_EQ ((uint32_t) copy->getLastStarted(), copy->getSlotToken (slot)) << "slot " << slot << " started";
    }

    // Scans all 256 bits, not just the ten slots in use, so a stray bit further up would show. The
    // result is in ascending order.
    std::vector<int> chosenOf() const
    {
        std::vector<int> slots;
        for (int i = 0; i < 256; ++i)
            if (view->chosen.test ((size_t) i))
                slots.push_back (i);
        return slots;
    }

    // Read while the members are initialised, before the constructor's body stores true, so it
    // holds the value from before the test.
    bool before = vlm::mac::selectOnTrigger.load();
};

TEST_F (SelectOnTrigger, TheNewestStartedSlotBecomesTheOnlyChosenAndFocusedSlot)
{
    choose ({ 2 });
    // The order goes down and then up, so following the highest or the lowest started slot instead
    // of the newest would fail.
    for (const auto slot : { 6, 3, 9 })
    {
        play (slot);
        view->timerCallback();
        EXPECT_EQ (view->focusedSlot, slot);
        EXPECT_EQ (chosenOf(), std::vector<int> { slot });
    }
}

TEST_F (SelectOnTrigger, SeveralChosenSlotsOrTheSettingOffLeaveTheSelectionAndTakeTheTriggerAsSeen)
{
    choose ({ 1, 4 });
    play (7);
    view->followTrigger();
    EXPECT_EQ (view->focusedSlot, 1);
    EXPECT_EQ (chosenOf(), (std::vector<int> { 1, 4 }));

    choose ({ 5 });
    vlm::mac::selectOnTrigger.store (false);
    play (8);
    view->followTrigger();
    EXPECT_EQ (view->focusedSlot, 5);
    // No note is played between the two polls. The one made while the setting was off has already
    // used up slot 8's start, so switching back on finds nothing new.
    vlm::mac::selectOnTrigger.store (true);
    view->followTrigger();
    EXPECT_EQ (view->focusedSlot, 5) << "a trigger played while the setting was off is not followed later";
}

TEST_F (SelectOnTrigger, ACardAPickerOrTypingInAFieldHoldsTheTriggerUntilItCloses)
{
    struct Case
    {
        const char* what;
        std::function<void (VlmView&)> open, close;
    };
    const Case cases[] = {
        { "the question card",
          [] (VlmView& v)
          {
              v.confirm.ask (
                  "Load this preset?", "Text", "YES, LOAD IT", [] {}, true);
          },
          [] (VlmView& v) { v.confirm.close(); } },
        { "the report card", [] (VlmView& v) { v.reportPanel->open (true); },
          [] (VlmView& v) { v.reportPanel->close(); } },
        { "the update card", [] (VlmView& v) { v.updates->updatePanel.setVisible (true); },
          [] (VlmView& v) { v.updates->updatePanel.setVisible (false); } },
        { "the What's New card", [] (VlmView& v) { v.updates->whatsNewPanel.setVisible (true); },
          [] (VlmView& v) { v.updates->whatsNewPanel.setVisible (false); } },
        // Without a window no quick entry holds the keys: each picker holds by being open.
        { "the CC picker", [] (VlmView& v) { v.openCcPicker (false); }, [] (VlmView& v) { v.deskPicker.close(); } },
        { "the trigger-note picker", [] (VlmView& v) { v.openNotePicker(); },
          [] (VlmView& v) { v.notePicker.close(); } },
        // Typing open in a field, whether or not it holds the keys.
        { "typing in the Channel field", [] (VlmView& v) { v.channelField.beginEdit(); },
          [] (VlmView& v) { v.channelField.endEdit (false, false); } },
        { "typing in the Signature field",
          [] (VlmView& v) { v.signatureField.beginEdit (vlm::ui::SignatureField::numerator); },
          [] (VlmView& v) { v.signatureField.endEdit (false, vlm::ui::SignatureField::none, false); } },
    };
    for (const auto& c : cases)
    {
        // The cases share one view, and the case before left slot 5 focused, so each starts again
        // from slot 0.
        choose ({ 0 });
        c.open (*view);
        EXPECT_TRUE (view->followHeld()) << c.what;
        // It is slot 5 in every case, so a repeated start of the same slot has to count as a new
        // trigger.
        play (5);
        view->timerCallback();
        EXPECT_EQ (view->focusedSlot, 0) << c.what << " keeps the slot it shows";
        EXPECT_EQ (chosenOf(), std::vector<int> { 0 }) << c.what;

        c.close (*view);
        EXPECT_FALSE (view->followHeld()) << c.what;
        // No second note is played: the held start was kept rather than taken as seen, unlike one
        // played while the setting is off.
        view->timerCallback();
        EXPECT_EQ (view->focusedSlot, 5) << "once " << c.what << " closes the held trigger is followed";
    }
}
} // namespace
