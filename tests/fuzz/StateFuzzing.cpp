/*
 * Feeds blobs to one long-lived processor as saved states and catches a refusal that altered it
 * all the same. The load revision tells the outcomes apart: if it moves, the blob was accepted and
 * the kept save is dropped; if it stands still, a fresh save must equal the kept one. The blobs
 * come from two real saves, which mutatedCorpus damages with a seeded generator.
 */
#include "StateFuzzing.h"

#include "support/Copies.h"

namespace vlm::test
{
namespace
{
juce::MemoryBlock saveOf (VlmProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

/** A copy with a few slots carrying every kind of slot data. */
juce::MemoryBlock filledState()
{
    auto p = makeCopy();
    p->setSlotCount (6);
    for (int slot = 0; slot < 6; ++slot)
    {
        p->setSlotName (slot, juce::String::fromUTF8 ("Pad · ") + juce::String (slot));
        p->setDrawn (slot, clipOf ({ 0.0f, 100.0f, 20.0f, 127.0f }));
        p->setTempo (slot, clipOf ({ 1.0f, 2.0f }));
        vlm::Fan fan;
        fan.count = 3;
        fan.targets[1] = { 20, 300 };
        {
            // putFanLocked relies on the caller holding the slot lock. The inner scope releases it
            // before setTriggerNotes is called.
            const std::lock_guard<std::mutex> lock (p->getSlotLock());
            p->putFanLocked (slot, fan);
        }
        vlm::NoteSet notes;
        // The slots get notes 40 to 45 and 47 to 52, so no two slots share a trigger note.
        notes.add (40 + slot);
        notes.add (47 + slot);
        p->setTriggerNotes (slot, notes);
    }
    p->setPresetMark ("u:Live/Pad", "Pad");
    return saveOf (*p);
}

void mutate (juce::MemoryBlock& block, juce::Random& random)
{
    auto* bytes = static_cast<uint8_t*> (block.getData());
    const auto size = (int) block.getSize();
    // An earlier mutation may have cut the block to nothing, and nextInt needs a range above zero.
    if (size == 0)
        return;
    const auto at = random.nextInt (size);

    switch (random.nextInt (7))
    {
    case 0:
        bytes[at] ^= (uint8_t) (1u << random.nextInt (8));
        break;
    case 1:
    {
        static constexpr uint8_t special[] { 0x00, 0x01, 0x04, 0x05, 0x07, 0x08, 0x7f, 0x80, 0x84, 0xff };
        bytes[at] = special[random.nextInt ((int) std::size (special))];
        break;
    }
    case 2:
        // Keeps the bytes before the chosen one, so a cut at 0 leaves an empty block.
        block.setSize ((size_t) at);
        break;
    case 3:
    {
        uint8_t extra[8];
        const auto n = 1 + random.nextInt (8);
        for (int i = 0; i < n; ++i)
            extra[i] = (uint8_t) random.nextInt (256);
        block.insert (extra, (size_t) n, (size_t) at);
        break;
    }
    case 4:
        // The length stays within the block: with 100 bytes and a start at 90, it is 0 to 10. Zero
        // leaves the block as it was.
        block.removeSection ((size_t) at, (size_t) random.nextInt (std::min (64, size - at) + 1));
        break;
    case 5:
    {
        const auto n = std::min (size - at, 1 + random.nextInt (256));
        // The run is copied out first, because the insert may move the storage that bytes points
        // into.
        const juce::MemoryBlock run (bytes + at, (size_t) n);
        block.insert (run.getData(), run.getSize(), (size_t) random.nextInt (size));
        break;
    }
    default:
    {
        // A compressed count of 2^31 - 1 where a count may stand.
        static constexpr uint8_t huge[] { 0x04, 0xff, 0xff, 0xff, 0x7f };
        // Overwrites in place and stops at the end of the block: with two bytes left, only 0x04
        // and 0xff are written.
        block.copyFrom (huge, at, std::min ((size_t) (size - at), sizeof (huge)));
        break;
    }
    }
}
} // namespace

StateFuzzing::StateFuzzing (int checkEvery_)
    : copy (makeCopy())
    , checkEvery (std::max (1, checkEvery_))
{
}

StateFuzzing::~StateFuzzing() = default;

bool StateFuzzing::feed (const uint8_t* data, size_t size)
{
    // The saved state is kept from one feed to the next while blobs are refused: saving is most
    // of the work, and a refused blob must leave it as it was anyway.
    const bool check = fed++ % checkEvery == 0;
    if (check && saved.isEmpty())
        saved = saveOf (*copy);
    const auto revision = copy->getLoadRevision();
    copy->setStateInformation (data, (int) std::min (size, (size_t) std::numeric_limits<int>::max()));
    if (copy->getLoadRevision() != revision)
    {
        // Done on unchecked feeds too; otherwise a later check would compare against the state
        // from before this blob.
        saved.reset();
        return true;
    }
    return ! check || saveOf (*copy) == saved;
}

std::vector<juce::MemoryBlock> StateFuzzing::seeds()
{
    auto fresh = makeCopy();
    return { saveOf (*fresh), filledState() };
}

std::vector<juce::MemoryBlock> StateFuzzing::mutatedCorpus (int count, int seed)
{
    const auto from = seeds();
    juce::Random random (seed);
    std::vector<juce::MemoryBlock> corpus;
    for (int i = 0; i < count; ++i)
    {
        auto block = from[(size_t) random.nextInt ((int) from.size())];
        // Runs one to three times, and on a copy, so the seeds stay whole for the next round.
        for (int n = 1 + random.nextInt (3); --n >= 0;)
            mutate (block, random);
        corpus.push_back (std::move (block));
    }
    return corpus;
}

} // namespace vlm::test
