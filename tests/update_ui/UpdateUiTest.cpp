/*
 * Runs the update interface over a rig with a fake clock, canned replies and a controllable
 * download, and checks its menu rows, its card and the messages it hands to its owner. A check
 * moves on only when the test queues a reply and runs the jobs, so its outcome can be read
 * straight after. The download runs on another thread, so its effects have to be waited for with
 * runUntil. The rig must be built before the Watched that refers to it and must outlive it.
 * Several Watched may share one rig, and so one checker and one install.
 */
#include "update_ui/UpdateUi.h"

#include "ui_kit/Theme.h"
#include "update_ui/UiRig.h"

#include <gtest/gtest.h>

using fwk::update_ui::Ui;
using Stage = fwk::updates::PackageInstall::Stage;
using Status = fwk::updates::UpdateChecker::Status;

namespace
{
const juce::String ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");

// One message and whether it was a problem. The comparison lets a test match the whole recorded
// list at once, which checks the order and the number of messages too.
struct Said
{
    juce::String text;
    bool problem;
    bool operator== (const Said& o) const { return text == o.text && problem == o.problem; }
};

/** A Ui over a rig, with its hooks recorded. */
struct Watched
{
    vlm::test::UiRig& rig;
    Ui ui { rig.service };
    std::vector<Said> said;
    int changed = 0;
    std::vector<juce::Component*> closed;

    explicit Watched (vlm::test::UiRig& r)
        : rig (r)
    {
        // The hooks capture `this`, so they hold only while the object stays where it was built.
        ui.onMessage = [this] (const juce::String& t, bool p) { said.push_back ({ t, p }); };
        ui.onChanged = [this] { ++changed; };
        ui.onPanelClosed = [this] (juce::Component& c) { closed.push_back (&c); };
    }
};

/** The rows as the owner's settings menu holds them. */
juce::PopupMenu menuOf (Ui& ui)
{
    juce::PopupMenu menu;
    // topRow() is empty until a newer release is known and setting() is empty in a build without a
    // key. The rows below move up in those cases, so an index into rowsOf fits one state of the
    // menu.
    if (auto top = ui.topRow())
    {
        menu.addItem (std::move (*top));
        menu.addSeparator();
    }
    if (auto s = ui.setting())
        menu.addSubMenu (s->title + ": " + s->value, s->submenu);
    menu.addSeparator();
    menu.addItem (ui.whatsNewRow());
    menu.addItem ("Help", [] {});
    menu.addItem (ui.checkRow());
    return menu;
}

// A copy of the fields the tests compare, so the rows stay valid when the menu was a temporary, as
// in rowsOf (menuOf (ui)).
struct Row
{
    juce::String text;
    juce::Colour colour;
    bool ticked;
    bool hasAction;
};

std::vector<Row> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    // Passing true makes the iterator enter submenus, which brings "Daily" and "Off" into the flat
    // list.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        // Separators and the row that merely opens a submenu are left out, so what remains is what
        // a user can choose.
        if (! item.isSeparator && item.subMenu == nullptr)
            rows.push_back ({ item.text, item.colour, item.isTicked, item.action != nullptr });
    }
    return rows;
}

// Runs the action of the first row with exactly this text, as choosing it would, and fails the
// test if there is none. The ASSERT leaves only this function, so the calling test goes on after a
// failure here.
void invoke (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
        {
            ASSERT_TRUE (it.getItem().action != nullptr) << text;
            it.getItem().action();
            return;
        }
    ADD_FAILURE() << "no row " << text;
}

juce::StringArray textsOf (const std::vector<Row>& rows)
{
    juce::StringArray texts;
    for (const auto& r : rows)
        texts.add (r.text);
    return texts;
}

// Gives false if the stage isn't seen in time, so callers wrap it in ASSERT_TRUE. A stage that
// passes quickly can be missed between two looks: tests that wait for the download hold it first.
bool waitForStage (vlm::test::UiRig& rig, Stage stage)
{
    return vlm::test::runUntil ([&] { return rig.install().stage() == stage; }, 10000);
}
} // namespace

