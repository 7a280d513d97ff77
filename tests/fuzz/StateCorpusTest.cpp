// A bounded run of the state fuzzer's check over a fixed corpus of mutated saved states, for
// builds without libFuzzer (the sanitizer build runs it too).

#include "StateFuzzing.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST (StateCorpus, MutatedStatesNeverCrashAndARefusedOneChangesNothing)
{
    const vlm::test::ScopedUserFolders folders;
    vlm::test::StateFuzzing fuzzing;
    int refusedOrAccepted = 0;
    for (const auto& blob : vlm::test::StateFuzzing::mutatedCorpus (160, 4102))
    {
        EXPECT_TRUE (fuzzing.feed (static_cast<const uint8_t*> (blob.getData()), blob.getSize()))
            << "a refused blob of " << blob.getSize() << " bytes changed the copy";
        ++refusedOrAccepted;
    }
    EXPECT_EQ (refusedOrAccepted, 160);

    for (const auto& seed : vlm::test::StateFuzzing::seeds())
        EXPECT_TRUE (fuzzing.feed (static_cast<const uint8_t*> (seed.getData()), seed.getSize()));
}
