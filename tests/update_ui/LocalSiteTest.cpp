/*
 * Runs the update check, the install and the sending of a report over real HTTP, with a server
 * inside the test in place of the public addresses. LocalSite redirects the checker's fetches and
 * the installer's downloads to that server, while the code under test goes on using the site's
 * https addresses. The opener, the site address, the service factory and the report address are
 * set for the whole process. Each test sets the ones it needs first and resets them after the
 * inner block has destroyed the objects that use them.
 */
#include "update_ui/ReportPanel.h"
#include "update_ui/UpdateUi.h"

#include "platform/Opener.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include "updates/PackageFetch.h"
#include "updates/ReportSender.h"
#include "updates/UpdateFixtures.h"
#include "updates/UpdateSite.h"

#include <gtest/gtest.h>

#include <thread>

using vlm::test::LocalHttpServer;
using Stage = fwk::updates::PackageInstall::Stage;

namespace
{
const juce::String site = "https://updates.example.com/";

/** The update site's https addresses, served by the local server instead. */
struct LocalSite
{
    LocalHttpServer server;

    juce::String local (const juce::String& url) const
    {
        return juce::String (server.url ("/")) + url.fromFirstOccurrenceOf (site, false, false);
    }

    // The fetch lambda keeps a pointer to this object, so a checker made from the result mustn't
    // outlive the LocalSite. The same holds for the installer below, which also refers to the
    // opener.
    fwk::updates::UpdateChecker::Env env() const
    {
        auto e = fwk::updates::UpdateChecker::defaultEnv();
        e.fetch = [this] (const juce::String& url, fwk::updates::Cancel& cancel)
        { return fwk::updates::fetch (local (url), cancel, 131072); };
        e.tickMs = 0;
        return e;
    }

    std::unique_ptr<fwk::updates::PackageInstall> installer (const juce::File& root,
                                                             vlm::platform::Opener& opener) const
    {
        fwk::updates::InstallSteps steps;
        steps.download = [this] (const juce::String& url, const juce::File& file, int64_t size,
                                 const std::function<void (float)>& progress, const std::function<bool()>& shouldStop)
        {
            fwk::updates::Cancel cancel;
            std::atomic<bool> finished { false };
            // The install step is given a function to ask whether to stop, but downloadPackage
            // takes a Cancel object. This thread joins the two: it asks every 5 ms and cancels the
            // download once the answer is yes.
            std::thread watch (
                [&]
                {
                    while (! finished)
                    {
                        if (shouldStop())
                        {
                            cancel.cancel();
                            return;
                        }
                        std::this_thread::sleep_for (std::chrono::milliseconds (5));
                    }
                });
            const auto ok = fwk::updates::downloadPackage (local (url), file, size, progress, cancel);
            // Has to come before the join, or the thread would go on polling and the join would
            // never return.
            finished = true;
            watch.join();
            return ok;
        };
        // The package is only a run of letters, not a signed installer, so this step always
        // reports a pass. The test therefore says nothing about the package's own signature.
        steps.check = [] (const juce::File&, const std::function<bool()>&) { return fwk::updates::Trust::trusted; };
        steps.cacheFolder = root.getChildFile ("Caches/Updates");
        steps.tempFolder = root.getChildFile ("tmp/update");
        return std::make_unique<fwk::updates::PackageInstall> (steps, [&opener] (const juce::File& f)
                                                               { return opener.openFile (f); });
    }
};
} // namespace

