#include "state/UndoHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace vlm;
using namespace vlm::undo;

// Drives the history with random records, undos, redos, clears and mark renames and compares it
// after every operation with a plain reference model written straight from the rules: vectors of
// step descriptions, sizes counted by hand, trimming by recomputing the total each time.

namespace
{
using List = History::List;

constexpr uint64_t kLimit = 33'554'432;

struct ModelStep
{
    int id = 0;
    std::size_t nameLength = 0;
    std::string markBefore, markAfter;
    uint64_t cached = 0;

    // 136 + name, then a value edit (112) and a mark edit (112 + both marks).
    uint64_t size() const { return 136 + nameLength + 112 + 112 + markBefore.size() + markAfter.size(); }
};

struct Model
{
    std::vector<ModelStep> undo, redo;

    uint64_t total() const
    {
        uint64_t sum = 0;
        for (const auto* list : { &undo, &redo })
            for (const auto& step : *list)
                sum += step.cached;
        return sum;
    }

    void trim (List pushed)
    {
        while (total() > kLimit)
        {
            if (undo.size() > (pushed == List::undo ? 1u : 0u))
                undo.erase (undo.begin());
            else if (redo.size() > (pushed == List::redo ? 1u : 0u))
                redo.erase (redo.begin());
            else
                break;
        }
    }

    void record (ModelStep step)
    {
        redo.clear();
        step.cached = step.size();
        undo.push_back (step);
        if (undo.size() > 100)
            undo.erase (undo.begin());
        trim (List::undo);
    }

    void push (List which, ModelStep step)
    {
        step.cached = step.size();
        (which == List::undo ? undo : redo).push_back (step);
        trim (which);
    }

