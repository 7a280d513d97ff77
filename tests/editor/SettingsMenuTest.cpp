// The header's settings menu: its rows and values, what each choice sets, the window-size rows
// in a plug-in window, and opening the user guide.

#include "editor/EditorZoom.h"
#include "editor/MenuRows.h"
#include "editor/PanelFixture.h"
#include "editor/SettingsTexts.h"
#include "editor/VlmEditor.h"
#include "model/Preferences.h"
#include "model/VlmLog.h"
#include "platform/Opener.h"
#include "platform/Paths.h"
#include "processor/Version.h"
#include "state/Settings.h"
#include "support/ScopedMiddleC.h"

namespace
{
using vlm::test::itemOf;
using vlm::test::itemTexts;
using vlm::test::MenuRow;
using vlm::test::pick;
using vlm::test::rowsOf;
using vlm::test::subMenuOf;

// Fills the settings menu from a view and reads its rows as data, without showing it. Middle C and
// select on trigger are shared by the whole process rather than kept in the processor, so the
// fixture looks after both around each test.
class SettingsMenu : public vlm::test::FieldPanel
{
protected:
    SettingsMenu() { selectsBefore = vlm::mac::selectOnTrigger.load(); }
    ~SettingsMenu() override { vlm::mac::selectOnTrigger.store (selectsBefore); }

    // Values and ticks are fixed when the menu is filled. After changing a setting, a test has to
    // ask for a new menu to see the change.
    juce::PopupMenu menuOf (VlmView& v)
    {
        juce::PopupMenu menu;
        v.fillSettingsMenu (menu);
        return menu;
    }
    juce::PopupMenu menu() { return menuOf (*view); }

    /** The value column of the row with that title. */
    juce::String valueOf (const juce::PopupMenu& m, const juce::String& title)
    {
        const auto* row = itemOf (m, title);
        // A row carries its value in the text JUCE draws in the shortcut column. A missing row
        // gives a visible word instead of an empty string, so the failure message tells the two
        // apart.
        return row != nullptr ? row->shortcutKeyDescription : juce::String ("(missing)");
    }
    /** The ticked items of a submenu. */
    juce::StringArray tickedIn (const juce::PopupMenu& sub)
    {
        juce::StringArray ticked;
        for (const auto& row : rowsOf (sub))
            if (row.ticked)
                ticked.add (row.text);
        return ticked;
    }

    bool selectsBefore = false;
    // Starts each test with Middle C at C4, which the tests that read or change the value rely on.
    vlm::test::ScopedMiddleC middleC { 4 };
};

using vlm::test::linesSaying;
} // namespace

TEST_F (SettingsMenu, AViewWithoutAWindowHasTheSettingRowsHelpUpdatesAndReports)
{
    using vlm::test::dots;
    const auto rows = rowsOf (menu());
    juce::StringArray titles;
    for (const auto& row : rows)
        titles.add (row.separator ? "-" : row.text);
    // No newer version is known and this build has no update key: no top row, no Update Check.
    juce::StringArray expected { "Middle C", "Key Released", "Key Pressed Again", "Select on Trigger", "-" };
    expected.addArray (juce::StringArray { dots ("What's New"), "Help", dots ("Check for Updates"),
                                           dots ("Report a Bug"), dots ("Request a Feature") });
    EXPECT_EQ (titles, expected);
    // The first four rows, those before the separator, are the settings. Each must open a submenu
    // and show its present value beside the title.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE (rows[i].hasSubMenu && rows[i].value.isNotEmpty()) << rows[i];
}

