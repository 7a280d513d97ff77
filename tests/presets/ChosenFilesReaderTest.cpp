#include "LibraryFixture.h"

#include "presets/ChosenFilesReader.h"

#include <atomic>
#include <optional>
#include <thread>

using namespace vlm;
using namespace vlm::presets;

namespace
{
/** A way of reading that holds each file until the test lets it go, and tells where it is. */
struct HeldReading
{
    /** Holding: each file waits for `release`; otherwise files pass at once. */
    explicit HeldReading (bool holding = false)
    {
        if (! holding)
            release.signal();
    }

    juce::WaitableEvent entered, release { true };
    std::atomic<int> started { 0 };
    std::atomic<bool> onMessageThread { false };

    ChosenFilesReader::ReadOne reader()
    {
        return [this] (const juce::File& file)
        {
            onMessageThread = onMessageThread || juce::MessageManager::getInstance()->isThisTheMessageThread();
            ++started;
            entered.signal();
            release.wait();
            return readChosenFile (file);
        };
    }
};

class ChosenFilesReaderTest : public test::LibraryFixture
{
protected:
    // A stopped reading's thread may outlive its reader; none outlives the test.
    ~ChosenFilesReaderTest() override
    {
        EXPECT_TRUE (test::runUntil ([] { return ChosenFilesReader::readingsRunning() == 0; }, 30000));
    }

    juce::File chosen (const juce::String& name, const juce::String& text) const
    {
        return write (folders.root().getChildFile ("Incoming/" + name), text);
    }

    /** The readings handed back, once they are. */
    std::optional<ChosenFilesReader::Readings> result;
    int handedBack = 0;
    ChosenFilesReader::Done keep()
    {
        return [this] (ChosenFilesReader::Readings readings)
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            ++handedBack;
            result = std::move (readings);
        };
    }
};
} // namespace

TEST_F (ChosenFilesReaderTest, HandsBackTheSameReadingsInTheChosenOrderFromTheMessageLoop)
{
    juce::Array<juce::ValueTree> wrappers;
    wrappers.add (fwk::params::preset::parse (presetText ("In Pack"), "Velmora"));
    const juce::Array<juce::File> files {
        chosen ("Good.vlmpreset", presetText ("Good")),
        chosen ("Swell.vlmcurve", automationText ("Swell", 3)),
        chosen ("Damaged.vlmpreset", presetText ("Damaged").dropLastCharacters (20)),
        chosen ("Other.vlmpreset", presetText ("Other").replace ("\"Velmora\"", "\"OtherSynth\"")),
        chosen ("Notes.txt", "just words"),
        chosen ("Set.vlmpack", fwk::params::preset::wrapPack (wrappers, "Set", "Me", "Velmora")),
        folders.root().getChildFile ("Incoming/Gone.vlmpreset"),
    };

    HeldReading held;
    ChosenFilesReader reader (held.reader());
    ASSERT_TRUE (reader.start (files, keep()));
    EXPECT_TRUE (reader.busy());
    EXPECT_FALSE (result.has_value()) << "nothing comes back before the message loop turns";
    ASSERT_TRUE (test::runUntil ([&] { return ! reader.busy(); }));

    EXPECT_FALSE (held.onMessageThread) << "the files are read on the reader's own thread";
    ASSERT_TRUE (result.has_value());
    ASSERT_EQ (result->size(), (size_t) files.size());
    for (int i = 0; i < files.size(); ++i)
    {
        SCOPED_TRACE (files[i].getFileName());
        const auto expected = readChosenFile (files[i]);
        const auto& got = (*result)[(size_t) i];
        EXPECT_EQ (got.file, files[i]);
        EXPECT_EQ (got.isPack, expected.isPack);
        EXPECT_EQ (got.reason, expected.reason);
        EXPECT_EQ (got.tree.isValid(), expected.tree.isValid());
        EXPECT_TRUE (got.tree.isEquivalentTo (expected.tree));
    }
    test::pump (20);
    EXPECT_EQ (handedBack, 1);
}

TEST_F (ChosenFilesReaderTest, ASecondStartWhileReadingIsRefusedAndTheFirstFinishesAlone)
{
    const auto first = chosen ("First.vlmpreset", presetText ("First"));
    const auto second = chosen ("Second.vlmpreset", presetText ("Second"));
    HeldReading held (true);
    ChosenFilesReader reader (held.reader());
    ASSERT_TRUE (reader.start ({ first }, keep()));
    ASSERT_TRUE (held.entered.wait (5000));

    int secondDone = 0;
    EXPECT_FALSE (reader.start ({ second }, [&] (ChosenFilesReader::Readings) { ++secondDone; }));
    held.release.signal();
    ASSERT_TRUE (test::runUntil ([&] { return ! reader.busy(); }));
    test::pump (20);

    EXPECT_EQ (held.started, 1);
    EXPECT_EQ (secondDone, 0);
    ASSERT_EQ (handedBack, 1);
    ASSERT_EQ (result->size(), 1u);
    EXPECT_EQ (result->front().file, first);

    // Once handed back, the reader takes the next import.
    EXPECT_TRUE (reader.start ({ second }, keep()));
    ASSERT_TRUE (test::runUntil ([&] { return ! reader.busy(); }));
    EXPECT_EQ (result->front().file, second);
}

