/*
 * Drives the report card through its public members: open, fill in, send, then answer. The
 * fixture's sender stores the JSON and the completion callback of a report in place of sending it,
 * so a test decides when a reply comes, in what order, or whether it comes at all. The state to
 * watch is `sending`, `sent`, `status` and `generation`, which together decide what the next open
 * or send does. The last test swaps the fake for a real sender and a local HTTP server to cover
 * the same path end to end.
 */
#include "update_ui/ReportPanel.h"

#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include "ui_kit/KitFixture.h"
#include "ui_kit/SyntheticMouse.h"
#include "updates/ReportSender.h"

#include <gtest/gtest.h>

using vlm::ui::ReportPanel;

namespace
{
/** A card with a sender that keeps every report and its `done` for the test to answer. */
class Card : public vlm::test::ProductLook
{
protected:
    Card()
    {
        panel.setSize (1000, 700);
        // Reads `details` at the time of the call, so a test can change a field between two
        // openings and see the new value on the card.
        panel.detailsSource = [this] { return details; };
        panel.sender = [this] (const juce::String& json, ReportPanel::Done done)
        {
            sentJson.add (json);
            // Kept in sending order: dones[0] answers the first report even after a second has
            // gone out. Until a test calls one, the card stays in its sending state.
            dones.push_back (std::move (done));
        };
    }

    ReportPanel panel;
    ReportPanel::Details details { juce::String::fromUTF8 ("Velmora 2.1.0 \xc2\xb7 Linux"), "Slots: 4, 2 on",
                                   "line one\nline two" };
    juce::StringArray sentJson;
    std::vector<ReportPanel::Done> dones;
};

// Turns a position relative to the card's top left into panel coordinates, so the expected numbers
// don't depend on where the card is centred.
juce::Rectangle<int> at (juce::Rectangle<int> card, int x, int y, int w, int h)
{
    return { card.getX() + x, card.getY() + y, w, h };
}
} // namespace

TEST_F (Card, TheRowsAndButtonsSitWhereTheLayoutPutsThem)
{
    const auto c = panel.card();
    // Centred in 1000 by 700: (1000 - 640) / 2 = 180 and (700 - 508) / 2 = 96. The rows are 640 -
    // 2 * 28 = 584 wide.
    EXPECT_EQ (c, juce::Rectangle<int> (180, 96, 640, 508));
    const auto a = panel.areas();
    EXPECT_EQ (a.title, at (c, 28, 28, 584, 20));
    EXPECT_EQ (a.textLabel, at (c, 28, 60, 584, 16));
    EXPECT_EQ (a.textBox, at (c, 28, 82, 584, 128));
    EXPECT_EQ (a.emailLabel, at (c, 28, 222, 584, 16));
    EXPECT_EQ (a.emailBox, at (c, 28, 244, 584, 32));
    EXPECT_EQ (a.detailsLabel, at (c, 28, 288, 584, 16));
    EXPECT_EQ (a.detailsBox, at (c, 28, 310, 584, 100));
    EXPECT_EQ (a.status, at (c, 28, 418, 584, 18));
    EXPECT_EQ (a.buttons, at (c, 28, 444, 584, 36));
    // The buttons are laid out from the right edge of their row: 28 + 584 - 110 = 502, then a gap
    // of 10 and another 110 to the left gives 382.
    EXPECT_EQ (panel.sendButton.getBounds(), at (c, 502, 444, 110, 36));
    EXPECT_EQ (panel.cancelButton.getBounds(), at (c, 382, 444, 110, 36));
    EXPECT_EQ (panel.textBox.getBounds(), a.textBox);

    panel.setSize (641, 509); // odd sizes truncate toward the top left
    EXPECT_EQ (panel.card().getPosition(), juce::Point<int> (0, 0));
}

TEST_F (Card, OpeningFillsTheDetailsAndTheHintOfItsKind)
{
    panel.open (true);
    EXPECT_TRUE (panel.isVisible());
    EXPECT_TRUE (panel.bug);
    EXPECT_EQ (panel.textBox.getTextToShowWhenEmpty(), "What you did, what you expected, and what happened instead.");
    EXPECT_EQ (panel.detailsBox.getText(),
               details.versions + "\n\n" + details.settings + "\n\nRecent log:\n" + details.log);
    EXPECT_EQ (panel.generation, 0);

    // An empty log takes its heading with it, so the details end after the settings.
    details.log.clear();
    panel.open (false);
    EXPECT_FALSE (panel.bug);
    EXPECT_EQ (panel.generation, 1);
    EXPECT_EQ (panel.textBox.getTextToShowWhenEmpty(), "What you'd like Velmora to do, and how you'd use it.");
    EXPECT_EQ (panel.detailsBox.getText(), details.versions + "\n\n" + details.settings);

    panel.detailsSource = nullptr;
    panel.open (false);
    // With no source, versions and settings are both empty and just the blank line that separates
    // them is left.
    EXPECT_EQ (panel.detailsBox.getText(), "\n\n");
    // The same kind opened again with nothing sent carries on with the same card, so the
    // generation stays. It moves on when the kind changes, as above, or when a card is reopened
    // after an accepted report.
    EXPECT_EQ (panel.generation, 1);
}

