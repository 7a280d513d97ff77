/*
 * Tests how the product description turns into a running update service. The key text and the
 * folders feed product(), Service::configFor() derives the checker's addresses and rules from it,
 * and Service::make() builds the service around an environment and an installer that do nothing.
 * shared() hands out one service for the whole process, made by a factory that the tests replace.
 * The overrides and the factory are process-wide, so each test that sets one puts it back.
 */
#include "updates/UpdateService.h"

#include "platform/Paths.h"
#include "support/TestSupport.h"
#include "updates/UpdateSite.h"

#include <gtest/gtest.h>

#include <algorithm>

using fwk::update_ui::Service;

namespace
{
bool allZero (const fwk::updates::PublicKey& key)
{
    return std::all_of (key.begin(), key.end(), [] (uint8_t b) { return b == 0; });
}

/** An installer that never touches the network or the disk. */
std::unique_ptr<fwk::updates::PackageInstall> idleInstaller()
{
    return std::make_unique<fwk::updates::PackageInstall> (fwk::updates::InstallSteps {},
                                                           [] (const juce::File&) { return true; });
}

fwk::updates::UpdateChecker::Env quietEnv()
{
    fwk::updates::UpdateChecker::Env env;
    env.now = [] { return (int64_t) 1000000; };
    env.fetch = [] (const juce::String&, fwk::updates::Cancel&) { return fwk::updates::Reply {}; };
    // Runs the posted function on the spot, so nothing is left waiting for a message loop.
    env.post = [] (std::function<void()> f) { f(); };
    return env;
}

// The first half is in lower case and the second in upper case, so parsing it proves that both are
// accepted. The bytes rise from 00 to ff and then fall back again.
const juce::String someDigits = "00112233445566778899aabbccddeeffFFEEDDCCBBAA99887766554433221100";
} // namespace

TEST (UpdateProduct, TheKeyIsReadOnlyFromSixtyFourHexDigits)
{
    const auto key = vlm::updates::productKey (someDigits);
    EXPECT_EQ (key[0], 0x00);
    EXPECT_EQ (key[1], 0x11);
    EXPECT_EQ (key[15], 0xff);
    EXPECT_EQ (key[16], 0xff);
    EXPECT_EQ (key[17], 0xee);
    EXPECT_EQ (key[31], 0x00);
    EXPECT_EQ (key[30], 0x11);

    // The first two are one digit short and one too long. The replacements keep the length at 64,
    // so they get past a length check and must fail on their characters; a space, a minus sign and
    // "0x" are things that common number parsers would let through.
    for (const auto& bad : { someDigits.dropLastCharacters (1), someDigits + "0", someDigits.replace ("ee", "eg"),
                             someDigits.replace ("00", " 0"), someDigits.replace ("11", "-1"), juce::String(),
                             juce::String ("0x") + someDigits.substring (2) })
    {
        SCOPED_TRACE (bad);
        EXPECT_TRUE (allZero (vlm::updates::productKey (bad)));
    }
}

TEST (UpdateProduct, DescribesThisProductFromTheSettingsInForce)
{
    vlm::test::ScopedUserFolders folders;
    // The override is read while product() runs, so it can be cleared right after the call, before
    // an expectation could leave it set for later tests.
    fwk::updates::overridePublicKeyText (someDigits);
    const auto p = vlm::updates::product();
    fwk::updates::overridePublicKeyText ({});

    EXPECT_EQ (p.name, "Velmora");
    EXPECT_EQ (p.id, "velmora");
    EXPECT_EQ (p.host, "MainStage");
    EXPECT_EQ (p.version, (fwk::updates::Version { 2, 1, 0 }));
    EXPECT_EQ (p.publicKey, vlm::updates::productKey (someDigits));
    const auto paths = vlm::platform::paths();
    EXPECT_EQ (p.releaseNotes, paths.bundleResources.getChildFile ("release-notes.md"));
    EXPECT_EQ (p.storeFile, paths.updateStoreFile);
    // Shows that the store lies in the redirected user folders, so the tests leave the real
    // settings alone.
    EXPECT_TRUE (p.storeFile.isAChildOf (folders.root()));
    EXPECT_EQ (p.storeFile.getFileName(), "updates.xml");

    // Without the override the key is the build's: the product never bakes in a key of its own.
    EXPECT_EQ (vlm::updates::product().publicKey, fwk::updates::buildPublicKey());
}