TEST_F (SettingsMenu, TheReportItemsOpenTheCardForTheirKindWhileTheViewExists)
{
    // There is no window to lay the view out, so it gets its size by hand. The cards have to cover
    // the whole view.
    view->setBounds (0, 0, VlmView::kWidth, VlmView::kHeight);
    EXPECT_EQ (view->reportPanel->getBounds(), view->getLocalBounds());
    EXPECT_EQ (view->updates->updatePanel.getBounds(), view->getLocalBounds());
    EXPECT_FALSE (view->reportPanel->isVisible());
    EXPECT_EQ (view->overlayShowing(), juce::String());

    pick (menu(), vlm::test::dots ("Report a Bug"));
    EXPECT_TRUE (view->reportPanel->isVisible());
    EXPECT_TRUE (view->reportPanel->bug);
    EXPECT_NE (view->overlayShowing(), juce::String()); // undo waits while the card shows
    // The card's details come from the copy, through the view.
    EXPECT_TRUE (view->reportPanel->details.settings.startsWith ("Slots: 10, ")) << view->reportPanel->details.settings;
    // The card is closed before the next pick, so the visibility checked there can only come from
    // the second item.
    view->reportPanel->close();

    pick (menu(), vlm::test::dots ("Request a Feature"));
    EXPECT_TRUE (view->reportPanel->isVisible());
    EXPECT_FALSE (view->reportPanel->bug);
    view->reportPanel->close();

    // The menu is filled while the view lives and used after it has gone, so its actions have to
    // find out for themselves whether the view still exists.
    const auto m = menu();
    view.reset();
    pick (m, vlm::test::dots ("Report a Bug")); // the view and its card are gone: nothing happens
}

TEST_F (SettingsMenu, AReportsDetailsComeFromTheCopysState)
{
    copy->setSlotCount (12);
    view->timerCallback();
    // Slots 3 and 7 are off and the other ten of the twelve on, which is the count the report's
    // first line must give.
    for (int slot = 0; slot < 12; ++slot)
        set (slot, vlm::Field::on, slot == 3 || slot == 7 ? 0.0f : 1.0f);
    // What the host gives the copy before it plays.
    copy->setRateAndBufferSizeDetails (48000.0, 512);
    copy->prepareToPlay (48000.0, 512);
    copy->setOutput (vlm::Output::both);
    copy->setThru (vlm::Thru::none);
    copy->setNoteOffAction (vlm::NoteOffAction::stops);
    vlm::mac::middleCOctave.store (3);

    // Joins the facts that share a line of the report.
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    const auto details = view->reportDetails();
    // Expected from the same version constant and host text that the program uses, so a new
    // version or another machine does not break the test.
    EXPECT_EQ (details.versions, "Velmora " + juce::String (vlm::kVersion) + dot + vlm::log::where());
    juce::StringArray lines;
    lines.addLines (details.settings);
    ASSERT_EQ (lines.size(), 4); // no window to size
    // The rate goes through the same juce::String conversion of a double, so the test does not
    // depend on how JUCE writes 48000.0.
    EXPECT_EQ (lines[0], "Slots: 12, 10 on" + dot + juce::String (48000.0) + " Hz, blocks of up to 512");
    EXPECT_EQ (lines[1], "OUTPUT: BOTH, PORT to the Velmora port" + dot + "MIDI THRU: NONE");
    // The status text is taken from the processor, so this checks that it is passed on and leaves
    // its wording open.
    EXPECT_EQ (lines[2], "Console: NONE" + dot + copy->getOutputStatus());
    // Only the beginning is compared, because this test does not set select on trigger and the
    // line ends with its value.
    EXPECT_TRUE (lines[3].startsWith ("Key Released: Stops" + dot + "Key Pressed Again: Restarts" + dot +
                                      "Middle C: C3" + dot + "Select on Trigger: "))
        << lines[3];
    EXPECT_EQ (details.log, vlm::log::recent (16384));

    // This one hook is enough for the report to gain its window line, 1.5 reading as 150%. The
    // menu's window rows ask for more hooks than this.
    view->sizer.getZoom = [] { return 1.5f; };
    lines.clear();
    lines.addLines (view->reportDetails().settings);
    ASSERT_EQ (lines.size(), 5);
    EXPECT_EQ (lines[4], "Window: 150%");
}