TEST_F (ChosenFilesReaderTest, StoppingFinishesOnlyTheFileBeingReadAndHandsNothingBack)
{
    const juce::Array<juce::File> files { chosen ("A.vlmpreset", presetText ("A")),
                                          chosen ("B.vlmpreset", presetText ("B")),
                                          chosen ("C.vlmpreset", presetText ("C")) };
    struct Case
    {
        const char* name;
        bool destroy; // the reader goes, rather than being stopped
    };
    for (const auto& c : { Case { "stopped", false }, Case { "destroyed", true } })
    {
        SCOPED_TRACE (c.name);
        result.reset();
        handedBack = 0;
        HeldReading held (true);
        auto reader = std::make_unique<ChosenFilesReader> (held.reader());
        ASSERT_TRUE (reader->start (files, keep()));
        ASSERT_TRUE (held.entered.wait (5000));

        // The first file is let go once the stop is asked for (or at once, when the stop does
        // not wait for it).
        std::thread letGo (
            [&]
            {
                juce::Thread::sleep (50);
                held.release.signal();
            });
        if (c.destroy)
            reader.reset();
        else
            reader->stop();
        letGo.join();

        if (reader != nullptr)
        {
            EXPECT_FALSE (reader->busy());
        }
        test::pump (50);
        // The reading thread ends by itself; `held` must outlive it.
        ASSERT_TRUE (test::runUntil ([] { return ChosenFilesReader::readingsRunning() == 0; }, 30000));
        test::pump (50);
        EXPECT_EQ (held.started, 1) << "no file is started after the stop";
        EXPECT_EQ (handedBack, 0);
    }
}

TEST_F (ChosenFilesReaderTest, AStopOrTheReadersEndNeverWaitsForTheFileBeingRead)
{
    // A file whose reading goes on until the test lets it go (or a long while passes): a stop
    // that waited for it would come back only after the reading finished.
    const juce::Array<juce::File> files { chosen ("Big.vlmpack", "<unused/>"), chosen ("Next.vlmpreset", "x") };
    struct Case
    {
        const char* name;
        bool destroy;
    };
    for (const auto& c : { Case { "stopped", false }, Case { "destroyed", true } })
    {
        SCOPED_TRACE (c.name);
        handedBack = 0;
        juce::WaitableEvent entered, release { true };
        std::atomic<int> started { 0 };
        std::atomic<bool> finished { false };
        auto reader = std::make_unique<ChosenFilesReader> (
            [&] (const juce::File& file)
            {
                ++started;
                entered.signal();
                release.wait (60000);
                finished = true;
                return ImportReading { file, false, {}, {} };
            });
        ASSERT_TRUE (reader->start (files, keep()));
        ASSERT_TRUE (entered.wait (10000));

        if (c.destroy)
            reader.reset();
        else
            reader->stop();
        EXPECT_FALSE (finished.load()) << "the stop came back only once the reading had finished";
        if (reader != nullptr)
        {
            EXPECT_FALSE (reader->busy());
        }

        release.signal();
        ASSERT_TRUE (test::runUntil ([] { return ChosenFilesReader::readingsRunning() == 0; }, 30000));
        test::pump (50);
        EXPECT_TRUE (finished.load());
        EXPECT_EQ (started.load(), 1) << "no file is started after the stop";
        EXPECT_EQ (handedBack, 0);
    }
}

TEST_F (ChosenFilesReaderTest, TheLibraryGoesOnlyOnceAStoppedReadingHasEnded)
{
    // What the library's unloading waits for: a stopped reading still on its file holds it.
    juce::WaitableEvent entered, release { true };
    ChosenFilesReader reader (
        [&] (const juce::File& file)
        {
            entered.signal();
            release.wait (60000);
            return ImportReading { file, false, {}, {} };
        });
    ASSERT_TRUE (reader.start ({ chosen ("Big.vlmpack", "<unused/>") }, keep()));
    ASSERT_TRUE (entered.wait (10000));
    reader.stop();

    EXPECT_FALSE (ChosenFilesReader::awaitReadings (20)) << "the reading is still on its file";
    release.signal();
    EXPECT_TRUE (ChosenFilesReader::awaitReadings (test::kPatienceMs));
    EXPECT_EQ (ChosenFilesReader::readingsRunning(), 0);
}

TEST_F (ChosenFilesReaderTest, AResultAlreadyPostedIsDroppedWhenItsReadingWasStoppedOrTheReaderWent)
{
    const auto early = chosen ("Early.vlmpreset", presetText ("Early"));
    const auto late = chosen ("Late.vlmpreset", presetText ("Late"));

    // Read to the end and posted, but the message loop has not turned yet.
    const auto readAndPost = [&] (ChosenFilesReader& reader, HeldReading& held)
    {
        ASSERT_TRUE (reader.start ({ early }, keep()));
        ASSERT_TRUE (held.entered.wait (5000));
        juce::Thread::sleep (200);
    };

    {
        HeldReading held;
        auto reader = std::make_unique<ChosenFilesReader> (held.reader());
        readAndPost (*reader, held);
        reader.reset();
        test::pump (50);
        EXPECT_EQ (handedBack, 0) << "a reader that went hands nothing back";
    }

    HeldReading held;
    ChosenFilesReader reader (held.reader());
    readAndPost (reader, held);
    reader.stop();
    // The next reading must not take the stopped one's result for its own.
    HeldReading next (true);
    reader.readOne = next.reader();
    ASSERT_TRUE (reader.start ({ late }, keep()));
    ASSERT_TRUE (next.entered.wait (5000));
    // Should the stale result be taken, the reader would wait for the held file: let it go later.
    std::thread letGo (
        [&]
        {
            juce::Thread::sleep (500);
            next.release.signal();
        });
    test::pump (50);
    EXPECT_EQ (handedBack, 0);
    EXPECT_TRUE (reader.busy());

    next.release.signal();
    letGo.join();
    ASSERT_TRUE (test::runUntil ([&] { return ! reader.busy(); }));
    ASSERT_EQ (handedBack, 1);
    EXPECT_EQ (result->front().file, late);
}
