/*
 * Puts into English which MIDI messages a console control sends. sendsOfPicks resolves the first
 * pick through targetOf and passes it to sendsOfTarget, which chooses the wording by message kind;
 * bankWords supplies the bank part of a program change. Nothing is sent and no state is kept here,
 * so a change to how a kind goes out needs the same change in its sentence.
 */
#include "consoles/FootSentences.h"

#include "model/ValueTexts.h"

namespace vlm::desks
{

namespace
{

using M = SlotMessage;

// A negative half means no bank select of that sort, while 0 is a real bank and is named. Each
// part ends in a comma and a space so the caller can append "then program change"; with neither
// half set the result is empty, which the caller tests for.
juce::String bankWords (int word)
{
    juce::String words;

    if (const int msb = bankMsbOf (word); msb >= 0)
        words << "CC 0 at " << msb << ", ";

    if (const int lsb = bankLsbOf (word); lsb >= 0)
        words << "CC 32 at " << lsb << ", ";

    return words;
}

} // namespace

juce::String sendsOfTarget (const Target& target)
{
    const juce::String on = " on MIDI channel " + juce::String (target.channel);
    // The kind decides what ccOrNote and nrpn hold: a controller, note, program or value to send
    // for the first, and an NRPN, an on value or a bank word for the second.
    const int n = target.ccOrNote;
    const juce::String nr = nrpnText (target.nrpn);
    const juce::String cc38 = ", then CC 38 at " + juce::String (n) + ".";

    switch (static_cast<M> (target.kind))
    {
    case M::cc:
    case M::consoleCc:
        return "Sends CC " + juce::String (n) + on + ".";
    // A 14-bit controller pairs n with n + 32 for the fine part, so CC 7 goes with CC 39.
    case M::cc14:
        return "Sends CC " + juce::String (n) + " and " + juce::String (n + 32) + on + ", in 14 bits.";
    case M::nrpn:
        return "Sends NRPN " + nr + on + ".";
    case M::nrpn14:
        return "Sends NRPN " + nr + on + ", in 14 bits.";
    case M::mute:
        return "Sends note " + juce::String (n) + ", " + noteName (n) + "," + on +
               ": velocity 127 mutes it, 63 unmutes it.";
    case M::sceneRecall:
        return "Sends a bank select, then a program change," + on + ".";
    // Here n is the value sent, not a controller: 5 turns the assignment off and 5 + 64 = 69 turns
    // it on.
    case M::dcaAssign:
        return "Sends NRPN " + nr + on + ": " + juce::String (n) + " to turn it off, " + juce::String (n + 64) + " on.";
    case M::socketGain:
        return "Sends pitch bend" + on + ", the socket in its first byte.";
    case M::mixSelect:
        return "Sends poly pressure on note " + juce::String (n) + on + ": 1 presses Mix, 0 releases it.";
    case M::sendLevel:
    case M::groupAssign:
    case M::pad:
    case M::phantom48V:
    case M::color:
        return "Sends Allen & Heath's SysEx for it" + on + ".";
    case M::ahmSendLevel:
    case M::ahmSendMute:
        return "Sends the AHM's SysEx for it, from MIDI channel " + juce::String (target.channel) + ".";
    case M::ahmPlayback:
    case M::ahmZoneSource:
    case M::ahmRoomSource:
    case M::ahmDivider:
        return "Sends the AHM's SysEx for it.";
    case M::ccSwitch:
        return "Sends CC " + juce::String (n) + on + ": " + juce::String (target.nrpn) +
               " turns it on, 0 turns it off.";
    case M::nrpn14Switch:
        return "Sends NRPN " + nr + on + ", 1 for on and 0 for off.";
    case M::yamahaLevel:
        return "Sends NRPN " + nr + on + ", in 14 bits, CC 98 first.";
    case M::yamahaValue:
        return "Sends NRPN " + nr + on + ", CC 98 first, with CC 6 alone.";
    case M::yamahaOn:
        return "Sends NRPN " + nr + on + ", CC 98 first: 127 for on and 0 for off.";
    case M::quNrpn:
    case M::quPan:
        return "Sends NRPN " + nr + on + cc38;
    case M::quSwitch:
        return "Sends NRPN " + nr + on + ", 1 for on and 0 for off" + cc38;
    case M::quAssign:
        return "Sends NRPN " + nr + on + ": " + juce::String (n) + " to turn it off, " + juce::String (n + 64) +
               " on, then CC 38 at 7.";
    case M::programChange:
    {
        // Wraps into 0..127 before counting from 1. The extra + 128 is needed because % keeps the
        // sign in C++: -1 gives 127 and reads as 128, while 128 gives 0 and reads as 1.
        const juce::String program = "program change " + juce::String (((n % 128) + 128) % 128 + 1);
        const juce::String banks = bankWords (target.nrpn);

        if (banks.isEmpty())
            return "Sends " + program + on + ".";

        return "Sends " + banks + "then " + program + "," + on + ".";
    }
    case M::pitchBend:
        break;
    }

    return {};
}

juce::String sendsOfPicks (const Desk& desk, int channel, std::span<const Pick> picks)
{
    // Only the first pick is checked; the others just add to the count.
    if (picks.empty() || ! isValid (desk, picks.front()))
        return {};

    const auto first = sendsOfTarget (targetOf (desk, channel, picks.front()));

    if (picks.size() == 1)
        return first;

    return juce::String ((int) picks.size()) + " controls. The first " +
           first.replaceFirstOccurrenceOf ("Sends", "sends");
}

} // namespace vlm::desks
