/*
 * A package is downloaded, checked and opened as one run of PackageInstall, with a local server, a
 * set verdict and an in-memory opener in place of the real ends. The fixture builds those steps;
 * its download step calls the real downloadPackage against the local server. A test starts a run,
 * waits until the stage is an end stage, then looks at the message, the cache folder, the
 * temporary folder and the opener. Stopping or destroying a run partway is tested with a reply
 * that stalls, and the last test calls downloadPackage by itself.
 */
#include "updates/PackageInstall.h"
#include "platform/Opener.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include "updates/UpdateSite.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

#include <thread>

using namespace fwk::updates;
using vlm::test::LocalHttpServer;
using Stage = PackageInstall::Stage;

namespace
{
// The part after the host has to match the path the fixture serves, because the download step
// swaps the host alone.
const juce::String packageAddress = "https://updates.ferrowick.com/velmora/v2/update-2.2.0.pkg";

std::string packageBytes (size_t size)
{
    std::string bytes (size, '\0');
    // The second term moves the pattern on by one every 251 bytes, so it doesn't simply repeat
    // every 256: byte 0 is 0 and byte 256 is 1. A block lost or written twice would therefore
    // change the content.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char) ((i * 7 + i / 251) & 0xff);
    return bytes;
}

std::array<uint8_t, 32> sha256Of (const std::string& bytes)
{
    std::array<uint8_t, 32> digest {};
    const auto raw = juce::SHA256 (bytes.data(), bytes.size()).getRawData();
    std::memcpy (digest.data(), raw.getData(), digest.size());
    return digest;
}
} // namespace

namespace
{
struct Watch : PackageInstall::Listener
{
    int told = 0;
    void installChanged() override { ++told; }
};

// Steps, opener callback and listener all point back into the fixture. The installer is a local of
// the test body, so it is gone before the members it refers to.
struct InstallFixture : ::testing::Test
{
    LocalHttpServer server;
    vlm::test::TempFolder temp;
    vlm::platform::MemoryOpener opener;
    // The check step returns this without looking at the file, so a test sets it before start.
    Trust verdict = Trust::trusted;
    std::string bytes = packageBytes (300000);
    Manifest manifest;
    Watch watch;

    InstallFixture()
    {
        manifest.plugin = "velmora";
        manifest.version = { 2, 2, 0 };
        manifest.sequence = 9;
        manifest.package = packageAddress;
        manifest.size = (int64_t) bytes.size();
        manifest.sha256 = sha256Of (bytes);
        serveBytes (bytes);
    }

    void serveBytes (const std::string& served)
    {
        server.serve ("/velmora/v2/update-2.2.0.pkg", LocalHttpServer::Reply::text (200, served));
    }

    juce::File cache() const { return temp / "Caches/Updates"; }
    juce::File tempFolder() const { return temp / "tmp/fwk-update-test"; }

    std::unique_ptr<PackageInstall> make()
    {
        InstallSteps steps;
        steps.download = [this] (const juce::String& url, const juce::File& file, int64_t size,
                                 const std::function<void (float)>& progress, const std::function<bool()>& shouldStop)
        {
            // The https address maps onto the local server; the run's stop closes the stream.
            Cancel cancel;
            std::atomic<bool> done { false };
            // downloadPackage blocks until it ends, so a second thread asks every 5 ms whether the
            // run was stopped and, if so, cancels the stream. Without it a stalled download would
            // not notice the stop.
            std::thread watchStop (
                [&]
                {
                    while (! done)
                    {
                        if (shouldStop())
                        {
                            cancel.cancel();
                            return;
                        }
                        std::this_thread::sleep_for (std::chrono::milliseconds (5));
                    }
                });
            // Keeps what follows the host, here /velmora/v2/update-2.2.0.pkg, and puts the local
            // server's address in front.
            const auto local =
                server.url (url.fromFirstOccurrenceOf ("https://updates.ferrowick.com", false, false).toStdString());
            const auto ok = downloadPackage (local, file, size, progress, cancel);
            // Has to be set before the join, or the watching thread would loop on and the join
            // would never return.
            done = true;
            watchStop.join();
            return ok;
        };
        steps.check = [this] (const juce::File&, const std::function<bool()>&) { return verdict; };
        steps.cacheFolder = cache();
        steps.tempFolder = tempFolder();
        auto installer =
            std::make_unique<PackageInstall> (steps, [this] (const juce::File& f) { return opener.openFile (f); });
        installer->addListener (&watch);
        return installer;
    }