TEST (UpdateUi, WithoutANewerReleaseTheMenuOffersWhatsNewAndACheck)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    EXPECT_FALSE (w.ui.topRow().has_value());
    EXPECT_FALSE (w.ui.newerKnown());

    const auto menu = menuOf (w.ui);
    const auto rows = rowsOf (menu);
    EXPECT_EQ (textsOf (rows),
               (juce::StringArray { "Daily", "Off", "What's New" + ellipsis, "Help", "Check for Updates" + ellipsis }));
    for (const auto& r : rows)
        EXPECT_EQ (r.colour, juce::Colour()) << r.text; // the menu's own colour
    EXPECT_TRUE (rows[0].ticked);                       // automatic checks are on at first
    EXPECT_FALSE (rows[1].ticked);
    EXPECT_EQ (w.ui.setting()->title, "Update Check");
    EXPECT_EQ (w.ui.setting()->value, "Daily");
}

TEST (UpdateUi, ANewerReleaseAddsTheTopRowAndInstallInTheWarningColour)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    rig.answerCheck (rig.release ("2.2.0", 8));
    ASSERT_TRUE (w.ui.newerKnown());
    // At least one, since a single check may pass through several changes. What matters is that
    // the owner hears of it and can rebuild its menu.
    EXPECT_GE (w.changed, 1);

    const auto warning = fwk::ui::theme::current()->warning;
    const auto menu = menuOf (w.ui);
    const auto rows = rowsOf (menu);
    EXPECT_EQ (textsOf (rows), (juce::StringArray { "There is a newer version available.", "Daily", "Off",
                                                    "What's New" + ellipsis, "Help", "Install Update" + ellipsis }));
    EXPECT_EQ (rows.front().colour, warning);
    EXPECT_EQ (rows.back().colour, warning);

    invoke (menu, "There is a newer version available.");
    EXPECT_TRUE (w.ui.updatePanel.isVisible());
    EXPECT_EQ (w.ui.updatePanel.view.newVersion, "2.2.0");
    w.ui.updatePanel.onClose();
    EXPECT_FALSE (w.ui.updatePanel.isVisible());
    ASSERT_EQ (w.closed.size(), 1u);
    EXPECT_EQ (w.closed[0], &w.ui.updatePanel);

    // The menu is built again, and its last row leads to the same card as the top row.
    invoke (menuOf (w.ui), "Install Update" + ellipsis);
    EXPECT_TRUE (w.ui.updatePanel.isVisible());
}

TEST (UpdateUi, TheDailyAndOffChoicesSetAutomaticChecking)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    invoke (menuOf (w.ui), "Off");
    EXPECT_FALSE (rig.checker().isAutomatic());
    EXPECT_EQ (w.ui.setting()->value, "Off");
    // Ticks and the shown value are fixed when the rows are made, so the menu has to be built
    // again after a choice to show it.
    auto rows = rowsOf (menuOf (w.ui));
    EXPECT_FALSE (rows[0].ticked);
    EXPECT_TRUE (rows[1].ticked);

    invoke (menuOf (w.ui), "Daily");
    EXPECT_TRUE (rig.checker().isAutomatic());
    EXPECT_EQ (w.ui.setting()->value, "Daily");
}

TEST (UpdateUi, ABuildWithoutAKeyHasNoCheckSettingAndSaysSo)
{
    // Without the key the setting disappears, but the check row stays and answers with a message.
    vlm::test::UiRig rig (false);
    Watched w (rig);
    EXPECT_FALSE (w.ui.setting().has_value());
    invoke (menuOf (w.ui), "Check for Updates" + ellipsis);
    ASSERT_EQ (w.said.size(), 1u);
    EXPECT_EQ (w.said[0], (Said { "Updates can't be checked in this build", true }));
    EXPECT_FALSE (w.ui.manualCheckPending);
    // The refusal comes at once: no request is queued and no manual check is left waiting for an
    // outcome.
    EXPECT_TRUE (rig.jobs.empty());
}