TEST (UpdateProduct, TheBundleResourcesSitBesideTheBinaryFolder)
{
    EXPECT_EQ (vlm::platform::bundleResourcesOf (juce::File ("/p/Velmora.vst3/Contents/x86_64-linux/Velmora.so")),
               juce::File ("/p/Velmora.vst3/Contents/Resources"));
    EXPECT_EQ (vlm::platform::bundleResourcesOf (juce::File ("/p/Velmora.component/Contents/MacOS/Velmora")),
               juce::File ("/p/Velmora.component/Contents/Resources"));
    // This layout has no Contents folder, so Resources lies next to the binary itself and not one
    // level up.
    EXPECT_EQ (vlm::platform::bundleResourcesOf (juce::File ("/p/Velmora.lv2/Velmora.so")),
               juce::File ("/p/Velmora.lv2/Resources"));
}

TEST (UpdateService, TheCheckerIsConfiguredFromTheProductAndTheSite)
{
    fwk::updates::overrideSiteBase ("https://site.example.org/base/");
    auto p = vlm::updates::product();
    // Values that differ from the real product's, so a constant built into configFor() would be
    // noticed. The id has to appear in the manifest address, in the package base and in the rules.
    p.id = "thing";
    p.version = { 3, 4, 5 };
    p.publicKey = vlm::updates::productKey (someDigits);
    const auto config = Service::configFor (p);
    fwk::updates::overrideSiteBase ({});

    EXPECT_EQ (config.manifestUrl, "https://site.example.org/base/thing/latest.json");
    EXPECT_EQ (config.rules.pluginId, "thing");
    EXPECT_EQ (config.rules.packageBase, "https://site.example.org/base/thing/");
    EXPECT_EQ (config.rules.packageSuffix, ".pkg");
    EXPECT_EQ (config.rules.maxNotes, 40);
    EXPECT_EQ (config.rules.maxNoteLength, 400);
    EXPECT_EQ (config.current, p.version);
    EXPECT_EQ (config.publicKey, p.publicKey);
}

TEST (UpdateService, AMalformedKeyLeavesTheCheckerUnavailable)
{
    vlm::test::ScopedUserFolders folders;
    auto p = vlm::updates::product();
    p.publicKey = vlm::updates::productKey ("not a key");
    const auto service = Service::make (p, quietEnv(), idleInstaller());
    EXPECT_FALSE (service->checker->isAvailable());
    EXPECT_EQ (service->checker->status(), fwk::updates::UpdateChecker::Status::unavailable);
    EXPECT_FALSE (service->hasNewer());

    // The same product with a good key is available, so the key alone caused the refusal above.
    p.publicKey = vlm::updates::productKey (someDigits);
    EXPECT_TRUE (Service::make (p, quietEnv(), idleInstaller())->checker->isAvailable());
}

TEST (UpdateService, SharedGivesOneServiceWhileAnyHolderLivesAndANewOneAfter)
{
    vlm::test::ScopedUserFolders folders;
    int made = 0;
    vlm::updates::setSharedFactory (
        [&made]
        {
            ++made;
            return Service::make (vlm::updates::product(), quietEnv(), idleInstaller());
        });

    auto first = vlm::updates::shared();
    auto second = vlm::updates::shared();
    EXPECT_EQ (first, second);
    EXPECT_EQ (made, 1);
    EXPECT_EQ (Service::liveCount(), 1);

    // Dropping one holder must not end the service, as the second still keeps it alive.
    first.reset();
    EXPECT_EQ (vlm::updates::shared(), second);
    // A weak pointer watches the service without holding it, so it expires as soon as the last
    // owner lets go.
    const std::weak_ptr<Service> old = second;
    second.reset();
    EXPECT_TRUE (old.expired());
    EXPECT_EQ (Service::liveCount(), 0);

    const auto fresh = vlm::updates::shared();
    EXPECT_EQ (made, 2);
    EXPECT_NE (fresh, nullptr);
    // The factory refers to the local counter, so it must be removed before this function returns.
    vlm::updates::setSharedFactory ({});
}

TEST (UpdateService, ThreadsAskingAtOnceShareOneService)
{
    vlm::test::ScopedUserFolders folders;
    // Atomic because the factory runs on whichever thread asks first.
    std::atomic<int> made { 0 };
    vlm::updates::setSharedFactory (
        [&made]
        {
            ++made;
            return Service::make (vlm::updates::product(), quietEnv(), idleInstaller());
        });

    // Sized in advance, so each thread writes only its own element and the vector never moves
    // while they run.
    std::vector<std::shared_ptr<Service>> got (8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back ([&got, i] { got[i] = vlm::updates::shared(); });
    for (auto& t : threads)
        t.join();

    EXPECT_EQ (made.load(), 1);
    for (const auto& s : got)
        EXPECT_EQ (s, got[0]);
    // Drops all eight holders; until then the live count could not reach 0.
    got.clear();
    vlm::test::pump (50);
    EXPECT_EQ (Service::liveCount(), 0);
    vlm::updates::setSharedFactory ({});
}