    // The two stages where a run comes to rest by itself. Idle is left out because a run gets
    // there through stop or reset, so waiting on this after a stop would time out.
    static bool ended (const PackageInstall& p)
    {
        return p.stage() == Stage::installerOpen || p.stage() == Stage::failed;
    }
};
} // namespace

TEST_F (InstallFixture, TheExactPackageOpensThroughTheOpener)
{
    // The override stays in force beyond this test's objects, which is why the last line takes it
    // back.
    overrideSiteBase ("https://updates.ferrowick.com/");
    ASSERT_TRUE (cache().createDirectory());
    // An older package and an unrelated file show what the run clears from the cache: at the end
    // one .pkg is left, the new one, and the text file is still there.
    ASSERT_TRUE (cache().getChildFile ("update-2.1.0.pkg").replaceWithText ("old"));
    ASSERT_TRUE (cache().getChildFile ("notes.txt").replaceWithText ("kept"));

    const auto installer = make();
    ASSERT_TRUE (installer->start (manifest));
    EXPECT_EQ (installer->stage(), Stage::downloading);
    // The refused second start must not disturb the first, which goes on to its end below.
    EXPECT_FALSE (installer->start (manifest)); // one run at a time
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ended (*installer); }, 20000));

    EXPECT_EQ (installer->stage(), Stage::installerOpen) << installer->message();
    EXPECT_TRUE (installer->message().isEmpty());
    const auto package = cache().getChildFile ("update-2.2.0.pkg");
    EXPECT_EQ (installer->package(), package.getFullPathName());
    ASSERT_EQ (opener.files().size(), 1u);
    EXPECT_EQ (opener.files()[0], package);
    juce::MemoryBlock saved;
    ASSERT_TRUE (package.loadFileAsData (saved));
    EXPECT_EQ (std::string ((const char*) saved.getData(), saved.getSize()), bytes);
    EXPECT_EQ (cache().findChildFiles (juce::File::findFiles, false, "*.pkg").size(), 1);
    EXPECT_TRUE (cache().getChildFile ("notes.txt").existsAsFile());
    EXPECT_FALSE (tempFolder().exists());
    EXPECT_FLOAT_EQ (installer->progress(), 1.0f);
    // A lower bound, since the number of progress calls depends on how the bytes arrive.
    EXPECT_GE (watch.told, 4); // downloading, progress, checking, opened

    installer->reset();
    EXPECT_EQ (installer->stage(), Stage::idle);
    overrideSiteBase ({});
}

