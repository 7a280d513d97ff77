/*
 * Checks that chosen files are read away from the message thread and installed once the reading is
 * handed back. The tests answer the import dialog, then use importReader.busy() to follow the
 * reading. Replacing readOne lets a test hold a file open while it looks at the message loop,
 * offers a second import or closes the view. What was installed is judged by library lookups, by
 * file counts on disk and by the questions raised. The last test imports the same files with and
 * without the background reader and compares the outcomes.
 */
#include "editor/LibraryImportFixture.h"

#include "presets/ImportReading.h"

#include <atomic>
#include <iostream>
#include <thread>

using namespace vlm::test::library_import;

namespace
{
/** Reading that holds each file until the test lets it go. */
struct HeldFiles
{
    // `release` is a manual-reset event: once signalled it stays open, so later files pass
    // straight through. `entered` resets itself after a wait.
    juce::WaitableEvent entered, release { true };
    std::atomic<int> started { 0 };

    vlm::presets::ChosenFilesReader::ReadOne reader()
    {
        // The function keeps a pointer to this object, so the object has to stay alive until the
        // reading thread is done with it.
        return [this] (const juce::File& file)
        {
            // Counted before `entered` is signalled, so a test that has waited for the signal
            // already sees this file in the count.
            ++started;
            entered.signal();
            release.wait();
            return vlm::presets::readChosenFile (file);
        };
    }
};

/** Every preset and automation file under the library root. */
int libraryFileCount()
{
    // Searches subfolders too, so the items of an installed pack are counted one by one.
    return vlm::presets::libraryRoot().findChildFiles (juce::File::findFiles, true, "*.vlmpreset;*.vlmcurve").size();
}

/** Counts the turns of the message loop while the view's import is being read: each turn posts
    the next, and the chain ends once the reading is handed back or the view is gone. */
void countTurns (std::shared_ptr<int> turns, juce::Component::SafePointer<VlmView> view)
{
    // The pointer turns null when the view is deleted, so a turn still queued at that time ends
    // the chain instead of touching the view.
    if (view == nullptr || ! view->importReader.busy())
        return;
    // The count is shared with the posted call, which may run after the caller's own pointer has
    // gone.
    ++*turns;
    juce::MessageManager::callAsync ([turns, view] { countTurns (turns, view); });
}

class ImportInBackground : public LibraryImport
{
protected:
    /** A pack of `count` presets as a copy saves them, outside the library. */
    juce::File largePack (int count)
    {
        const auto state = copy->presetState();
        juce::Array<juce::ValueTree> items;
        // Numbering starts at 0, so a pack of 24 ends with "Item 23".
        for (int i = 0; i < count; ++i)
            items.add (fwk::params::preset::parse (wrapped (state, "Item " + juce::String (i)), "Velmora"));
        return fileOutside ("Large.vlmpack", fwk::params::preset::wrapPack (items, "Large", "Me", "Velmora"));
    }

    /** Answers the open dialog with `files` and returns at once, while they are read. */
    void startImport (const juce::Array<juce::File>& files)
    {
        view->importFiles();
        // A failed ASSERT returns from this helper alone, which is why it has to be void.
        ASSERT_EQ (dialogs.waiting(), 1);
        dialogs.answer (files);
    }

    bool importOffered()
    {
        juce::PopupMenu menu;
        view->fillFilesMenu (view->presetLibrary, menu);
        // Looks at the menu as the view fills it. An entry that is missing counts as not offered,
        // just like a disabled one.
        const auto* import = vlm::test::itemOf (menu, vlm::test::dots ("Import"));
        return import != nullptr && import->isEnabled;
    }
};
} // namespace

TEST_F (ImportInBackground, WhileTheFilesAreReadTheMessageLoopRunsAndImportWaits)
{
    const auto good = fileOutside ("Good.vlmpreset", wrapped (copy->presetState(), "Good"));
    HeldFiles held;
    // Swapped in before the import starts, so that the very first file is already held.
    view->importReader.readOne = held.reader();

    startImport ({ good });
    // Waits at most five seconds, so a reading that never starts fails the test instead of hanging
    // it.
    ASSERT_TRUE (held.entered.wait (5000));
    EXPECT_TRUE (view->importReader.busy());
    EXPECT_FALSE (view->presetLibrary.wrapperFor ("u:Good").isValid()) << "nothing installs before it is read";

    // The message thread is free: timers keep firing while the file is held.
    struct Ticks : juce::Timer
    {
        int count = 0;
        void timerCallback() override { ++count; }
    } ticks;
    ticks.startTimer (2);
    // Timer callbacks are delivered by the message loop, so five ticks can't come in while the
    // message thread is blocked on the file.
    EXPECT_TRUE (vlm::test::runUntil ([&] { return ticks.count >= 5; }));
    ticks.stopTimer();
    EXPECT_TRUE (view->importReader.busy());

    // A second import is not offered and does not start.
    EXPECT_FALSE (importOffered());
    // Called directly, past the disabled menu entry, to show that the view itself refuses a second
    // import.
    view->importFiles();
    EXPECT_EQ (dialogs.asked().size(), 1u) << "no second dialog while the first import is read";
    EXPECT_EQ (dialogs.waiting(), 0);

    held.release.signal();
    // The preset is looked up right after this wait with no further pumping, so installing has to
    // be done by the time busy() turns false.
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! view->importReader.busy(); }));
    EXPECT_TRUE (view->presetLibrary.wrapperFor ("u:Good").isValid());
    EXPECT_EQ (held.started, 1);
    EXPECT_TRUE (importOffered()) << "once installed, Import is offered again";
}