TEST (UpdateUi, AManualCheckTellsItsOutcomeOnce)
{
    struct Case
    {
        const char* name;
        // Takes the rig because a signed manifest needs that rig's key and package bytes, and each
        // case gets a rig of its own.
        std::function<fwk::updates::Reply (vlm::test::UiRig&)> reply;
        std::vector<Said> said;
        bool cardOpens;
    };
    // An older release such as 2.0.9 is told with the device's own 2.1.0, just like an equal one.
    // A default Reply counts as no answer and is told as a site that couldn't be reached, while a
    // 200 with an unusable body and a 500 are both told as unreadable details. A newer release
    // gives no message because the card opens instead.
    const std::vector<Case> cases {
        { "up to date",
          [] (vlm::test::UiRig& r) { return r.release ("2.1.0", 8); },
          { { "Velmora 2.1.0 is the newest version", false } },
          false },
        { "older",
          [] (vlm::test::UiRig& r) { return r.release ("2.0.9", 8); },
          { { "Velmora 2.1.0 is the newest version", false } },
          false },
        { "newer", [] (vlm::test::UiRig& r) { return r.release ("2.2.0", 8); }, {}, true },
        { "no answer",
          [] (vlm::test::UiRig&) { return fwk::updates::Reply {}; },
          { { "Couldn't reach updates.example.com to check for updates", true } },
          false },
        { "not a manifest",
          [] (vlm::test::UiRig&) {
              return fwk::updates::Reply { 200, "{}" };
          },
          { { "Couldn't read the update details on updates.example.com", true } },
          false },
        { "server error",
          [] (vlm::test::UiRig&) {
              return fwk::updates::Reply { 500, "" };
          },
          { { "Couldn't read the update details on updates.example.com", true } },
          false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        vlm::test::UiRig rig;
        Watched w (rig);
        invoke (menuOf (w.ui), "Check for Updates" + ellipsis);
        // Choosing the row only queues the request. The flag remembers that the user is owed an
        // answer, and it is lowered once the outcome has been told or the card has opened.
        EXPECT_TRUE (w.ui.manualCheckPending);
        EXPECT_TRUE (w.said.empty());
        rig.replies.push_back (c.reply (rig));
        rig.runJobs();
        EXPECT_EQ (w.said, c.said);
        EXPECT_EQ (w.ui.updatePanel.isVisible(), c.cardOpens);
        EXPECT_FALSE (w.ui.manualCheckPending);

        // Later changes tell nothing more.
        rig.checker().setAutomatic (false);
        EXPECT_EQ (w.said.size(), c.said.size());
    }
}

TEST (UpdateUi, ACheckChosenWhileOneRunsIsToldWhenThatOneEnds)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    rig.checker().start(); // an automatic check in flight
    ASSERT_EQ (rig.jobs.size(), 1u);

    invoke (menuOf (w.ui), "Check for Updates" + ellipsis);
    EXPECT_EQ (rig.jobs.size(), 1u); // no second request
    EXPECT_TRUE (w.said.empty());

    // One reply ends the automatic check and the manual one that joined it, and the outcome is
    // told once.
    rig.replies.push_back (rig.release ("2.1.0", 8));
    rig.runJobs();
    EXPECT_EQ (w.said, (std::vector<Said> { { "Velmora 2.1.0 is the newest version", false } }));
}

