// The footer's port menu and the concert's console menu, walked item by item over the in-memory
// MIDI destinations, and what their choices do to the copy, the concert and the user's settings.

#include "editor/MenuRows.h"
#include "editor/PanelFixture.h"
#include "engine/SharedMidiPort.h"
#include "model/Preferences.h"
#include "platform/InMemoryMidi.h"
#include "state/Settings.h"

namespace
{
using vlm::test::itemTexts;
using vlm::test::MenuRow;
using vlm::test::pick;
using vlm::test::rowsOf;
using vlm::test::subMenuOf;

// The parameters put the tick before the enabled flag because tests set it more often, while the
// row itself stores enabled first: `item ("Synth", true, false)` becomes enabled = false, ticked =
// true. Keep the swap in mind when writing a row out by hand.
MenuRow item (const char* text, bool ticked = false, bool enabled = true)
{
    return { text, {}, enabled, ticked, false, false, false };
}
// A separator has no text and counts as enabled, whereas a header counts as disabled; rows are
// compared whole, so these flags must match what the menu reports.
const MenuRow kSeparator { {}, {}, true, false, true, false, false };
MenuRow header (const char* text)
{
    return { text, {}, false, false, false, true, false };
}

// Gives each test three known destinations and menus filled by the view itself. The destinations
// and the sends-to-desk flag live outside the fixture, so the constructor sets or saves them and
// the destructor puts them back.
class FooterMenus : public vlm::test::FieldPanel
{
protected:
    FooterMenus()
    {
        midi().reset();
        // The handle is kept so that a test can unplug this destination later. The two "Desk"
        // entries are added with the higher id first, so their numbering can be seen to follow the
        // id and not the order of adding.
        synth = midi().addDestination ("Synth", 11);
        midi().addDestination ("Desk", 22);
        midi().addDestination ("Desk", 21);
        sendsBefore = vlm::mac::sendsToDesk.load();
    }
    ~FooterMenus() override
    {
        // The console choice is the whole process's; the next test starts without one.
        copy->setDesk (-1);
        copy->setDeskPort ({}, 0);
        vlm::mac::sendsToDesk.store (sendsBefore);
        midi().reset();
    }

    static vlm::platform::InMemoryMidi& midi() { return vlm::platform::inMemoryMidi(); }

    // Fills a new menu on each call, so ticks and enabled rows show the state at that moment. Call
    // it again after a pick; hold on to a menu only to test a stale one.
    juce::PopupMenu portMenu()
    {
        juce::PopupMenu menu;
        view->fillOutputPortMenu (menu);
        return menu;
    }
    juce::PopupMenu consoleMenu()
    {
        juce::PopupMenu menu;
        view->addDeskMenus (menu);
        return menu;
    }

    vlm::platform::MidiObject synth {};
    bool sendsBefore = false;
};
} // namespace

TEST_F (FooterMenus, ThePortMenuListsEveryDestinationByLabelAndTicksTheCopysPort)
{
    EXPECT_EQ (rowsOf (portMenu()),
               (std::vector<MenuRow> { header ("Port Sends To"), item ("Velmora port", true), kSeparator,
                                       item ("Synth"), item ("Desk (1)"), item ("Desk (2)") }));

    // "Desk (2)" is the one of the two with the higher id.
    pick (portMenu(), "Desk (2)");
    // The stored reference holds the plain name and the id, not the "(2)" of the label, which only
    // tells equal names apart within the menu.
    EXPECT_EQ (copy->getOutputPortRef(), (vlm::PortRef { "Desk", 22 }));
    EXPECT_EQ (rowsOf (portMenu()),
               (std::vector<MenuRow> { header ("Port Sends To"), item ("Velmora port"), kSeparator, item ("Synth"),
                                       item ("Desk (1)"), item ("Desk (2)", true) }));
    EXPECT_EQ (copy->getUndoName(), "Output Port");

    pick (portMenu(), "Velmora port");
    // The plug-in's own port is stored as an empty reference, which is also the state a new copy
    // starts in.
    EXPECT_EQ (copy->getOutputPortRef(), vlm::PortRef {});
}

