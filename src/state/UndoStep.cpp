/*
 * Estimates a step's size by adding fixed charges to element counts. Step::bytes sums editBytes
 * over the edits, which adds a flat charge to what KindCharge finds for the kind, and whole slots
 * go through slotBytes. Only list and text lengths count, so a cached result goes stale once a
 * text or list changes length.
 */
#include "state/UndoStep.h"

namespace vlm::undo
{

namespace
{
constexpr uint64_t kStepCharge = 136;
constexpr uint64_t kEditCharge = 112;
constexpr uint64_t kSlotCharge = 208;
constexpr uint64_t kPointCharge = 24;
constexpr uint64_t kTargetCharge = 8;
constexpr uint64_t kIndexCharge = 4;

// For a std::string this counts bytes, not characters, so a two-byte UTF-8 letter is charged as 2.
template <typename List>
uint64_t countOf (const List& list) noexcept
{
    return (uint64_t) list.size();
}

uint64_t slotsBytes (const std::vector<Slot>& slots) noexcept
{
    uint64_t total = 0;
    for (const auto& slot : slots)
        total += slotBytes (slot);
    return total;
}

// std::visit needs an overload for each alternative of Edit, so a new kind without one fails to
// compile. Kinds that return 0 hold no lists or texts and are covered by the flat edit charge.
struct KindCharge
{
    uint64_t operator() (const CurveEdit& e) const noexcept
    {
        return kPointCharge * (countOf (e.before) + countOf (e.after));
    }
    uint64_t operator() (const ValueEdit&) const noexcept { return 0; }
    uint64_t operator() (const FanEdit& e) const noexcept
    {
        return kTargetCharge * (countOf (e.before) + countOf (e.after));
    }
    // Tokens are empty until the first undo, so the same edit can cost more when its step is
    // pushed onto the redo list.
    uint64_t operator() (const InsertEdit& e) const noexcept
    {
        return kIndexCharge * countOf (e.tokens) + slotsBytes (e.slots);
    }
    uint64_t operator() (const RemoveEdit& e) const noexcept
    {
        return kIndexCharge * (countOf (e.indices) + countOf (e.tokens)) + slotsBytes (e.slots)
               + slotsBytes (e.resetSlot);
    }
    uint64_t operator() (const MarkEdit& e) const noexcept { return countOf (e.before) + countOf (e.after); }
    uint64_t operator() (const RangeEdit&) const noexcept { return 0; }
    uint64_t operator() (const NameEdit& e) const noexcept { return countOf (e.before) + countOf (e.after); }
    uint64_t operator() (const GlobalEdit&) const noexcept { return 0; }
    uint64_t operator() (const MoveEdit& e) const noexcept
    {
        return kIndexCharge * (countOf (e.before) + countOf (e.after));
    }
    uint64_t operator() (const PortEdit& e) const noexcept
    {
        return countOf (e.nameBefore) + countOf (e.nameAfter);
    }
    uint64_t operator() (const NotesEdit&) const noexcept { return 0; }
};
} // namespace

// A slot with a 5-byte name, no mark, two drawing points and one fan target costs 208 + 5 + 48 + 8
// = 269.
uint64_t slotBytes (const Slot& slot) noexcept
{
    return kSlotCharge + countOf (slot.name) + countOf (slot.mark)
           + kPointCharge * (countOf (slot.drawing) + countOf (slot.tempo)) + kTargetCharge * countOf (slot.fan);
}

uint64_t editBytes (const Edit& edit) noexcept
{
    return kEditCharge + std::visit (KindCharge {}, edit);
}

// A step named "Move" holding one move of two slots gives 136 + 4 + 112 + 4 * (2 + 2) = 268.
uint64_t Step::bytes() const noexcept
{
    uint64_t total = kStepCharge + countOf (name);
    for (const auto& edit : edits)
        total += editBytes (edit);
    return total;
}

} // namespace vlm::undo