TEST (UpdateUi, OpeningTheCardRechecksOnlyAfterTenMinutesAndNeverOverARequest)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    rig.answerCheck (rig.release ("2.2.0", 8));
    const auto success = rig.checker().lastSuccess();
    ASSERT_EQ (success, rig.clock);

    // The limit counts in seconds from the last successful check and includes its end: at 599 the
    // card opens on what is known, at 600 it also starts a request.
    rig.clock = success + 599;
    w.ui.openUpdateWindow();
    EXPECT_TRUE (w.ui.updatePanel.isVisible());
    EXPECT_TRUE (rig.jobs.empty());
    EXPECT_FALSE (rig.checker().isChecking());

    rig.clock = success + 600;
    w.ui.openUpdateWindow();
    EXPECT_EQ (rig.jobs.size(), 1u);
    EXPECT_TRUE (rig.checker().isChecking());

    // While that request is in flight, opening again starts nothing more.
    w.ui.openUpdateWindow();
    EXPECT_EQ (rig.jobs.size(), 1u);

    // It finds no newer release while nothing installs: the card closes and says so.
    rig.replies.push_back (rig.release ("2.1.0", 9));
    rig.runJobs();
    EXPECT_FALSE (w.ui.updatePanel.isVisible());
    EXPECT_EQ (w.said, (std::vector<Said> { { "Velmora 2.1.0 is the newest version", false } }));
    // Checked first because back() on an empty vector is undefined.
    ASSERT_FALSE (w.closed.empty());
    EXPECT_EQ (w.closed.back(), &w.ui.updatePanel);
}

TEST (UpdateUi, WithoutANewerReleaseTheCardDoesNotOpen)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    w.ui.openUpdateWindow();
    EXPECT_FALSE (w.ui.updatePanel.isVisible());
    // The ten-minute recheck belongs to a card that opens: with nothing to offer, no request is
    // made either.
    EXPECT_TRUE (rig.jobs.empty());
}

TEST (UpdateUi, TheCardFollowsTheInstallToTheInstallerAndDoneClosesIt)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    rig.answerCheck (rig.release ("2.2.0", 8));
    w.ui.openUpdateWindow();
    // The card's stage number follows the install: 0 is the offer, 1 the download, 3 the opened
    // installer and 4 a failure.
    EXPECT_EQ (w.ui.view().stage, 0);
    EXPECT_EQ (w.ui.updatePanel.status(), juce::String::fromUTF8 ("2.2.0 IS AVAILABLE \xc2\xb7 THIS DEVICE HAS 2.1.0"));

    // Set before the click. The rig's download reports 0.25 and then waits, so progress passes 0.2
    // and stays there while the buttons are checked.
    rig.holdDownload = true;
    w.ui.updatePanel.primaryButton.onClick();
    ASSERT_TRUE (vlm::test::runUntil ([&] { return w.ui.updatePanel.view.progress > 0.2f; }));
    EXPECT_EQ (w.ui.updatePanel.view.stage, 1);
    EXPECT_FALSE (w.ui.updatePanel.primaryButton.isEnabledState());
    EXPECT_FALSE (w.ui.updatePanel.laterButton.isVisible());

    rig.holdDownload = false;
    ASSERT_TRUE (waitForStage (rig, Stage::installerOpen));
    EXPECT_EQ (w.ui.updatePanel.view.stage, 3);
    EXPECT_EQ (w.ui.updatePanel.primaryButton.getLabel(), "DONE");
    ASSERT_EQ (rig.opener.files().size(), 1u);

    // The same button that started the install now ends it: the click closes the card and returns
    // the install to idle. The download count of 1 below shows that it didn't start over.
    w.ui.updatePanel.primaryButton.onClick();
    EXPECT_FALSE (w.ui.updatePanel.isVisible());
    EXPECT_EQ (rig.install().stage(), Stage::idle);
    EXPECT_EQ (rig.downloads.load(), 1);
}

TEST (UpdateUi, AFailedInstallOfOneReleaseGivesWayWhenANewerOneIsKnown)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    rig.answerCheck (rig.release ("2.2.0", 8));
    w.ui.openUpdateWindow();
    rig.runJobs();
    // The download now returns false without having been asked to stop, which ends in the failed
    // stage and not in idle.
    rig.downloadWorks = false;
    w.ui.updatePanel.onInstall();
    ASSERT_TRUE (waitForStage (rig, Stage::failed));
    EXPECT_EQ (w.ui.updatePanel.view.stage, 4);
    EXPECT_EQ (w.ui.updatePanel.status(), "2.2.0 WASN'T INSTALLED");
    EXPECT_EQ (w.ui.updatePanel.footnote(), rig.install().message());
    EXPECT_TRUE (w.ui.updatePanel.isVisible());

    // The same release again keeps the failure on the card.
    rig.answerCheck (rig.release ("2.2.0", 8));
    EXPECT_EQ (rig.install().stage(), Stage::failed);

    // The failure belonged to 2.2.0. A newer version clears it, and the open card turns into an
    // offer of 2.3.0 without closing.
    rig.answerCheck (rig.release ("2.3.0", 9));
    EXPECT_EQ (rig.install().stage(), Stage::idle);
    EXPECT_EQ (w.ui.updatePanel.view.stage, 0);
    EXPECT_EQ (w.ui.updatePanel.view.newVersion, "2.3.0");
    EXPECT_TRUE (w.ui.updatePanel.isVisible());
}