TEST_F (SettingsMenu, EachRowShowsItsValueAndTicksItInItsChoices)
{
    // Both rules move away from what the processor starts with, Keeps Going for a release and
    // Restarts for a second press, so a menu that showed fixed defaults would fail.
    copy->setNoteOffAction (vlm::NoteOffAction::stopsAndResets);
    copy->setPressAgainAction (vlm::PressAgainAction::keepsGoing);
    vlm::mac::selectOnTrigger.store (false);
    auto m = menu();
    EXPECT_EQ (valueOf (m, "Middle C"), "C4");
    EXPECT_EQ (valueOf (m, "Key Released"), "Stops and Resets");
    EXPECT_EQ (valueOf (m, "Key Pressed Again"), "Keeps Going");
    EXPECT_EQ (valueOf (m, "Select on Trigger"), "Off");
    EXPECT_EQ (itemTexts (subMenuOf (m, "Middle C")), juce::StringArray ({ "C3", "C4" }));
    // Comparing the whole list of ticked rows also proves that no second choice is ticked.
    EXPECT_EQ (tickedIn (subMenuOf (m, "Middle C")), juce::StringArray ({ "C4" }));
    EXPECT_EQ (itemTexts (subMenuOf (m, "Key Released")),
               juce::StringArray ({ "Keeps Going", "Stops", "Stops and Resets" }));
    EXPECT_EQ (tickedIn (subMenuOf (m, "Key Released")), juce::StringArray ({ "Stops and Resets" }));
    EXPECT_EQ (itemTexts (subMenuOf (m, "Key Pressed Again")),
               juce::StringArray ({ "Restarts", "Keeps Going", "Stops" }));
    EXPECT_EQ (tickedIn (subMenuOf (m, "Key Pressed Again")), juce::StringArray ({ "Keeps Going" }));
    EXPECT_EQ (tickedIn (subMenuOf (m, "Select on Trigger")), juce::StringArray ({ "Off" }));

    vlm::mac::middleCOctave.store (3);
    vlm::mac::selectOnTrigger.store (true);
    // Filled again, because the earlier menu still holds the old values.
    m = menu();
    EXPECT_EQ (valueOf (m, "Middle C"), "C3");
    EXPECT_EQ (tickedIn (subMenuOf (m, "Middle C")), juce::StringArray ({ "C3" }));
    EXPECT_EQ (valueOf (m, "Select on Trigger"), "On");
    EXPECT_EQ (tickedIn (subMenuOf (m, "Select on Trigger")), juce::StringArray ({ "On" }));
}

TEST_F (SettingsMenu, ChoicesSetTheKeyRulesWithoutAStepAndTheUsersSettingsInTheFile)
{
    // The key rules are part of the processor's state, yet choosing one must not add an undo step,
    // so the count is compared after both picks.
    const auto before = stepCount();
    pick (subMenuOf (menu(), "Key Released"), "Stops");
    EXPECT_EQ (copy->getNoteOffAction(), vlm::NoteOffAction::stops);
    pick (subMenuOf (menu(), "Key Pressed Again"), "Stops");
    EXPECT_EQ (copy->getPressAgainAction(), vlm::PressAgainAction::stops);
    EXPECT_EQ (stepCount(), before);

    pick (subMenuOf (menu(), "Middle C"), "C3");
    EXPECT_EQ (vlm::mac::middleCOctave.load(), 3);
    pick (subMenuOf (menu(), "Select on Trigger"), "On");
    EXPECT_TRUE (vlm::mac::selectOnTrigger.load());
    // Both reach the settings file, so they hold after the host restarts.
    vlm::mac::middleCOctave.store (4);
    // Memory is first set to the opposite of both picks, so only what the picks wrote to the file
    // can bring back 3 and On.
    vlm::mac::selectOnTrigger.store (false);
    vlm::mac::loadFrom (vlm::mac::settingsFile());
    EXPECT_EQ (vlm::mac::middleCOctave.load(), 3);
    EXPECT_TRUE (vlm::mac::selectOnTrigger.load());
}