TEST_F (FooterMenus, ChoosingTheChosenPortRecordsNoStepAndAnotherRecordsOne)
{
    pick (portMenu(), "Synth");
    // Counted after the first pick, so the step made by choosing "Synth" is already in the number
    // and only the later picks can change it.
    const auto before = stepCount();
    pick (portMenu(), "Synth");
    EXPECT_EQ (stepCount(), before);
    pick (portMenu(), "Desk (1)");
    EXPECT_EQ (stepCount(), before + 1);
    EXPECT_EQ (copy->getUndoName(), "Output Port");
}

TEST_F (FooterMenus, AStoredPortThatIsMissingIsTickedAndDisabledAtTheEnd)
{
    // No destination has this name and id, so the menu has to add a row of its own to show the
    // current choice. It is ticked because it is chosen and disabled because it cannot be picked.
    copy->setOutputPort ("Unplugged", 77);
    EXPECT_EQ (rowsOf (portMenu()),
               (std::vector<MenuRow> { header ("Port Sends To"), item ("Velmora port"), kSeparator, item ("Synth"),
                                       item ("Desk (1)"), item ("Desk (2)"), item ("Unplugged", true, false) }));
}

TEST_F (FooterMenus, WithoutDestinationsOrAPortThereIsNoSeparator)
{
    midi().reset();
    EXPECT_EQ (rowsOf (portMenu()), (std::vector<MenuRow> { header ("Port Sends To"), item ("Velmora port", true) }));
}

TEST_F (FooterMenus, ADestinationThatVanishedWhileTheMenuWasOpenIsStillChosenByNameAndId)
{
    // The menu is built before the destination goes, so its item must carry the name and id
    // itself: the pick still stores "Synth" and 11 although a lookup would find nothing.
    const auto menu = portMenu();
    midi().removeDestination (synth);
    pick (menu, "Synth");
    EXPECT_EQ (copy->getOutputPortRef(), (vlm::PortRef { "Synth", 11 }));
    // Now it shows as chosen but cannot be chosen again.
    EXPECT_EQ (rowsOf (portMenu()).back(), item ("Synth", true, false));
}

TEST_F (FooterMenus, AChoiceAfterTheViewHasGoneDoesNothing)
{
    // Both menus are filled while the view exists and picked from after it is destroyed, so their
    // actions must notice that it has gone. The copy outlives the view, which lets the test check
    // that neither port nor console changed.
    const auto ports = portMenu();
    const auto consoles = consoleMenu();
    view.reset();
    pick (ports, "Synth");
    pick (subMenuOf (subMenuOf (consoles, "Console: "), "Yamaha"), "LS9");
    EXPECT_EQ (copy->getOutputPortRef(), vlm::PortRef {});
    EXPECT_EQ (copy->getDeskIndex(), -1);
}

