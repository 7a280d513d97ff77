#pragma once

#include "processor/VlmProcessor.h"

#include <juce_core/juce_core.h>

#include <ostream>
#include <vector>

namespace vlm::test
{

/** A slot full of content that differs from slot to slot: every field, a name, a mark, a drawing,
    a tempo curve with its range, a fan and a trigger-note set, all drawn from `random`. The values
    are whatever the parameters will make of them; `canonical` gives what a slot really holds. */
inline SlotCopy randomSlot (juce::Random& random, int drawingPoints = 4)
{
    SlotCopy copy;
    for (auto& v : copy.values)
        v = random.nextFloat();

    copy.name = juce::String::fromUTF8 ("Slot \xe2\x99\xa9 ") + juce::String (random.nextInt (100000));
    copy.mark = "mark-" + juce::String (random.nextInt (1000));

    for (int i = 0; i < drawingPoints; ++i)
    {
        DrawnPoint p;
        p.x = drawingPoints > 1 ? (float) i / (float) (drawingPoints - 1) : 0.0f;
        p.value = (float) random.nextInt (128);
        p.shape = (uint8_t) random.nextInt (4);
        copy.drawing.add (p);
    }

    copy.tempo.add ({ 0.0f, 1.0f, 0, 0.0f, 0.0f, 1.0f });
    copy.tempo.add ({ 1.0f, 0.5f + random.nextFloat() * 2.0f, 0, 0.0f, 0.0f, 1.0f });
    copy.tempoRange = { 0.25f + random.nextFloat() * 0.2f, 3.0f + random.nextFloat() };

    copy.fan.count = 1 + random.nextInt (5);
    for (int i = 0; i < copy.fan.count; ++i)
        copy.fan.targets[(size_t) i] = { random.nextInt (128), random.nextInt (16384) };

    copy.notes.add (random.nextInt (64));
    copy.notes.add (64 + random.nextInt (64));
    return copy;
}

/** What a slot holds once `copy` is written into it (parameters snap their values). */
inline SlotCopy canonical (VlmProcessor& scratch, const SlotCopy& copy, int slot = 255)
{
    scratch.putSlot (slot, copy, 0);
    return scratch.copyOfSlot (slot);
}

/** Every slot in use, with its token. */
struct LiveSlot
{
    SlotCopy content;
    uint32_t token = 0;

    bool operator== (const LiveSlot&) const = default;
};

inline std::vector<LiveSlot> liveSlots (const VlmProcessor& p)
{
    std::vector<LiveSlot> slots;
    for (int i = 0; i < p.getSlotCount(); ++i)
        slots.push_back ({ p.copyOfSlot (i), p.getSlotToken (i) });
    return slots;
}

/** The tokens waiting for the render thread, taken as it would take them. */
inline std::vector<uint32_t> drainRemovedTokens (VlmProcessor& p)
{
    std::vector<uint32_t> tokens;
    for (uint32_t t = 0; p.popRemovedToken (t);)
        tokens.push_back (t);
    return tokens;
}

} // namespace vlm::test

namespace vlm
{
/** What a failing comparison shows of a slot. */
inline void PrintTo (const SlotCopy& c, std::ostream* os)
{
    *os << "{values";
    for (auto v : c.values)
        *os << " " << v;
    *os << "; name \"" << c.name << "\" mark \"" << c.mark << "\"; drawing " << c.drawing.count << " points";
    for (size_t i = 0; i < c.drawing.size(); ++i)
        *os << " (" << c.drawing.points[i].x << ", " << c.drawing.points[i].value << ")";
    *os << "; tempo";
    for (size_t i = 0; i < c.tempo.size(); ++i)
        *os << " (" << c.tempo.points[i].x << ", " << c.tempo.points[i].value << ")";
    *os << "; range " << c.tempoRange.low << ".." << c.tempoRange.high << "; fan " << c.fan.count << "; notes "
        << c.notes.words[0] << "/" << c.notes.words[1] << "}";
}

namespace test
{
inline void PrintTo (const LiveSlot& s, std::ostream* os)
{
    *os << "token " << s.token << " ";
    vlm::PrintTo (s.content, os);
}
} // namespace test
} // namespace vlm