TEST (LocalSite, ACheckFindsASignedReleaseAndTheCardInstallsItsPackage)
{
    vlm::test::ScopedUserFolders folders;
    vlm::platform::MemoryOpener opener;
    vlm::platform::setOpener (&opener);
    fwk::updates::overrideSiteBase (site);
    LocalSite local;

    const std::string package (20000, 'v');
    // This file exists only to be hashed; the server sends its bytes from the string.
    const auto packageFile = folders.root().getChildFile ("package.bin");
    packageFile.replaceWithData (package.data(), package.size());
    const auto digest = fwk::updates::fileSha256 (packageFile);
    // The manifest is signed with this key, so the product below has to carry its public half, or
    // the check would refuse the release.
    const auto key = vlm::test::SigningKey::fromSeed (9);
    local.server.serve ("/velmora/update-2.2.0.pkg", LocalHttpServer::Reply::text (200, package));
    // The size and the hash describe the very bytes served above. The values go into the JSON as
    // they are, which is why the strings bring their own quotes and the size has none. The 0 keeps
    // spaces out of the hex digits.
    local.server.serve (
        "/velmora/latest.json",
        LocalHttpServer::Reply::text (
            200,
            vlm::test::envelope (
                vlm::test::manifestJson (
                    { { "package", "\"https://updates.example.com/velmora/update-2.2.0.pkg\"" },
                      { "size", std::to_string (package.size()) },
                      { "sha256",
                        "\"" + juce::String::toHexString (digest.getData(), (int) digest.getSize(), 0).toStdString() +
                            "\"" } }),
                key)
                .toStdString()));

    // The process's service comes from the test's factory, as a plug-in copy would ask for it.
    vlm::updates::setSharedFactory (
        [&]
        {
            // Keeps the real product's settings apart from the key. The factory refers to this
            // test's locals, so it has to be cleared before they go out of scope.
            auto product = vlm::updates::product();
            product.publicKey = key.publicKey;
            return fwk::update_ui::Service::make (product, local.env(), local.installer (folders.root(), opener));
        });
    {
        fwk::update_ui::Ui ui (vlm::updates::shared());
        juce::StringArray said;
        ui.onMessage = [&said] (const juce::String& text, bool) { said.add (text); };

        ui.checkRow().action();
        // The check finishes in its own time, so the test waits for the card; if it never shows,
        // the messages collected so far explain the failure.
        ASSERT_TRUE (vlm::test::runUntil ([&] { return ui.updatePanel.isVisible(); }, 20000))
            << said.joinIntoString ("|");
        EXPECT_TRUE (said.isEmpty());
        EXPECT_TRUE (ui.newerKnown());
        ui.notice.placeIn ({ 400, 0, 200, 40 }, ui.newerKnown());
        EXPECT_TRUE (ui.notice.isVisible());
        EXPECT_EQ (ui.updatePanel.view.newVersion, "2.2.0");

        ui.updatePanel.primaryButton.onClick();
        ASSERT_TRUE (
            vlm::test::runUntil ([&] { return ui.getService()->install->stage() == Stage::installerOpen; }, 20000))
            << ui.getService()->install->message();
        ASSERT_EQ (opener.files().size(), 1u);
        // The package is plain ASCII, so its length in characters equals its size in bytes.
        EXPECT_EQ (opener.files()[0].loadFileAsString().length(), (int) package.size());
        EXPECT_EQ (ui.updatePanel.primaryButton.getLabel(), "DONE");
    }
    vlm::updates::setSharedFactory ({});
    fwk::updates::overrideSiteBase ({});
    vlm::platform::setOpener (nullptr);
}

TEST (LocalSite, AReportReachesTheReportServiceAndTheCardShowsItsAnswer)
{
    vlm::test::ScopedUserFolders folders;
    LocalHttpServer server;
    server.serve ("/v1/report", LocalHttpServer::Reply::text (429, "{\"error\": \"rate_limited\"}"));
    vlm::reports::overrideServiceBase (juce::String (server.url ("")));
    {
        const auto sender = vlm::reports::shared();
        vlm::ui::ReportPanel panel;
        panel.setSize (800, 600);
        // The card's real sender is used, so the report goes out over HTTP and the answer comes
        // back through done.
        panel.sender = [sender] (const juce::String& json, vlm::ui::ReportPanel::Done done)
        { sender->sendReport (json, std::move (done)); };
        panel.open (true);
        panel.textBox.setText ("The list jumps", false);
        panel.sendReport();
        ASSERT_TRUE (vlm::test::runUntil ([&] { return ! panel.sending; }, 20000));
        // The server sends only a short error code; the sentence for the user is chosen on this
        // side.
        EXPECT_EQ (panel.status, "Too many reports from this network in the last hour. Try again later.");
        EXPECT_FALSE (panel.statusOk);
        // After a refusal the button has to work again, since the same text is sent a second time
        // below.
        EXPECT_TRUE (panel.sendButton.isActive());

        server.serve ("/v1/report", LocalHttpServer::Reply::text (200, "{\"ok\": true}"));
        panel.sendReport();
        ASSERT_TRUE (vlm::test::runUntil ([&] { return ! panel.sending; }, 20000));
        EXPECT_EQ (panel.status, "Sent. Thank you.");
        // Two sends made two requests, so the refused report wasn't repeated behind the user's
        // back.
        EXPECT_EQ (server.requestCount(), 2u);
    }
    vlm::reports::overrideServiceBase ({});
}