    void rename (const std::string& from, const std::string& to)
    {
        for (auto* list : { &undo, &redo })
        {
            for (auto& step : *list)
            {
                if (step.markBefore == from)
                    step.markBefore = to;
                if (step.markAfter == from)
                    step.markAfter = to;
                step.cached = step.size();
            }
        }
        trim (List::undo);
    }
};

// One very long mark, so that renaming can move the total by megabytes. No two have the same length.
const std::array<std::string, 4> kMarks { "", "Swell", "Fade out", std::string (400'000, 'L') };

Step realStep (const ModelStep& m)
{
    auto name = std::to_string (m.id);
    name.resize (m.nameLength, '.');

    std::vector<Edit> edits;
    edits.push_back (ValueEdit { m.id, Field::end, 0.0f, 0.5f });
    edits.push_back (MarkEdit { m.id, m.markBefore, m.markAfter });
    return Step { std::move (name), std::move (edits) };
}

void expectSame (const History& history, const Model& model, List which)
{
    const auto& steps = history.steps (which);
    const auto& expected = which == List::undo ? model.undo : model.redo;
    ASSERT_EQ (steps.size(), expected.size()) << (which == List::undo ? "undo list" : "redo list");

    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const auto& step = steps[i];
        const auto& mark = std::get<MarkEdit> (step.edits[1]);
        ASSERT_EQ (std::get<ValueEdit> (step.edits[0]).slot, expected[i].id) << "entry " << i;
        // The marks all differ in length, so comparing lengths tells them apart without comparing
        // the long one byte by byte after every operation.
        EXPECT_EQ (mark.before.size(), expected[i].markBefore.size());
        EXPECT_EQ (mark.after.size(), expected[i].markAfter.size());
        EXPECT_EQ (step.cachedBytes, expected[i].cached);
        EXPECT_EQ (step.cachedBytes, step.bytes());
    }

    if (expected.empty())
    {
        EXPECT_EQ (history.newest (which), nullptr);
        EXPECT_EQ (history.newestName (which), "");
    }
    else
    {
        EXPECT_EQ (history.newest (which), &steps.back());
    }
}

class UndoHistoryModel : public ::testing::TestWithParam<unsigned>
{
};
} // namespace

TEST_P (UndoHistoryModel, MatchesReferenceModel)
{
    std::mt19937 random (GetParam());
    auto chance = [&] (int percent) { return std::uniform_int_distribution<int> (0, 99) (random) < percent; };
    auto between = [&] (std::size_t low, std::size_t high)
    { return std::uniform_int_distribution<std::size_t> (low, high) (random); };
    auto anyMark = [&] { return kMarks[between (0, kMarks.size() - 1)]; };

    History history;
    Model model;
    int nextId = 1;
    int trims = 0, oversized = 0, countLimited = 0;

    for (int op = 0; op < 700; ++op)
    {
        // Bursts of small steps fill the undo list up to its count limit; the mixed phases reach
        // the byte limit. Thresholds: record, undo, redo, rename, clear.
        const bool burst = op % 350 < 200;
        const std::array<std::size_t, 4> upTo = burst ? std::array<std::size_t, 4> { 75, 87, 97, 100 }
                                                      : std::array<std::size_t, 4> { 45, 70, 90, 98 };
        const auto roll = between (0, 99);
        SCOPED_TRACE (::testing::Message() << "seed " << GetParam() << ", operation " << op << ", roll " << roll);
        const auto stepsBefore = model.undo.size() + model.redo.size();

        if (roll < upTo[0])
        {
            ModelStep step;
            step.id = nextId++;
            step.nameLength = burst || chance (50) ? between (8, 64)
                              : chance (85)          ? between (200'000, 1'500'000)
                                                     : between (20'000'000, 40'000'000);
            step.markBefore = burst ? kMarks[between (0, 2)] : anyMark();
            step.markAfter = burst ? kMarks[between (0, 2)] : anyMark();
            oversized += step.size() > kLimit ? 1 : 0;
            countLimited += model.undo.size() == History::kMaxUndoSteps ? 1 : 0;

            model.record (step);
            history.record (realStep (step));
            trims += model.undo.size() + model.redo.size() < stepsBefore + 1 ? 1 : 0;
        }
        else if (roll < upTo[2])
        {
            // Undo or redo; the step may change while it is applied (its records refreshed).
            const auto from = roll < upTo[1] ? List::undo : List::redo;
            auto& source = from == List::undo ? model.undo : model.redo;
            auto taken = history.takeNewest (from);
            ASSERT_EQ (taken.has_value(), ! source.empty());

            if (taken.has_value())
            {
                auto step = source.back();
                source.pop_back();

                if (chance (30))
                {
                    step.markAfter = anyMark();
                    std::get<MarkEdit> (taken->edits[1]).after = step.markAfter;
                }

                if (from == List::undo)
                {
                    model.push (List::redo, step);
                    history.undone (std::move (*taken));
                }
                else
                {
                    model.push (List::undo, step);
                    history.redone (std::move (*taken));
                }
            }
        }
        else if (roll < upTo[3])
        {
            const auto from = anyMark();
            const auto to = anyMark();
            model.rename (from, to);
            history.renameMarks (from, to);
        }
        else
        {
            model = {};
            history.clear();
        }

        expectSame (history, model, List::undo);
        expectSame (history, model, List::redo);
        ASSERT_EQ (history.totalBytes(), model.total());

        // The limits themselves, whatever the model says.
        ASSERT_LE (history.size (List::undo), History::kMaxUndoSteps);
        if (history.totalBytes() > kLimit)
        {
            ASSERT_EQ (history.size (List::undo) + history.size (List::redo), 1u);
        }

        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }

    // The run must actually have reached the limits it is meant to check.
    EXPECT_GT (trims, 10);
    EXPECT_GT (oversized, 0);
    EXPECT_GT (countLimited, 10);
}

INSTANTIATE_TEST_SUITE_P (Seeds, UndoHistoryModel, ::testing::Values (1u, 2u, 3u, 0xC0FFEEu));
