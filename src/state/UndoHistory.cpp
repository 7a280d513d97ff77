#include "state/UndoHistory.h"

#include <utility>

namespace vlm::undo
{

void History::record (Step step)
{
    // An empty step would undo nothing; recording it would still throw the redo chain away.
    if (step.edits.empty())
        return;

    // A new step always discards every redoable step, before any size or limit is looked at.
    redoList.clear();

    step.cachedBytes = step.bytes();
    undoList.push_back (std::move (step));

    // The count limit goes first, then the byte limit.
    while (undoList.size() > kMaxUndoSteps)
        undoList.pop_front();

    trim (List::undo);
}

void History::undone (Step step)
{
    push (List::redo, std::move (step));
}

void History::redone (Step step)
{
    push (List::undo, std::move (step));
}

void History::push (List which, Step step)
{
    step.cachedBytes = step.bytes();
    listOf (which).push_back (std::move (step));
    trim (which);
}

void History::trim (List pushed)
{
    auto sum = totalBytes();

    if (sum <= kMaxBytes)
        return;

    // Oldest undo steps first, then the far end of the redo chain; the newest step of the list
    // just pushed always stays.
    for (auto which : { List::undo, List::redo })
    {
        auto& list = listOf (which);
        const std::size_t keep = which == pushed ? 1 : 0;

        while (list.size() > keep)
        {
            sum -= list.front().cachedBytes;
            list.pop_front();

            if (sum <= kMaxBytes)
                return;
        }
    }
}

void History::clear() noexcept
{
    undoList.clear();
    redoList.clear();
}

std::optional<Step> History::takeNewest (List which)
{
    auto& list = listOf (which);

    if (list.empty())
        return std::nullopt;

    std::optional<Step> step { std::move (list.back()) };
    list.pop_back();
    return step;
}

const Step* History::newest (List which) const noexcept
{
    const auto& list = steps (which);
    return list.empty() ? nullptr : &list.back();
}

std::string History::newestName (List which) const
{
    const auto* step = newest (which);
    return step != nullptr ? step->name : std::string {};
}

uint64_t History::totalBytes() const noexcept
{
    uint64_t sum = 0;

    for (const auto& step : undoList)
        sum += step.cachedBytes;
    for (const auto& step : redoList)
        sum += step.cachedBytes;

    return sum;
}

void History::renameMarks (const std::string& from, const std::string& to)
{
    for (auto* list : { &undoList, &redoList })
    {
        for (auto& step : *list)
        {
            renameMarksIn (step, from, to);
            step.cachedBytes = step.bytes();
        }
    }

    // Longer marks can push the total over the limit; the newest undo step stays regardless.
    trim (List::undo);
}

int renameMarksIn (Step& step, const std::string& from, const std::string& to)
{
    int renamed = 0;

    step.forEachMark ([&] (std::string& mark)
    {
        if (mark == from)
        {
            mark = to;
            ++renamed;
        }
    });

    return renamed;
}

} // namespace vlm::undo