TEST_F (SettingsMenu, KeyRulesChosenAfterTheViewHasGoneChangeNothingButUserSettingsStillApply)
{
    const auto m = menu();
    view.reset();
    pick (subMenuOf (m, "Key Released"), "Stops and Resets");
    // The processor is still alive, but the key rule was to be set through the view, so it keeps
    // its starting value. Middle C needs no view and does change.
    EXPECT_EQ (copy->getNoteOffAction(), vlm::NoteOffAction::keepsGoing);
    pick (subMenuOf (m, "Middle C"), "C3");
    EXPECT_EQ (vlm::mac::middleCOctave.load(), 3);
}

TEST_F (SettingsMenu, InAPluginWindowEverySizeIsOfferedAndTheZoomIsTicked)
{
    // The editor brings a view of its own on the same processor. The fixture's view has no window
    // and would offer no size rows.
    VlmEditor editor (*copy);
    editor.setZoom (1.25f);
    auto m = menuOf (editor.view());
    EXPECT_EQ (valueOf (m, "Window Size"), "125%");
    const auto sizes = rowsOf (subMenuOf (m, "Window Size"));
    const char* percents[] = { "75%", "100%", "125%", "150%", "175%", "200%" };
    // Six percentages, a separator and Fit to Screen.
    ASSERT_EQ (sizes.size(), 8u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (sizes[i].text, percents[i]);
        EXPECT_TRUE (sizes[i].enabled) << sizes[i];
        // Index 2 is 125%, the zoom set above, and no other size may be ticked.
        EXPECT_EQ (sizes[i].ticked, i == 2) << sizes[i];
    }
    EXPECT_TRUE (sizes[6].separator);
    EXPECT_EQ (sizes[7].text, "Fit to Screen");

    const auto* full = itemOf (m, "Enter Full Screen");
    ASSERT_NE (full, nullptr);
    EXPECT_EQ (full->shortcutKeyDescription, juce::String::fromUTF8 ("\xe2\x8c\x98") + "F");

    pick (subMenuOf (m, "Window Size"), "75%");
    // 75% of a full width of 1100 is 825.
    EXPECT_EQ (editor.getWidth(), 825);
    // The size has just changed, so the menu is built again before the next pick.
    pick (subMenuOf (menuOf (editor.view()), "Window Size"), "Fit to Screen");
    // What fits depends on the display the test runs on, so the expected zoom is worked out from
    // the same hook and limits instead of being a fixed number.
    EXPECT_FLOAT_EQ (editor.currentZoom(), vlm::editor_zoom::clamp (editor.view().sizer.fitZoom()));
}

TEST_F (SettingsMenu, WindowRowsFollowTheHooksAndTheFullScreenBound)
{
    // The hooks a full-screen window fills: at most 1.6 on its display.
    float zoom = 1.5f;
    // The hooks stand in for a window: they read and write local variables, so a pick shows up as
    // a changed value here.
    view->sizer.getZoom = [&zoom] { return zoom; };
    view->sizer.fitZoom = [] { return 1.6f; };
    view->sizer.setZoom = [&zoom] (float z) { zoom = z; };
    view->sizer.isFullScreen = [] { return true; };
    view->sizer.maxZoom = [] { return 1.6f; };
    bool fullScreen = true;
    view->sizer.setFullScreen = [&fullScreen] (bool on) { fullScreen = on; };

    auto m = menu();
    for (const auto& row : rowsOf (subMenuOf (m, "Window Size")))
    {
        if (row.text.endsWith ("%"))
        {
            // Sizes over the bound stay in the list but are disabled. At 1.6 that leaves 75% to
            // 150% open and closes 175% and 200%. getIntValue reads the digits before the percent
            // sign.
            EXPECT_EQ (row.enabled, row.text.getIntValue() <= 160) << row;
        }
    }
    // The window reports full screen, so the row offers the way out and not the way in.
    EXPECT_EQ (itemOf (m, "Enter Full Screen"), nullptr);
    pick (m, "Exit Full Screen");
    EXPECT_FALSE (fullScreen);

    // A hook missing: no window rows at all.
    view->sizer.fitZoom = nullptr;
    // One missing hook takes away the whole group, even Exit Full Screen, whose own hook is still
    // set.
    EXPECT_EQ (itemOf (menu(), "Window Size"), nullptr);
    EXPECT_EQ (itemOf (menu(), "Exit Full Screen"), nullptr);
}