TEST_F (FooterMenus, WithoutAConsoleOnlyTheConsoleChoiceIsEnabled)
{
    // The last row's tick is compared with the flag saved by the fixture, since the flag belongs
    // to the process and may start either way.
    const auto menu = consoleMenu();
    EXPECT_EQ (rowsOf (menu), (std::vector<MenuRow> {
                                  { "Console: None", {}, true, false, false, false, true },
                                  { "Console's MIDI channel: 1", {}, false, false, false, false, true },
                                  { "Send to: OUTPUT", {}, false, false, false, false, true },
                                  item ("This device controls the console", sendsBefore, false),
                              }));
    // The submenu is looked up by the fixed beginning of its row, because the rest of the text
    // names the current choice.
    const auto& consoles = subMenuOf (menu, "Console: ");
    EXPECT_EQ (rowsOf (consoles).front(), item ("None", true));
    EXPECT_EQ (itemTexts (consoles),
               juce::StringArray ({ "None", "Allen & Heath", "Behringer", "Midas", "Roland", "Yamaha" }));
    for (const auto& row : rowsOf (consoles))
        EXPECT_FALSE (row.ticked && row.text != "None") << row;
    EXPECT_EQ (itemTexts (subMenuOf (consoles, "Allen & Heath")),
               juce::StringArray ({ "dLive", "Avantis", "GLD", "iLive", "AHM", "SQ", "SQ+", "Qu-5, Qu-6 and Qu-7", "CQ",
                                    "Qu-16, Qu-24 and Qu-32" }));
    EXPECT_EQ (itemTexts (subMenuOf (consoles, "Roland")),
               juce::StringArray ({ "M-5000 and M-5000C", "M-480", "M-400 and M-380", "M-300", "M-200i" }));
    // The channel row is still a submenu row, but without a console it has no items.
    EXPECT_EQ (itemTexts (subMenuOf (menu, "Console's MIDI channel")).size(), 0);
}

TEST_F (FooterMenus, AConsoleItsChannelAndItsPortAreChosenAndTicked)
{
    pick (subMenuOf (subMenuOf (consoleMenu(), "Console: "), "Yamaha"), "CL5, CL3 and CL1");
    // The expected index is looked up by the console's id, so the test does not depend on its
    // position in the table.
    EXPECT_EQ (copy->getDeskIndex(), vlm::desks::deskIndexOf ("yamaha-cl"));
    pick (subMenuOf (consoleMenu(), "Console's MIDI channel"), "3");
    EXPECT_EQ (view->consoleChip.text, juce::String::fromUTF8 ("CL \xc2\xb7 CH 3")); // polled at once

    pick (subMenuOf (consoleMenu(), "Send to"), "Desk (1)");
    EXPECT_EQ (copy->getDeskPortRef(), (vlm::PortRef { "Desk", 21 }));

    const auto menu = consoleMenu();
    const auto rows = rowsOf (menu);
    // An assertion that stops the test here, because the lines below index the rows directly.
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_EQ (rows[0].text, "Console: Yamaha CL5, CL3 and CL1");
    EXPECT_EQ (rows[1].text, "Console's MIDI channel: 3");
    EXPECT_EQ (rows[2].text, "Send to: Desk (1)");
    for (const auto& row : rows)
        EXPECT_TRUE (row.enabled) << row;

    const auto& consoles = subMenuOf (menu, "Console: ");
    for (const auto& row : rowsOf (consoles))
        EXPECT_EQ (row.ticked, row.text == "Yamaha") << row; // the maker holding the console
    EXPECT_TRUE (rowsOf (subMenuOf (consoles, "Yamaha"))[0].ticked);

    const auto channels = rowsOf (subMenuOf (menu, "Console's MIDI channel"));
    ASSERT_EQ (channels.size(), 16u);
    // The index starts at 0 and the channels at 1, so channel 3, picked above, is the ticked row
    // at i == 2.
    for (size_t i = 0; i < channels.size(); ++i)
        EXPECT_EQ (channels[i], item (juce::String ((int) i + 1).toRawUTF8(), i == 2)) << i;

    EXPECT_EQ (rowsOf (subMenuOf (menu, "Send to")),
               (std::vector<MenuRow> { item ("OUTPUT"), kSeparator, item ("Synth"), item ("Desk (1)", true),
                                       item ("Desk (2)") }));

    // A console on one channel shows its short name alone; its channel menu has one item.
    pick (subMenuOf (subMenuOf (consoleMenu(), "Console: "), "Behringer"), "X32");
    EXPECT_EQ (view->consoleChip.text, "X32");
    EXPECT_EQ (itemTexts (subMenuOf (consoleMenu(), "Console's MIDI channel")), juce::StringArray ({ "1" }));

    // "None" sits directly in the console menu, not under a maker, so one submenu lookup is
    // enough.
    pick (subMenuOf (consoleMenu(), "Console: "), "None");
    EXPECT_EQ (copy->getDeskIndex(), -1);
    EXPECT_EQ (view->consoleChip.text, "NONE");
}

