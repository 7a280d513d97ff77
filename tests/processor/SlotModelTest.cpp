/*
 * Runs one processor and a plain vector of slots through the same seeded operations and compares
 * the two after every step. Each editing method keeps the list from before, calls the processor,
 * works out the expected list on its own and passes both to recorded(), which mirrors the undo
 * history; undoOrRedo() moves such pairs between the two stacks. Tokens made by the processor
 * cannot be predicted, so they are read from it and required to be new. An operation that changes
 * nothing must return before recorded(), or the mirrored history would run ahead of the real one.
 */
#include "UndoFixture.h"

#include "support/SlotContent.h"

#include <algorithm>
#include <set>

// Long random runs of add, insert, duplicate, remove, move, undo and redo, checked after every
// operation against a plain list of slots: every field, name, mark, drawing, tempo curve, range,
// fan, note set and token, and the count. The model knows nothing of the processor's own
// arithmetic: it moves entries of a std::vector about and remembers whole lists for undo.

using namespace vlm;
using test::LiveSlot;

namespace
{
using Slots = std::vector<LiveSlot>;

class SlotModel : public test::UndoFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // content() passes its random slots through this second copy, so that preparing them does
        // not touch the processor under test.
        scratch = test::makeCopy();
        processor->setSlotCount (4);
        random.setSeed (GetParam());
        for (int i = 0; i < 4; ++i)
            processor->putSlot (i, content(), 0);
        // The starting list is read from the processor; from here on the model follows its own
        // arithmetic. Both undo stacks start empty, so the set-up above must leave no undo step in
        // the processor either.
        model = test::liveSlots (*processor);
        for (const auto& s : model)
            seen.insert (s.token);
    }

    // Random content with 1 to 6 as the size argument, in the form test::canonical() gives it, so
    // that it can be compared with what the processor holds.
    SlotCopy content() { return test::canonical (*scratch, test::randomSlot (random, 1 + random.nextInt (6))); }

    /** A slot as a reset leaves it at `position`, switched off. */
    SlotCopy resetOff (int position) const
    {
        SlotCopy copy;
        // These are normalised values, read from the parameters at this very position.
        for (int f = 0; f < kNumFields; ++f)
            copy.values[(size_t) f] = processor->getParam (position, (Field) f)->getDefaultValue();
        copy.values[(size_t) Field::on] = 0.0f;
        return copy;
    }

    /** A token the copy has never shown before, now at `position`. */
    uint32_t freshTokenAt (int position)
    {
        const auto token = processor->getSlotToken (position);
        EXPECT_EQ (seen.count (token), 0u) << "token " << token << " at " << position;
        seen.insert (token);
        return token;
    }

    // Called once after each operation that changed the list, with `model` already holding the new
    // one. At the limit the oldest step drops out; one erase is enough, as one step is added per
    // call. A new operation also ends what could be redone.
    void recorded (const Slots& before)
    {
        undoable.push_back ({ before, model });
        if (undoable.size() > undo::History::kMaxUndoSteps)
            undoable.erase (undoable.begin());
        redoable.clear();
    }

    //==============================================================================
    void add()
    {
        const auto before = model;
        const auto n = (int) model.size();
        const auto at = processor->addSlot();
        // A full list refuses the slot with -1 and gains no undo step.
        if (n == kMaxSlots)
        {
            EXPECT_EQ (at, -1);
            return;
        }
        ASSERT_EQ (at, n);
        model.push_back ({ resetOff (n), freshTokenAt (n) });
        recorded (before);
    }

    void insert (bool duplicate)
    {
        const auto before = model;
        const auto n = (int) model.size();
        std::vector<SlotCopy> copies;
        std::vector<uint32_t> tokens;
        int position = 0;

        if (duplicate)
        {
            const auto s = random.nextInt (n);
            // A duplicate takes over the content but not the token: `tokens` stays empty, so the
            // new slot must show a fresh one.
            copies.push_back (model[(size_t) s].content);
            position = s + 1;
        }
        else
        {
            // With n = 4 this gives -1 to 5, which the clamp below turns into 0 to 4, as the
            // processor is expected to do.
            position = random.nextInt (n + 3) - 1; // sometimes before the first, or past the end
            const auto k = 1 + random.nextInt (3);
            for (int j = 0; j < k; ++j)
                copies.push_back (content());
            // At most one token is given for up to three slots. The first slot takes it, and those
            // after it must get fresh ones.
            if (random.nextBool())
                tokens.push_back (nextGivenToken++);
        }

        const auto k = std::min ((int) copies.size(), kMaxSlots - n);
        ASSERT_EQ (processor->insertSlots (position, copies, tokens), k);
        if (k == 0)
            return;

        const auto p = std::clamp (position, 0, n);
        for (int j = 0; j < k; ++j)
        {
            const auto token = (size_t) j < tokens.size() ? tokens[(size_t) j] : freshTokenAt (p + j);
            // Given tokens count as seen too, so the processor may not hand one out later as its
            // own.
            seen.insert (token);
            model.insert (model.begin() + p + j, { copies[(size_t) j], token });
        }
        recorded (before);
    }

    void remove()
    {
        const auto before = model;
        const auto n = (int) model.size();
        std::vector<int> listed;
        // About one removal in twelve lists every slot, from last to first, to show that the order
        // of the list does not matter.
        if (random.nextInt (12) == 0)
        {
            for (int i = n - 1; i >= 0; --i)
                listed.push_back (i);
        }
        else
        {
            for (int j = 1 + random.nextInt (4); j > 0; --j)
                listed.push_back (random.nextInt (n + 2) - 1); // a few outside, a few twice
        }

        // The set drops repeats and sorts, and positions outside the list are skipped. With n = 4,
        // the list 2, 2, -1, 0 removes slots 0 and 2, and the call must return 2.
        std::set<int> removed;
        for (const auto i : listed)
            if (i >= 0 && i < n)
                removed.insert (i);

        ASSERT_EQ (processor->removeSlots (listed), (int) removed.size());
        if (removed.empty())
            return;

        Slots kept;
        std::vector<uint32_t> gone;
        for (int i = 0; i < n; ++i)
            (removed.count (i) != 0 ? (void) gone.push_back (model[(size_t) i].token)
                                    : kept.push_back (model[(size_t) i]));

        // Removed tokens are expected in slot order, whatever the order of the request. Draining
        // them here also leaves nothing over for the next removal.
        EXPECT_EQ (test::drainRemovedTokens (*processor), gone);
        model = kept;
        // The list is never empty: removing every slot leaves one reset slot with a new token. The
        // random picks elsewhere rely on at least one slot.
        if (model.empty())
            model.push_back ({ resetOff (0), freshTokenAt (0) });
        recorded (before);
    }

    void move()
    {
        const auto before = model;
        const auto n = (int) model.size();
        std::vector<int32_t> moved;
        for (int i = 0; i < n; ++i)
            if (random.nextInt (std::max (1, n / 2)) == 0)
                moved.push_back (i);
        if (moved.empty())
            moved.push_back (random.nextInt (n));
        const auto target = random.nextInt (n + 1);

        // The block lands before the slot that stood at the target.
        Slots block, rest;
        // Counts the moved slots before the target, since taking them out shifts the target down.
        // For a b c d e with a and c moved to 4, the rest is b d e, `lower` is 2 and the block
        // goes in at 4 - 2 = 2, giving b d a c e.
        int lower = 0;
        for (int i = 0; i < n; ++i)
        {
            const bool isMoved = std::find (moved.begin(), moved.end(), i) != moved.end();
            (isMoved ? block : rest).push_back (model[(size_t) i]);
            if (isMoved && i < target)
                ++lower;
        }
        auto result = rest;
        result.insert (result.begin() + (target - lower), block.begin(), block.end());

        const auto positions = processor->moveSlots (moved, target);
        // Tokens tell apart slots with equal content, so this holds only when the order is
        // unchanged. The processor must then return no positions and record no step.
        if (result == model)
        {
            EXPECT_TRUE (positions.empty());
            return;
        }
        ASSERT_EQ ((int) positions.size(), (int) moved.size());
        EXPECT_EQ (positions.front(), target - lower);
        model = result;
        recorded (before);
    }

    void undoOrRedo (bool undoing)
    {
        // The same code serves both directions: a pair leaves one stack for the other, and its
        // first list is the state before the operation, its second the state after.
        auto& from = undoing ? undoable : redoable;
        auto& to = undoing ? redoable : undoable;
        const auto result = undoing ? processor->undo() : processor->redo();
        ASSERT_EQ (result.has_value(), ! from.empty());
        if (from.empty())
            return;

        auto pair = from.back();
        from.pop_back();
        model = undoing ? pair.first : pair.second;

        // Redoing a removal of every slot leaves slot 1 reset under an identity of its own.
        if (! undoing && model.size() == 1 && processor->getSlotToken (0) != model[0].token)
            model[0].token = freshTokenAt (0);

        to.push_back (pair);
        EXPECT_TRUE (result->structural);
        // Undo and redo can remove slots too; their tokens must not turn up in the next removal's
        // comparison.
        test::drainRemovedTokens (*processor);
    }

    std::unique_ptr<VlmProcessor> scratch;
    juce::Random random;
    Slots model;
    std::vector<std::pair<Slots, Slots>> undoable, redoable;
    std::set<uint32_t> seen;
    // Counts up with each use, so no two inserts are given the same token.
    uint32_t nextGivenToken = 0x40000000;
};
} // namespace