TEST (SettingsTexts, ZoomRowsRunEveryTwentyFivePercentInclusive)
{
    EXPECT_EQ (vlm::settings::zoomPercents (0.75f, 2.0f), (std::vector<int> { 75, 100, 125, 150, 175, 200 }));
    EXPECT_EQ (vlm::settings::zoomPercents (1.0f, 1.5f), (std::vector<int> { 100, 125, 150 }));
    // The next row after 100 would be 125, which is over 120, so the list ends at 100. The upper
    // limit is not added as a row of its own.
    EXPECT_EQ (vlm::settings::zoomPercents (1.0f, 1.2f), (std::vector<int> { 100 }));
}

namespace
{
class Guide : public vlm::test::EditorTest
{
protected:
    // The opener is a member, so it exists before this body runs and is destroyed only after the
    // destructor's body has taken it out of use. The platform code therefore never holds a pointer
    // to a dead opener.
    Guide() { vlm::platform::setOpener (&opener); }
    ~Guide() override { vlm::platform::setOpener (nullptr); }

    /** The guide where the bundle's resources are (a VST3 bundle's layout under the test's folder). */
    juce::File bundledGuide() const
    {
        const auto resources = vlm::platform::paths().bundleResources;
        // The function returns a value, so a fatal ASSERT could not be used here.
        EXPECT_EQ (resources.getParentDirectory().getFileName(), "Contents");
        // Two levels up from Contents/Resources is the bundle itself. guideIn adds those folders
        // again, so the layout below the bundle is spelled out only there.
        return VlmView::guideIn (resources.getParentDirectory().getParentDirectory());
    }

    vlm::platform::MemoryOpener opener;
};
} // namespace

TEST_F (Guide, LiesInTheBundlesResources)
{
    EXPECT_EQ (VlmView::guideIn (juce::File ("/p/Velmora.vst3")),
               juce::File ("/p/Velmora.vst3/Contents/Resources/Velmora-User-Guide.pdf"));
}

TEST_F (Guide, TheBundledPdfOpensAndNothingIsLogged)
{
    // create() makes an empty file along with its folders. That is enough, as the opener only
    // records what it is asked to open.
    ASSERT_TRUE (bundledGuide().create());
    VlmView::openGuide();
    EXPECT_EQ (opener.files(), std::vector<juce::File> { bundledGuide() });
    EXPECT_TRUE (opener.addresses().empty());
    EXPECT_EQ (linesSaying ("Help: "), 0);
}

TEST_F (Guide, WithoutThePdfTheOnlineGuideOpensAndOneLineSaysSo)
{
    VlmView::openGuide();
    EXPECT_TRUE (opener.files().empty());
    ASSERT_EQ (opener.addresses().size(), 1u);
    const auto address = opener.addresses()[0];
    // The address itself is left open and only has to be https. The log line is then checked
    // against whatever was opened.
    EXPECT_TRUE (address.startsWith ("https://")) << address;
    // This message gives the address without its scheme, so the part after the colon and slashes
    // is cut out for the comparison.
    EXPECT_EQ (linesSaying ("Help: the plug-in has no guide PDF, so it opened " +
                            address.fromFirstOccurrenceOf ("://", false, false)),
               1);
}