TEST_F (ImportInBackground, ALargePackIsReadWhileTheMessageLoopTurns)
{
    const auto pack = largePack (24);
    const auto before = libraryFileCount();

    startImport ({ pack });
    EXPECT_EQ (libraryFileCount(), before) << "the answer to the dialog returns before anything installs";
    // Posted before the reading can hand anything back, so the first turn comes first.
    const auto turns = std::make_shared<int> (0);
    countTurns (turns, view.get());
    ASSERT_TRUE (vlm::test::runUntil ([&] { return ! view->importReader.busy(); }, 30000));
    EXPECT_GE (*turns, 1) << "the loop turned while the pack was read";
    // A pack is stored as separate files: 24 items add 24 to the count.
    EXPECT_EQ (libraryFileCount(), before + 24);
    EXPECT_TRUE (view->presetLibrary.wrapperFor ("u:Large/Item 23").isValid());
    std::cout << "message loop turns while the 24-item pack was read: " << *turns << "\n";
}

TEST_F (ImportInBackground, AViewClosedWhileItsFilesAreReadInstallsNothing)
{
    const auto good = fileOutside ("Good.vlmpreset", wrapped (copy->presetState(), "Good"));
    const auto curve = fileOutside ("Curve.vlmcurve", automationText ("Curve"));
    const auto foreign = fileOutside ("Foreign.vlmpreset", wrapped (copy->presetState(), "Foreign", "OtherSynth"));
    const auto pack = largePack (16);

    struct Case
    {
        const char* name;
        bool hold; // the first file is held until the view is closing
        juce::Array<juce::File> files;
    };
    // In the first case the view closes while file one of three is held, so the other two must
    // stay unread. In the second the files pass freely, and the close falls somewhere in the work
    // on a 16-item pack.
    const Case cases[] = {
        { "held on the first of three", true, { good, curve, foreign } },
        { "closed while a large pack is parsed", false, { pack, good } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The previous pass destroyed the view, so each case builds its own.
        makeView();
        const auto before = libraryFileCount();
        HeldFiles held;
        // Signalled in advance, the event stays open and the reader never stops at it.
        if (! c.hold)
            held.release.signal();
        view->importReader.readOne = held.reader();
        startImport (c.files);
        ASSERT_TRUE (held.entered.wait (5000));

        // Lets the file go from another thread about 50 ms later, because this thread is busy
        // closing the view. Joined before `held` leaves scope.
        std::thread letGo (
            [&]
            {
                juce::Thread::sleep (50);
                held.release.signal();
            });
        view.reset();
        letGo.join();

        vlm::test::pump (100);
        // The reading thread ends by itself after the view went; `held` must outlive it.
        ASSERT_TRUE (vlm::test::runUntil ([] { return vlm::presets::ChosenFilesReader::readingsRunning() == 0; },
                                          30000));
        // Pumped again after the thread has ended, so that a result it posted at the very last
        // moment would still arrive and be noticed.
        vlm::test::pump (100);
        // The number of files started is fixed in the held case alone. In the other it depends on
        // how far the reader got before the close.
        if (c.hold)
        {
            EXPECT_EQ (held.started, 1) << "no file is read after the view went";
        }
        EXPECT_EQ (libraryFileCount(), before) << "nothing installs after the view went";
        EXPECT_TRUE (questions.empty());
    }
}

TEST_F (ImportInBackground, ClosingTheViewNeverWaitsForTheFileBeingRead)
{
    // The file's reading goes on until the test lets it go (or a long while passes): a close
    // that waited for it would come back only once the reading had finished.
    const auto pack = largePack (4);
    makeView();
    const auto before = libraryFileCount();
    juce::WaitableEvent entered, release { true };
    std::atomic<bool> finished { false };
    view->importReader.readOne = [&] (const juce::File& file)
    {
        entered.signal();
        // The limit of a minute keeps a close that does wait from hanging the test: it would
        // return late, with `finished` already true, and fail the check below.
        release.wait (60000);
        finished = true;
        return vlm::presets::readChosenFile (file);
    };
    startImport ({ pack });
    ASSERT_TRUE (entered.wait (10000));

    view.reset();
    EXPECT_FALSE (finished.load()) << "closing the view waited for the reading";

    release.signal();
    // The replaced reader uses this test's local variables by reference, so the test may not
    // return while a reading is running.
    ASSERT_TRUE (vlm::test::runUntil ([] { return vlm::presets::ChosenFilesReader::readingsRunning() == 0; }, 30000));
    vlm::test::pump (100);
    // Shows that the reading really went on past the close, so the earlier false was not just a
    // reading that had been dropped.
    EXPECT_TRUE (finished.load());
    EXPECT_EQ (libraryFileCount(), before) << "nothing installs after the view went";
    EXPECT_TRUE (questions.empty());
}

TEST_F (ImportInBackground, ReadingAwayGivesWhatReadingInPlaceGave)
{
    liveHoldsA();
    // Exported from a library that holds Live/A, so importing it into the same library again meets
    // an item that is already there and asks.
    const auto pack = packOf (view->presetLibrary, "Live", "Live.vlmpack");
    const auto good = fileOutside ("Good.vlmpreset", presetText ("Good"));
    const auto curve = fileOutside ("Curve.vlmcurve", automationText ("Curve"));
    const auto foreign = fileOutside ("Foreign.vlmpreset", presetText ("Foreign", "OtherSynth"));
    // The text breaks off inside its opening tag, so it can't be parsed as XML.
    const auto damaged = fileOutside ("Damaged.vlmcurve", "<OstraPreset plugin=\"Velmora\"");
    const auto stray = fileOutside ("Notes.txt", "just words");
    const auto emptyPack = fileOutside ("Empty.vlmpack", fwk::params::preset::wrapPack ({}, "Empty", "Me", "Velmora"));
    // This path is never written, which gives the reader a file that does not exist.
    const auto missing = outside.getChildFile ("Gone.vlmpreset");

    struct Outcome
    {
        juce::StringArray presetsNotice, automationsNotice, userIds, asked;
        int imported = 0;
        bool operator== (const Outcome&) const = default;
    };
    // Runs one import from a fixed starting point and collects what the user would see. With
    // `away` it goes through the dialog and the reader; without, it reads the files here and hands
    // the results to installChosen.
    const auto importOnce = [&] (const juce::Array<juce::File>& files, Choice answer, bool away)
    {
        // The same library before each import: only Live/A.
        view->presetLibrary.kindFolder().deleteRecursively();
        view->automationLibrary.kindFolder().deleteRecursively();
        makeView();
        liveHoldsA();
        // Drops whatever an earlier run left open, so `asked` lists the questions of this import
        // alone.
        questions.clear();

        Outcome outcome;
        if (away)
        {
            importThroughDialog (files);
        }
        else
        {
            std::vector<vlm::presets::ImportReading> readings;
            for (const auto& file : files)
                readings.push_back (vlm::presets::readChosenFile (file));
            view->installChosen (readings);
        }
        while (! questions.empty())
        {
            // The name is noted before the answer is given, since answering has to take the
            // question off the front for the loop to end.
            outcome.asked.add (questions.front().name);
            answerConflict (*questions.front().browser, answer);
        }
        outcome.presetsNotice = noticeOf (*view->presetBrowser);
        outcome.automationsNotice = noticeOf (*view->automationBrowser);
        outcome.imported = view->pendingImported;
        for (auto* lib : { &view->presetLibrary, &view->automationLibrary })
        {
            // Read again from disk before listing, and limited to the user's entries.
            lib->refresh();
            for (const auto& e : lib->entries)
                if (e.user)
                    outcome.userIds.add (e.id);
        }
        // Sorted so that two runs compare equal whatever order the entries were listed in.
        outcome.userIds.sort (false);
        return outcome;
    };

    struct Case
    {
        const char* name;
        juce::Array<juce::File> files;
        Choice answer;
    };
    // The first three cases cover refused and missing files beside good ones. The last two bring
    // in the pack that clashes with Live/A, once kept beside it and once cancelled.
    const Case cases[] = {
        { "good and refused", { good, curve, foreign, damaged, stray, emptyPack }, Choice::Merge },
        { "one unreadable", { damaged }, Choice::Merge },
        { "a missing file", { missing, good }, Choice::Merge },
        { "a pack that asks, kept both", { good, pack, foreign }, Choice::KeepBoth },
        { "a pack that asks, cancelled", { good, pack, foreign }, Choice::Cancel },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The in-place run sets the expectation, and the background run has to match it in
        // notices, installed ids, questions and count.
        const auto inPlace = importOnce (c.files, c.answer, false);
        const auto away = importOnce (c.files, c.answer, true);
        EXPECT_EQ (away.presetsNotice, inPlace.presetsNotice);
        EXPECT_EQ (away.automationsNotice, inPlace.automationsNotice);
        EXPECT_EQ (away.userIds, inPlace.userIds);
        EXPECT_EQ (away.asked, inPlace.asked);
        EXPECT_EQ (away.imported, inPlace.imported);
    }
}