TEST_P (SlotModel, RandomOperationsAgreeWithAPlainListOfSlots)
{
    // Clears what the set-up may have left, so that the first removal sees just its own tokens.
    test::drainRemovedTokens (*processor);
    for (int step = 0; step < 400; ++step)
    {
        const auto n = (int) model.size();
        // Below 40 slots, 16 picks in 100 remove. From 40 on, the insert and duplicate picks fall
        // through to remove(), which raises that to 36 and pulls the count back down. Changing the
        // order of these branches changes the balance.
        const auto pick = random.nextInt (100);

        // Counts stay mostly below 40, with an occasional run towards the limit of 256.
        if (pick < 10 || (n < 250 && pick < 12))
            add();
        else if (pick < 24 && n < 40)
            insert (false);
        else if (pick < 32 && n < 40)
            insert (true);
        else if (pick < 48)
            remove();
        else if (pick < 64)
            move();
        else if (pick < 84)
            undoOrRedo (true);
        else
            undoOrRedo (false);

        // A failed ASSERT inside an operation returns from that method alone, so the loop has to
        // stop here before comparing a model left half updated.
        if (HasFatalFailure())
            return;
        ASSERT_EQ (processor->getSlotCount(), (int) model.size()) << "after operation " << step;
        ASSERT_EQ (test::liveSlots (*processor), model) << "after operation " << step;
        ASSERT_EQ (processor->canUndo(), ! undoable.empty());
        ASSERT_EQ (processor->canRedo(), ! redoable.empty());
    }
}

// Each value seeds the generator in SetUp(), so a failing run can be repeated with the same
// operations.
INSTANTIATE_TEST_SUITE_P (Seeds, SlotModel, ::testing::Values (1, 2, 3, 4));