TEST_F (FooterMenus, OnlyTheProcessorsOwnStepsAreRecorded)
{
    // Console, channel and console port are changed in turn, including a return to "OUTPUT", and
    // the count must stay put. The output port picked afterwards adds exactly one step, which
    // shows that the counter does react.
    const auto before = stepCount();
    pick (subMenuOf (subMenuOf (consoleMenu(), "Console: "), "Allen & Heath"), "dLive");
    pick (subMenuOf (consoleMenu(), "Console's MIDI channel"), "5");
    pick (subMenuOf (consoleMenu(), "Send to"), "Synth");
    pick (subMenuOf (consoleMenu(), "Send to"), "OUTPUT");
    EXPECT_EQ (stepCount(), before) << copy->getUndoName();
    pick (portMenu(), "Synth");
    EXPECT_EQ (stepCount(), before + 1);
    EXPECT_EQ (copy->getUndoName(), "Output Port");
}

TEST_F (FooterMenus, ThisDeviceControlsTheConsoleFlipsEvenAfterTheViewHasGone)
{
    // A console has to be chosen first, as the item is disabled without one. The flag is then set
    // to false so that the pick has a known result: true.
    pick (subMenuOf (subMenuOf (consoleMenu(), "Console: "), "Midas"), "M32");
    vlm::mac::setSendsToDesk (false);
    pick (consoleMenu(), "This device controls the console");
    EXPECT_TRUE (vlm::mac::sendsToDesk.load());
    EXPECT_TRUE (vlm::test::itemOf (consoleMenu(), "This device controls the console")->isTicked);

    // The flag is true when this menu is built, so the pick must turn it to false. Unlike the port
    // and console choices, this one works without the view.
    const auto menu = consoleMenu();
    view.reset();
    pick (menu, "This device controls the console");
    EXPECT_FALSE (vlm::mac::sendsToDesk.load());
}

TEST_F (FooterMenus, TheSelectorsAndLocksCallTheProcessorAndTheFooterFollows)
{
    // The callbacks are called directly with a segment index, as a press would do: output segment
    // 1 is down the strip, thru segment 2 is none.
    view->outputMode.onChange (1);
    EXPECT_EQ (copy->getOutput(), vlm::Output::downTheStrip);
    EXPECT_EQ (copy->getUndoName(), "Output");
    view->thruMode.onChange (2);
    EXPECT_EQ (copy->getThru(), vlm::Thru::none);
    EXPECT_EQ (copy->getUndoName(), "MIDI Thru");

    view->outputLock.onClick();
    EXPECT_TRUE (copy->isOutputLocked());
    // The button shows the lock without a call to the timer in between, so the click itself must
    // refresh the footer.
    EXPECT_TRUE (view->outputLock.locked);
    view->thruLock.onClick();
    EXPECT_TRUE (copy->isThruLocked());
    EXPECT_TRUE (view->thruLock.locked);

    // The PORT segment carries the menu caret; the console chip opens the console menu.
    EXPECT_EQ (view->outputMode.menuSegment, 0);
    EXPECT_TRUE (view->outputMode.onSegmentMenu != nullptr);
    EXPECT_TRUE (view->consoleChip.onClick != nullptr);

    // Another writer's change shows on the next pass.
    copy->setOutput (vlm::Output::both);
    copy->setOutputLocked (false);
    // The writes above go straight to the copy and bypass the view's callbacks, so the footer
    // learns of them only when it polls. Running the timer by hand avoids waiting for it; segment
    // 2 then stands for both outputs.
    view->timerCallback();
    EXPECT_EQ (view->outputMode.selected, 2);
    EXPECT_FALSE (view->outputLock.locked);
    EXPECT_EQ (view->outputStatus, copy->getOutputStatus());
}
