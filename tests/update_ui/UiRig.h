#pragma once

#include "platform/Opener.h"
#include "support/TestSupport.h"
#include "updates/CheckerHarness.h"
#include "updates/PackageFetch.h"
#include "updates/UpdateFixtures.h"
#include "updates/UpdateService.h"
#include "updates/UpdateSite.h"

#include <atomic>
#include <thread>

namespace vlm::test
{

/** An update service in a checker harness's world (a clock, canned manifest replies, request jobs
    that run when the test says) with an installer whose download the test can hold, fail or
    let finish. The site is "https://updates.example.com/", the manifests are signed with a test key
    and the opener is an in-memory one. Message thread. */
struct UiRig : CheckerHarness
{
    ScopedUserFolders folders;
    platform::MemoryOpener opener;
    std::string packageBytes = std::string (4096, 'p');
    std::atomic<bool> holdDownload { false };
    std::atomic<bool> downloadWorks { true };
    std::atomic<int> downloads { 0 };
    std::shared_ptr<fwk::update_ui::Service> service;

    explicit UiRig (bool withKey = true)
    {
        fwk::updates::overrideSiteBase ("https://updates.example.com/");
        platform::setOpener (&opener);
        auto p = updates::product();
        p.publicKey = withKey ? key.publicKey : fwk::updates::PublicKey {};
        service = fwk::update_ui::Service::make (p, env(), installer());
    }

    ~UiRig()
    {
        holdDownload = false;
        service.reset();
        platform::setOpener (nullptr);
        fwk::updates::overrideSiteBase ({});
    }

    fwk::updates::UpdateChecker& checker() { return *service->checker; }
    fwk::updates::PackageInstall& install() { return *service->install; }

    std::unique_ptr<fwk::updates::PackageInstall> installer()
    {
        fwk::updates::InstallSteps steps;
        steps.download = [this] (const juce::String&, const juce::File& file, int64_t,
                                 const std::function<void (float)>& progress, const std::function<bool()>& shouldStop)
        {
            ++downloads;
            progress (0.25f);
            while (holdDownload && ! shouldStop())
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            if (shouldStop() || ! downloadWorks)
                return false;
            file.getParentDirectory().createDirectory();
            return file.replaceWithData (packageBytes.data(), packageBytes.size());
        };
        steps.check = [] (const juce::File&, const std::function<bool()>&) { return fwk::updates::Trust::trusted; };
        steps.cacheFolder = folders.root().getChildFile ("Caches/Updates");
        steps.tempFolder = folders.root().getChildFile ("tmp/update");
        return std::make_unique<fwk::updates::PackageInstall> (steps, [this] (const juce::File& f)
                                                               { return opener.openFile (f); });
    }

    /** A signed manifest reply for `version` whose package is this rig's bytes. */
    fwk::updates::Reply release (const char* version, int64_t sequence,
                                 const std::string& notes = "[\"Faster start\", \"Fixes\"]")
    {
        const auto digest = sha256Hex();
        return { 200,
                 envelope (manifestJson (
                               { { "version", jsonString (version) },
                                 { "sequence", std::to_string (sequence) },
                                 { "package", jsonString (std::string ("https://updates.example.com/velmora/update-") +
                                                          version + ".pkg") },
                                 { "size", std::to_string (packageBytes.size()) },
                                 { "sha256", "\"" + digest + "\"" },
                                 { "notes", notes } }),
                           key) };
    }

    std::string sha256Hex()
    {
        const auto file = folders.root().getChildFile ("digest.bin");
        file.replaceWithData (packageBytes.data(), packageBytes.size());
        return juce::String::toHexString (fwk::updates::fileSha256 (file).getData(),
                                          (int) fwk::updates::fileSha256 (file).getSize(), 0)
            .toStdString();
    }

    /** An automatic check that finds `reply`: starts a request and answers it. */
    void answerCheck (fwk::updates::Reply reply)
    {
        replies.push_back (std::move (reply));
        checker().start();
        runJobs();
    }
};

} // namespace vlm::test