TEST_F (Card, EmptyTextIsRefusedInWordsOfItsKindAndTypingClearsThem)
{
    for (const auto bug : { true, false })
    {
        panel.open (bug);
        // Spaces, a newline and a tab count as empty. Passing false stops setText from sending a
        // change message, which could clear the refusal before it is looked at.
        panel.textBox.setText ("  \n\t ", false);
        panel.sendReport();
        EXPECT_EQ (panel.status, bug ? "Type what happened first." : "Type what you'd like first.");
        EXPECT_FALSE (panel.statusOk);
        EXPECT_TRUE (sentJson.isEmpty());

        panel.textBox.setText ("x", true); // as typing does: the change is told asynchronously
        // The change message is posted, so the message loop has to run before the status clears; a
        // check straight after setText would come too early.
        EXPECT_TRUE (vlm::test::runUntil ([this] { return panel.status.isEmpty(); }, 2000));
        EXPECT_TRUE (panel.statusOk);
    }
}

TEST_F (Card, ABuildWithoutASenderSaysSo)
{
    panel.sender = nullptr;
    panel.open (true);
    // The text is filled in so that the refusal can come only from the absent sender and not from
    // the empty-text rule.
    panel.textBox.setText ("It broke", false);
    panel.sendReport();
    EXPECT_EQ (panel.status, "This build can't send reports.");
    EXPECT_FALSE (panel.statusOk);
    EXPECT_FALSE (panel.sending);
}

TEST_F (Card, TheReportIsOneLineOfJsonWithItsKeysInOrder)
{
    panel.open (false);
    // The literal is split after \x9f because a hex escape takes in every hex digit that follows:
    // the letter e would become part of the number.
    const auto text = juce::String::fromUTF8 ("  Stra\xc3\x9f"
                                              "e \xe2\x99\xab \"quoted\"\nline\ttab\x01 \xf0\x9f\x8e\xb9  ");
    panel.textBox.setText (text, false);
    panel.emailBox.setText ("  me@example.com ", false);
    panel.sendReport();

    ASSERT_EQ (sentJson.size(), 1);
    const auto json = sentJson[0];
    EXPECT_FALSE (json.containsChar ('\n'));
    EXPECT_FALSE (json.containsChar ('\r'));
    // Starting from -1, each key must be found strictly after the one before. A key that isn't
    // there gives -1, which is never greater than `last`, so it fails as well.
    int last = -1;
    for (const auto* key : { "\"kind\"", "\"text\"", "\"email\"", "\"versions\"", "\"settings\"", "\"log\"" })
    {
        const auto at = json.indexOf (key);
        EXPECT_GT (at, last) << key;
        last = at;
    }

    // Text and email lose their outer spaces, while the newline, tab and control character inside
    // the text survive as escapes.
    EXPECT_TRUE (
        json.startsWith ("{\"kind\":\"feature\",\"text\":\"Stra\\u00dfe \\u266b \\\"quoted\\\"\\nline\\ttab\\u0001 "
                         "\\ud83c\\udfb9\",\"email\":\"me@example.com\","))
        << json;

    const auto parsed = juce::JSON::parse (json);
    EXPECT_EQ (parsed["kind"].toString(), "feature");
    EXPECT_EQ (parsed["email"].toString(), "me@example.com");
    EXPECT_EQ (parsed["versions"].toString(), details.versions);
    EXPECT_EQ (parsed["settings"].toString(), details.settings);
    EXPECT_EQ (parsed["log"].toString(), details.log);
    // All six keys were found above, so a count of six rules out an extra one.
    EXPECT_EQ (parsed.getDynamicObject()->getProperties().size(), 6);

    EXPECT_TRUE (panel.sending);
    EXPECT_FALSE (panel.sendButton.isActive());
    EXPECT_EQ (panel.status, "Sending...");
    EXPECT_TRUE (panel.statusOk);

    panel.sendReport(); // nothing more while one is on its way
    EXPECT_EQ (sentJson.size(), 1);
}