TEST (UpdateUi, ClosingTheCardStopsTheInstallForEveryView)
{
    vlm::test::UiRig rig;
    Watched first (rig);
    Watched second (rig);
    rig.answerCheck (rig.release ("2.2.0", 8));
    first.ui.openUpdateWindow();
    second.ui.openUpdateWindow();
    rig.holdDownload = true;
    first.ui.updatePanel.onInstall();
    // The first card started the install, yet the second shows it too, since both follow the same
    // service.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return second.ui.updatePanel.view.stage == 1; }));

    // The hold is still on, so the download can end only by being asked to stop. The card that
    // closes needn't be the one that started the install.
    second.ui.updatePanel.onClose();
    EXPECT_EQ (rig.install().stage(), Stage::idle);
    EXPECT_EQ (first.ui.updatePanel.view.stage, 0);
}

TEST (UpdateUi, DestroyingTheUiWithTheCardOpenStopsTheInstallAndItsRowsDoNothing)
{
    vlm::test::UiRig rig;
    // Declared outside the block so that its rows, and the actions in them, outlast the Ui that
    // made them.
    juce::PopupMenu menu;
    {
        Watched w (rig);
        rig.answerCheck (rig.release ("2.2.0", 8));
        w.ui.openUpdateWindow();
        rig.holdDownload = true;
        w.ui.updatePanel.onInstall();
        ASSERT_TRUE (vlm::test::runUntil ([&] { return rig.install().stage() == Stage::downloading; }));
        menu = menuOf (w.ui);
    }
    EXPECT_EQ (rig.install().stage(), Stage::idle);
    // The actions still exist, or invoke would fail, but they must notice that their Ui is gone.
    // Automatic checking staying on shows that "Off" had no effect.
    invoke (menu, "There is a newer version available.");
    invoke (menu, "Off");
    EXPECT_TRUE (rig.checker().isAutomatic());
    // Only the rig still holds the service: the surviving menu actions don't keep it alive.
    EXPECT_EQ (rig.service.use_count(), 1);
}

TEST (UpdateUi, AnInstallThatFailsAfterTheOfferWentAwayClosesTheCard)
{
    vlm::test::UiRig rig;
    Watched w (rig);
    rig.answerCheck (rig.release ("2.2.0", 8));
    w.ui.openUpdateWindow();
    rig.runJobs();
    // With both set, the download first hangs and then fails as soon as the hold is lifted, which
    // leaves time to withdraw the offer in between.
    rig.holdDownload = true;
    rig.downloadWorks = false;
    w.ui.updatePanel.onInstall();
    ASSERT_TRUE (waitForStage (rig, Stage::downloading));

    // The offer goes (an up-to-date answer) while the download still runs: the card stays.
    rig.clock += 600;
    rig.answerCheck (rig.release ("2.1.0", 9));
    EXPECT_TRUE (w.ui.updatePanel.isVisible());
    // The up-to-date answer isn't told yet, because the card is still busy with the install.
    EXPECT_TRUE (w.said.empty());

    rig.holdDownload = false;
    // A failure normally stays on the card, but here no newer release is left to try again. The
    // card closes, the install returns to idle and the answer held back earlier is told once.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! w.ui.updatePanel.isVisible(); }, 10000));
    EXPECT_EQ (rig.install().stage(), Stage::idle);
    EXPECT_EQ (w.said, (std::vector<Said> { { "Velmora 2.1.0 is the newest version", false } }));
}
