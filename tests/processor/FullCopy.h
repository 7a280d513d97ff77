#pragma once

#include "processor/Concert.h"
#include "processor/VlmProcessor.h"
#include "support/Copies.h"

#include <juce_data_structures/juce_data_structures.h>

namespace vlm::test
{

/** Fills every part of a copy that its saved state holds: 256 slots with values, names, fans,
    trigger-note sets, drawings and tempo curves, marks (which are not saved), the copy's
    settings, and the concert's console choice. Message thread. */
inline void fillEveryPart (VlmProcessor& p, juce::Random& random)
{
    p.setSlotCount (256);
    for (int slot = 0; slot < vlm::kMaxSlots; ++slot)
    {
        for (int f = 0; f < vlm::kNumFields; ++f)
        {
            auto* parameter = p.getParam (slot, (vlm::Field) f);
            p.writeQuietly (*parameter, random.nextFloat());
        }
        p.setSlotName (slot, "Slot " + juce::String (slot) + juce::String::fromUTF8 (" · ♩"));
        p.setMark (slot, "u:Marks/" + juce::String (slot));

        vlm::DrawnClip drawing;
        const int points = 2 + random.nextInt (30);
        for (int i = 0; i < points; ++i)
            drawing.add ({ (float) i / (float) (points - 1), (float) random.nextInt (128), (uint8_t) random.nextInt (8),
                           random.nextFloat() * 1.8f - 0.9f, 0.0f, i % 3 == 0 ? 0.5f : 1.0f });
        p.setDrawn (slot, drawing);
        p.setTempo (slot, vlm::test::clipOf ({ 1.0f, 0.5f + random.nextFloat() * 2.0f, 1.5f }));

        vlm::Fan fan;
        fan.count = 1 + random.nextInt (127);
        for (int i = 0; i < fan.count; ++i)
            fan.targets[(size_t) i] = { random.nextInt (128), random.nextInt (16384) };
        {
            const std::lock_guard<std::mutex> lock (p.getSlotLock());
            p.putFanLocked (slot, fan);
            p.publishFanLocked (slot);
        }

        vlm::NoteSet notes;
        const int low = random.nextInt (100);
        notes.add (low);
        notes.add (low + 1 + random.nextInt (20));
        notes.add (low + 3);
        p.setTriggerNotes (slot, notes);
    }

    p.setOutput (vlm::Output::both);
    p.setThru (vlm::Thru::all);
    p.setEditorZoom (1.25f);
    p.setNoteOffAction (vlm::NoteOffAction (2));
    p.setPressAgainAction (vlm::PressAgainAction (1));
    p.setGivenName (juce::String::fromUTF8 ("Lead − Keys"));
    p.setPresetMark ("u:Live/Set", "Set");

    // The copy-level settings without setters of their own come in through a restore.
    juce::MemoryBlock block;
    p.getStateInformation (block);
    auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());
    tree.setProperty ("vlmLockOutput", true, nullptr);
    tree.setProperty ("vlmLockThru", true, nullptr);
    tree.setProperty ("vlmOutputPort", "Network Session 1", nullptr);
    tree.setProperty ("vlmOutputPortId", 123456, nullptr);
    tree.setProperty ("vlmOutputPortIdName", "Network Session 1", nullptr);
    tree.setProperty ("vlmDesk", "ah-gld", nullptr);
    tree.setProperty ("vlmDeskChannel", 3, nullptr);
    tree.setProperty ("vlmDeskPort", "CQ MIDI", nullptr);
    tree.setProperty ("vlmDeskPortId", 77, nullptr);
    tree.setProperty ("vlmDeskPortIdName", "CQ MIDI", nullptr);
    tree.setProperty ("vlmPlace", "Keys 1", nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    p.setStateInformation (out.getData(), (int) out.getDataSize());
}

/** A new concert: the console choice of the one before is forgotten, as in a fresh process. */
inline void startNewConcert()
{
    {
        const std::lock_guard<std::mutex> lock (vlm::concert::deskLock);
        vlm::concert::deskChoice = {};
    }
    vlm::concert::deskRevision.fetch_add (1);
}

} // namespace vlm::test