TEST_F (Card, AnAcceptedReportEmptiesTheTextKeepsTheEmailAndStartsAfreshOnReopening)
{
    panel.open (true);
    panel.textBox.setText ("It broke", false);
    panel.emailBox.setText ("me@example.com", false);
    panel.sendReport();
    // Stops the test here if nothing was sent, since the next line indexes the list.
    ASSERT_EQ (dones.size(), 1u);
    dones[0](true, "Sent. Thank you.");

    EXPECT_TRUE (panel.sent);
    EXPECT_FALSE (panel.sending);
    EXPECT_TRUE (panel.textBox.isEmpty());
    EXPECT_EQ (panel.emailBox.getText(), "me@example.com");
    EXPECT_EQ (panel.cancelButton.getText(), "CLOSE");
    EXPECT_FALSE (panel.sendButton.isActive());
    EXPECT_EQ (panel.status, "Sent. Thank you.");
    EXPECT_TRUE (panel.statusOk);

    // The accepted report emptied the box, so text is put back first. That way it is `sent`, not
    // the empty-text rule, that holds back the second send.
    panel.textBox.setText ("more", false);
    panel.sendReport();
    EXPECT_EQ (dones.size(), 1u); // once sent, SEND does nothing

    // Opening the same kind would normally keep the text, but a sent report is finished: "more" is
    // dropped, the generation goes from 0 to 1 and the buttons return to their first state.
    panel.open (true);
    EXPECT_FALSE (panel.sent);
    EXPECT_EQ (panel.generation, 1);
    EXPECT_TRUE (panel.textBox.isEmpty());
    EXPECT_EQ (panel.emailBox.getText(), "me@example.com");
    EXPECT_EQ (panel.cancelButton.getText(), "CANCEL");
    EXPECT_TRUE (panel.sendButton.isActive());
    EXPECT_TRUE (panel.status.isEmpty());
}

TEST_F (Card, AProblemKeepsTheTextAndLetsSendAgain)
{
    panel.open (true);
    panel.textBox.setText ("It broke", false);
    panel.sendReport();
    // On failure the sender's words go to the status unchanged and the text stays, so the same
    // report can be sent again without typing.
    dones[0](false, "Too many reports are coming in right now.");
    EXPECT_FALSE (panel.sending);
    EXPECT_FALSE (panel.sent);
    EXPECT_EQ (panel.textBox.getText(), "It broke");
    EXPECT_TRUE (panel.sendButton.isActive());
    EXPECT_EQ (panel.cancelButton.getText(), "CANCEL");
    EXPECT_FALSE (panel.statusOk);
    EXPECT_EQ (panel.status, "Too many reports are coming in right now.");

    panel.sendReport();
    EXPECT_EQ (dones.size(), 2u);
}

TEST_F (Card, ACardInFlightKeepsItsKindAndAnOldGenerationsReplyIsIgnored)
{
    panel.open (true);
    panel.textBox.setText ("It broke", false);
    panel.emailBox.setText ("me@example.com", false);
    panel.sendReport();
    panel.close();

    panel.open (false); // a report is on its way: the bug card stays, sending
    EXPECT_TRUE (panel.bug);
    EXPECT_TRUE (panel.sending);
    EXPECT_EQ (panel.status, "Sending...");
    EXPECT_FALSE (panel.sendButton.isActive());
    EXPECT_EQ (panel.textBox.getText(), "It broke");
    // The generation must stay at 0 here. Had it moved on, the reply to the report in flight would
    // count as an old one and the card would go on sending.
    EXPECT_EQ (panel.generation, 0);

    dones[0](false, "Couldn't send the report.");
    panel.open (false); // now the feature card starts afresh
    EXPECT_FALSE (panel.bug);
    EXPECT_EQ (panel.generation, 1);
    EXPECT_TRUE (panel.textBox.isEmpty());
    EXPECT_EQ (panel.emailBox.getText(), "me@example.com");

    panel.textBox.setText ("Add a thing", false);
    panel.sendReport();
    // This callback was made in generation 0 and the card is now in generation 1. Without that
    // comparison it would mark the feature report as sent while its own request is still open.
    dones[0](true, "Sent. Thank you."); // a late reply from the bug report's generation
    EXPECT_TRUE (panel.sending);
    EXPECT_FALSE (panel.sent);
    EXPECT_EQ (panel.status, "Sending...");
    dones[1](true, "Sent. Thank you.");
    EXPECT_TRUE (panel.sent);
}

TEST_F (Card, AReplyForAClosedOrDestroyedCardChangesNothing)
{
    auto card = std::make_unique<ReportPanel>();
    // Lives outside the card, so the callback outlasts card.reset() and can be called once the
    // card's memory is gone.
    ReportPanel::Done kept;
    card->sender = [&kept] (const juce::String&, ReportPanel::Done done) { kept = std::move (done); };
    card->open (true);
    card->textBox.setText ("x", false);
    card->sendReport();
    card->close();
    EXPECT_TRUE (card->sending); // closing keeps the report in flight
    card.reset();
    kept (true, "Sent. Thank you."); // must not touch the freed card
}