TEST_F (Guide, APdfThatDidNotOpenFallsBackAndABrowserThatFailsIsLoggedToo)
{
    ASSERT_TRUE (bundledGuide().create());
    // Both attempts now fail but are still recorded, which shows that the PDF was tried once and
    // the online address once.
    opener.accepts = false;
    VlmView::openGuide();
    ASSERT_EQ (opener.files().size(), 1u);
    ASSERT_EQ (opener.addresses().size(), 1u);
    // Here the address appears in full, scheme included, unlike in the message for a missing PDF.
    EXPECT_EQ (linesSaying ("Help: the guide's PDF didn't open, and " + opener.addresses()[0] + " didn't open either"),
               1);
}

TEST_F (Guide, HelpInTheMenuOpensTheGuideEvenAfterTheViewHasGone)
{
    auto copy = vlm::test::makeCopy();
    auto view = std::make_unique<VlmView> (*copy);
    juce::PopupMenu menu;
    view->fillSettingsMenu (menu);
    view.reset();
    pick (menu, "Help");
    // No PDF was created, so help falls through to the online guide. Opening it needs no view, so
    // the item still works where the report items do nothing.
    EXPECT_EQ (opener.addresses().size(), 1u);
}

TEST (SettingsTexts, TheReportsSettingsBlockNamesEveryChoice)
{
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    // The facts are filled in by hand, so the wording is tested without a processor, a view or a
    // window.
    vlm::settings::ReportFacts f;
    f.slots = 12;
    f.slotsOn = 10;
    f.sampleRate = 48000.0;
    f.blockSize = 512;
    // Output 2 reads as BOTH and 0 as PORT. For MIDI thru, 0 is ALL BUT TRIGGERS and 2 is NONE.
    f.output = 2;
    f.outputPort = "Desk (2)";
    f.thru = 0;
    f.consoleChip = juce::String::fromUTF8 ("CL \xc2\xb7 CH 3");
    f.outputStatus = "Sending on the port and down the strip";
    // The key rules are numbered in the order of their submenus, from 0: 2 is Stops and Resets
    // after a release, and 1 is Keeps Going for a second press.
    f.keyReleased = 2;
    f.keyPressedAgain = 1;
    f.middleCOctave = 3;
    f.selectOnTrigger = true;
    f.zoom = 1.25f;
    juce::StringArray lines;
    lines.addLines (vlm::settings::reportSettings (f));
    ASSERT_EQ (lines.size(), 5);
    EXPECT_EQ (lines[0], "Slots: 12, 10 on" + dot + juce::String (48000.0) + " Hz, blocks of up to 512");
    EXPECT_EQ (lines[1], "OUTPUT: BOTH, PORT to Desk (2)" + dot + "MIDI THRU: ALL BUT TRIGGERS");
    EXPECT_EQ (lines[2], "Console: " + f.consoleChip + dot + "Sending on the port and down the strip");
    EXPECT_EQ (lines[3], "Key Released: Stops and Resets" + dot + "Key Pressed Again: Keeps Going" + dot +
                             "Middle C: C3" + dot + "Select on Trigger: On");
    EXPECT_EQ (lines[4], "Window: 125%");

    // The shared port, and no window to size: four lines.
    f.outputPort = {};
    f.output = 0;
    f.thru = 2;
    // The zoom is optional. Without one the report drops its window line, leaving four lines
    // instead of five.
    f.zoom.reset();
    lines.clear();
    lines.addLines (vlm::settings::reportSettings (f));
    ASSERT_EQ (lines.size(), 4);
    EXPECT_EQ (lines[1], "OUTPUT: PORT, PORT to the Velmora port" + dot + "MIDI THRU: NONE");

    EXPECT_EQ (vlm::settings::reportVersions ("2.1.0", "Linux 6.1 in Carla 2.5"),
               "Velmora 2.1.0" + dot + "Linux 6.1 in Carla 2.5");
}