TEST_F (InstallFixture, EveryFailureEndsInItsSentenceAndLeavesNoTemporaryFolder)
{
    overrideSiteBase ("https://updates.ferrowick.com/");
    auto altered = bytes;
    // Flips one bit and keeps the length, so the download completes and only the hash can tell.
    altered[1000] = (char) (altered[1000] ^ 1);
    const auto unfinished = "The download didn't finish. Check this device's internet connection, then try again.";
    const auto hash =
        "The download didn't match the SHA-256 hash published on updates.ferrowick.com, so it wasn't opened.";

    struct Case
    {
        const char* name;
        std::string served;
        int status;
        Trust verdict;
        bool opens;
        juce::String message;
    };
    // An empty message marks the case that succeeds. The long reply is that case: the download
    // takes just the manifest's 300000 bytes, so the five extra never reach the file and the hash
    // still matches. One byte too few counts as an unfinished download, not as a wrong hash. The
    // last case gets past each check and fails because the opener refuses the file.
    const Case cases[] = {
        { "short", bytes.substr (0, bytes.size() - 1), 200, Trust::trusted, true, unfinished },
        { "long", bytes + "extra", 200, Trust::trusted, true, {} },
        { "altered", altered, 200, Trust::trusted, true, hash },
        { "404", bytes, 404, Trust::trusted, true, unfinished },
        { "foreign", bytes, 200, Trust::foreign, true,
          "The package isn't signed with the same Apple Developer ID as every Ferrowick package, so it wasn't "
          "opened." },
        { "unchecked", bytes, 200, Trust::unchecked, true,
          "The package couldn't be checked on this device, so it wasn't opened. Try again in a moment." },
        { "no installer", bytes, 200, Trust::trusted, false,
          "Installer didn't open. Choose TRY AGAIN, or download the package from updates.ferrowick.com." },
    };
    for (const auto& c : cases)
    {
        // Rebuilt for each case, since a case that gets as far as the cache removes the old
        // package the next one looks for.
        cache().deleteRecursively();
        ASSERT_TRUE (cache().createDirectory());
        ASSERT_TRUE (cache().getChildFile ("update-2.1.0.pkg").replaceWithText ("old"));
        auto reply = LocalHttpServer::Reply::text (c.status, c.served);
        server.serve ("/velmora/v2/update-2.2.0.pkg", reply);
        verdict = c.verdict;
        opener.accepts = c.opens;

        const auto installer = make();
        ASSERT_TRUE (installer->start (manifest));
        ASSERT_TRUE (vlm::test::runUntil ([&] { return ended (*installer); }, 20000)) << c.name;
        EXPECT_EQ (installer->message(), c.message) << c.name;
        EXPECT_EQ (installer->stage(), c.message.isEmpty() ? Stage::installerOpen : Stage::failed) << c.name;
        EXPECT_FALSE (tempFolder().exists()) << c.name;
        // The old package goes when the new one enters the cache, which happens on success and
        // also when only the opening fails. For the altered case the message is set and the opener
        // would accept, so this is false and the old package must still be there.
        const bool reachedCache = c.message.isEmpty() || c.opens == false;
        EXPECT_EQ (cache().getChildFile ("update-2.1.0.pkg").existsAsFile(), ! reachedCache) << c.name;
    }
    overrideSiteBase ({});
}

TEST_F (InstallFixture, StopDuringAStalledDownloadReturnsToIdleAndDropsTheLatePosts)
{
    auto stall = LocalHttpServer::Reply::text (200, bytes);
    // A third of the 300000 bytes arrive before the stall, enough for progress to rise above 0
    // while the run can't finish.
    stall.sendBeforeStall = 100000;
    server.serve ("/velmora/v2/update-2.2.0.pkg", stall);

    const auto installer = make();
    ASSERT_TRUE (installer->start (manifest));
    ASSERT_TRUE (vlm::test::runUntil ([&] { return installer->progress() > 0.0f; }, 20000));

    installer->stop();
    EXPECT_EQ (installer->stage(), Stage::idle);
    EXPECT_EQ (installer->progress(), 0.0f);
    // Taken after stop, so a call made by stop itself is counted here and only later ones would
    // show up.
    const auto told = watch.told;

    // The stopped run still posts its outcome; it is dropped by its run id, like any late step.
    bool ran = false;
    // The first start was run 1, and posting under that number imitates a step that comes too
    // late.
    installer->post (1, [&] (PackageInstall&) { ran = true; });
    vlm::test::pump (300);
    EXPECT_FALSE (ran);
    EXPECT_EQ (installer->stage(), Stage::idle);
    EXPECT_EQ (watch.told, told);
    EXPECT_TRUE (opener.files().empty());

    // Number 2 is accepted although no second start has been made, so stop itself moved the run
    // number on. This also proves that the first post was dropped for its number and not because
    // posts had ceased to run.
    installer->post (2, [&] (PackageInstall&) { ran = true; });
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ran; }));

    // The next run starts once the stopped one has wound down.
    serveBytes (bytes);
    ASSERT_TRUE (installer->start (manifest));
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ended (*installer); }, 20000));
    EXPECT_EQ (installer->stage(), Stage::installerOpen) << installer->message();
}

