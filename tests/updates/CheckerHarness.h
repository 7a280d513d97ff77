#pragma once

#include "updates/UpdateChecker.h"
#include "updates/UpdateFixtures.h"
#include "updates/UpdateStore.h"

#include <deque>

namespace vlm::test
{

/** A checker's world set by hand: a clock, canned replies, jobs that run only when the test
    says, and a post that runs at once. */
struct CheckerHarness : fwk::updates::UpdateChecker::Listener
{
    int64_t clock = 1000000;
    std::deque<fwk::updates::Reply> replies;
    std::vector<std::function<void()>> jobs;
    bool spawnWorks = true;
    int told = 0;
    SigningKey key = SigningKey::fromSeed (3);
    fwk::updates::UpdateChecker::Store store = fwk::updates::fileStore ({});
    fwk::updates::UpdateChecker::Config config;

    CheckerHarness()
    {
        config.manifestUrl = "https://updates.example.com/velmora/latest.json";
        config.rules = testRules();
        config.current = { 2, 1, 0 };
        config.publicKey = key.publicKey;
    }

    fwk::updates::UpdateChecker::Env env()
    {
        fwk::updates::UpdateChecker::Env e;
        e.now = [this] { return clock; };
        e.fetch = [this] (const juce::String&, fwk::updates::Cancel&)
        {
            if (replies.empty())
                return fwk::updates::Reply {};
            auto r = replies.front();
            replies.pop_front();
            return r;
        };
        e.post = [] (std::function<void()> f) { f(); };
        e.spawn = [this] (std::function<void()> job)
        {
            if (! spawnWorks)
                return false;
            jobs.push_back (std::move (job));
            return true;
        };
        return e;
    }

    std::shared_ptr<fwk::updates::UpdateChecker> make()
    {
        auto checker = fwk::updates::UpdateChecker::create (config, store, env());
        checker->addListener (this);
        return checker;
    }

    /** Runs the jobs spawned so far, oldest first. */
    void runJobs()
    {
        auto pending = std::move (jobs);
        jobs.clear();
        for (auto& job : pending)
            job();
    }

    /** A 200 reply holding a manifest of `version` and `sequence`, signed by the harness key. */
    fwk::updates::Reply release (const char* version, int64_t sequence) const
    {
        return { 200, envelope (manifestJson (
                                    { { "version", jsonString (version) }, { "sequence", std::to_string (sequence) } }),
                                key) };
    }

    void updateCheckChanged() override { ++told; }
};

} // namespace vlm::test