TEST_F (Card, TextAndEmailStopAtTheirLimitsInCharacters)
{
    panel.open (true);
    const auto note = juce::String::fromUTF8 ("\xe2\x99\xab"); // three bytes, one character
    // 5000 notes are 15000 bytes in UTF-8, so a limit counted in bytes would cut this text to a
    // third.
    panel.textBox.setText (juce::String::repeatedString (note, ReportPanel::maxTextLength), false);
    EXPECT_EQ (panel.textBox.getTotalNumChars(), 5000);
    // In JUCE insertTextAtCaret goes through the input filter that typed text meets, while setText
    // passes it by. The limit is therefore tried at the caret, and at the end so that endsWith can
    // tell whether the letter got in.
    panel.textBox.moveCaretToEnd();
    panel.textBox.insertTextAtCaret ("z");
    EXPECT_EQ (panel.textBox.getTotalNumChars(), 5000);
    EXPECT_FALSE (panel.textBox.getText().endsWith ("z"));

    // One below the limit: 4999 + 1 = 5000 still fits, although the added note is three bytes
    // long.
    panel.textBox.setText (juce::String::repeatedString ("a", 4999), false);
    panel.textBox.moveCaretToEnd();
    panel.textBox.insertTextAtCaret (note);
    EXPECT_EQ (panel.textBox.getTotalNumChars(), 5000);
    EXPECT_TRUE (panel.textBox.getText().endsWith (note));

    panel.emailBox.setText (juce::String::repeatedString ("e", 254), false);
    panel.emailBox.moveCaretToEnd();
    panel.emailBox.insertTextAtCaret ("x");
    EXPECT_EQ (panel.emailBox.getTotalNumChars(), 254);
}

TEST_F (Card, EscapeReturnAndClicksOutsideDoWhatTheCardSays)
{
    // Being a local, the parent is destroyed before the fixture's panel. JUCE detaches the
    // children of a dying component and doesn't delete them, so the panel stays valid.
    juce::Component parent;
    parent.setSize (1000, 700);
    parent.addAndMakeVisible (panel);
    panel.open (true);
    panel.textBox.setText ("Kept", false);

    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel.isVisible());
    panel.open (true);
    EXPECT_EQ (panel.textBox.getText(), "Kept");

    // A focused JUCE text editor handles Escape through its own hook, so the card's keyPressed
    // alone wouldn't close it while the user types.
    ASSERT_TRUE (panel.textBox.onEscapeKey != nullptr);
    panel.textBox.onEscapeKey();
    EXPECT_FALSE (panel.isVisible());
    panel.open (true);

    ASSERT_TRUE (panel.emailBox.onReturnKey != nullptr);
    // Return in the email box sends. The text is still "Kept" after two closings, so the report
    // passes the empty-text rule.
    panel.emailBox.onReturnKey();
    EXPECT_EQ (sentJson.size(), 1);

    // The card covers x 180 to 820 and y 96 to 604, so its centre (500, 350) is inside and keeps
    // it open, while (5, 5) is outside and closes it.
    vlm::test::release (panel, panel.card().getCentre().toFloat());
    EXPECT_TRUE (panel.isVisible());
    vlm::test::release (panel, { 5.0f, 5.0f });
    EXPECT_FALSE (panel.isVisible());
    EXPECT_TRUE (panel.sending);
}

TEST (ReportCardAndSender, ACardSendsThroughTheSenderToTheServerAndShowsTheReply)
{
    vlm::test::ScopedUserFolders folders;
    vlm::test::LocalHttpServer server;
    server.serve ("/v1/report", vlm::test::LocalHttpServer::Reply::text (200, "{\"ok\": true}"));
    auto sender =
        vlm::ReportSender::make (juce::String (server.url ("")), vlm::ReportSender::defaultPost, "help@example.test");

    ReportPanel panel;
    panel.setSize (800, 600);
    // The weak pointer keeps the panel from extending the sender's life: once the sender is gone,
    // lock gives null and the call does nothing.
    panel.sender = [weak = std::weak_ptr<vlm::ReportSender> (sender)] (const juce::String& json, ReportPanel::Done done)
    {
        if (auto s = weak.lock())
            s->sendReport (json, std::move (done));
    };
    panel.open (true);
    panel.textBox.setText ("Notes stick", false);
    panel.sendReport();
    // `sending` ends on success and on failure alike, so `sent` and the status have to be checked
    // afterwards to tell which it was.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! panel.sending; }, 30000));
    EXPECT_TRUE (panel.sent);
    EXPECT_EQ (panel.status, "Sent. Thank you.");

    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 1u);
    // The body is decoded with its byte count given, so it needn't end in a null.
    const auto body =
        juce::JSON::parse (juce::String::fromUTF8 (requests[0].body.data(), (int) requests[0].body.size()));
    EXPECT_EQ (body["kind"].toString(), "bug");
    EXPECT_EQ (body["text"].toString(), "Notes stick");
}
