// Every seed of the outside-input fuzzers through its harness, in every test build (the
// sanitizer build runs it too); libFuzzer grows these seeds in scripts/fuzz.sh.

#include "OutsideFuzzing.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST (OutsideCorpus, EverySeedKeepsItsReadersPromises)
{
    const vlm::test::ScopedUserFolders folders;
    // CTest points the test data at this folder; a run by hand may point it at tests/.
    auto corpus = vlm::test::testDataFolder().getChildFile ("corpus");
    if (! corpus.isDirectory())
        corpus = vlm::test::testDataFolder().getChildFile ("fuzz/corpus");
    for (const auto& harness : vlm::test::fuzz::harnesses())
    {
        const auto seeds = corpus.getChildFile (harness.name).findChildFiles (juce::File::findFiles, false);
        EXPECT_GE (seeds.size(), 3) << harness.name;
        for (const auto& seed : seeds)
        {
            juce::MemoryBlock bytes;
            ASSERT_TRUE (seed.loadFileAsData (bytes));
            EXPECT_TRUE (harness.run (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize()))
                << harness.name << "/" << seed.getFileName();
        }
    }
}
