/*
 * Checks that setting a lock or key action marks the processor's state as changed only if the
 * value differs from the one held, and that a slot's note parameter is rounded to a whole MIDI
 * note when read as its trigger. Both tests work on the fixture's one processor through its
 * setters.
 */
#include "SlotFixture.h"

namespace
{

class OutputChoices : public vlm::test::SlotFixture
{
};

TEST_F (OutputChoices, LocksAndKeyActionsMarkTheStateOnlyWhenTheyChange)
{
    struct Case
    {
        const char* what;
        std::function<void (VlmProcessor&)> set;
        bool changes;
    };

    // The rows share one processor and build on each other, so their order matters: "output lock
    // on again" changes nothing only because the row before it turned the lock on.
    const Case cases[] {
        { "output lock on", [] (VlmProcessor& p) { p.setOutputLocked (true); }, true },
        { "output lock on again", [] (VlmProcessor& p) { p.setOutputLocked (true); }, false },
        { "output lock off", [] (VlmProcessor& p) { p.setOutputLocked (false); }, true },
        { "thru lock off as it was", [] (VlmProcessor& p) { p.setThruLocked (false); }, false },
        { "thru lock on", [] (VlmProcessor& p) { p.setThruLocked (true); }, true },
        { "key released: Keeps Going as it was",
          [] (VlmProcessor& p) { p.setNoteOffAction (vlm::NoteOffAction::keepsGoing); }, false },
        { "key pressed again: Stops", [] (VlmProcessor& p) { p.setPressAgainAction (vlm::PressAgainAction::stops); },
          true },
        { "key pressed again: Stops again",
          [] (VlmProcessor& p) { p.setPressAgainAction (vlm::PressAgainAction::stops); }, false },
    };

    for (const auto& c : cases)
    {
        forgetChanges();
        c.set (*processor);
        EXPECT_EQ (processor->isStateChanged(), c.changes) << c.what;
    }
}

TEST_F (OutputChoices, TheTriggerNoteIsRoundedToAMidiNote)
{
    processor->setParam (3, vlm::Field::note, 60.4f);
    EXPECT_EQ (processor->triggerOf (3), 60);
    // A half rounds up: 60.4 gives 60, 60.5 gives 61.
    processor->setParam (3, vlm::Field::note, 60.5f);
    EXPECT_EQ (processor->triggerOf (3), 61);
    processor->setParam (3, vlm::Field::note, 127.0f);
    EXPECT_EQ (processor->triggerOf (3), 127);
}

} // namespace