TEST_F (InstallFixture, DestroyingTheInstallerDuringADownloadReturnsAndTellsNoOne)
{
    auto stall = LocalHttpServer::Reply::text (200, bytes);
    stall.sendBeforeStall = 100000;
    server.serve ("/velmora/v2/update-2.2.0.pkg", stall);

    auto installer = make();
    ASSERT_TRUE (installer->start (manifest));
    // Waits for the request to reach the server, so the destructor meets a download in progress
    // and not one yet to begin.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return server.requestCount() > 0; }));
    const auto told = watch.told;
    installer.reset();
    EXPECT_EQ (detail::JobThread::abandonedCount(), 0);
    vlm::test::pump (200);
    EXPECT_EQ (watch.told, told);
}

TEST_F (InstallFixture, StopAndResetOfAFinishedRunReturnToIdle)
{
    verdict = Trust::foreign;
    const auto installer = make();
    installer->reset(); // idle: nothing to do
    EXPECT_EQ (watch.told, 0);
    ASSERT_TRUE (installer->start (manifest));
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ended (*installer); }, 20000));
    EXPECT_EQ (installer->stage(), Stage::failed);
    // On a run that has already ended, stop does what reset does: it clears the failed stage and
    // its message.
    installer->stop();
    EXPECT_EQ (installer->stage(), Stage::idle);
    EXPECT_TRUE (installer->message().isEmpty());
}

TEST (DownloadPackage, WritesExactlyTheSizeAndReportsProgressInSteps)
{
    LocalHttpServer server;
    vlm::test::TempFolder temp;
    const auto bytes = packageBytes (1000000);
    server.serve ("/p.pkg", LocalHttpServer::Reply::text (200, bytes));
    const auto file = temp / "p.pkg";
    // At twice the package's size, this file would keep its tail if the download wrote over it in
    // place; the size check below shows that nothing of it is left.
    ASSERT_TRUE (file.replaceWithText (std::string (2000000, 'z'))); // an older, longer file

    std::vector<float> steps;
    Cancel cancel;
    EXPECT_TRUE (downloadPackage (
        server.url ("/p.pkg"), file, (int64_t) bytes.size(), [&] (float f) { steps.push_back (f); }, cancel));
    EXPECT_EQ (file.getSize(), (int64_t) bytes.size());
    ASSERT_FALSE (steps.empty());
    // Reports at least 0.01 apart between 0 and 1 can number 101 at most, both ends included. The
    // small allowance below covers float rounding.
    EXPECT_LE (steps.size(), 101u);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE (steps[i] - steps[i - 1], 0.01f - 1e-6f);
    EXPECT_FLOAT_EQ (steps.back(), 1.0f);

    Cancel fresh;
    // The sizes 0 and one byte over 256 MB are refused whatever the server holds. The empty
    // progress function in these calls must not be called, since an empty std::function throws.
    EXPECT_FALSE (downloadPackage (server.url ("/p.pkg"), file, 0, {}, fresh));
    EXPECT_FALSE (downloadPackage (server.url ("/p.pkg"), file, 268435457, {}, fresh));
    EXPECT_FALSE (downloadPackage (server.url ("/missing.pkg"), file, 10, {}, fresh));
    // The server sends its full 1000000 bytes, one fewer than asked for, and that counts as a
    // failure.
    EXPECT_FALSE (downloadPackage (server.url ("/p.pkg"), file, (int64_t) bytes.size() + 1, {}, fresh));
    EXPECT_FALSE (
        downloadPackage (server.url ("/p.pkg"), temp / "no/such/folder/p.pkg", (int64_t) bytes.size(), {}, fresh));
    // Cancelled last because the calls above share it. Size, address and folder are all good in
    // the final call, so the cancel alone makes it fail.
    fresh.cancel();
    EXPECT_FALSE (downloadPackage (server.url ("/p.pkg"), file, (int64_t) bytes.size(), {}, fresh));
}
