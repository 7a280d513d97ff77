/*
 * Builds a slot row's strings from its settings and keeps no state between calls. metaText() joins
 * the note part, the target and the channel, and asks targetText() for the target when no label is
 * given; summary() makes the length and tempo at the right. Both targetText() and sendsBank() read
 * a program change through programOf(), so the bank shown and the choice to drop the channel rest
 * on the same data.
 */
#include "editor/SlotTexts.h"

#include "model/ValueTexts.h"

namespace vlm
{
namespace
{
const juce::String kSeparator = "   ";

juce::String middleDot()
{
    // The dot is outside ASCII, so its bytes must be read as UTF-8.
    return juce::String::fromUTF8 (" \xc2\xb7 ");
}

ProgramChange programOf (const SlotSettings& settings)
{
    return programFields::fromBankWord (settings.ccNumber, settings.nrpnNumber);
}

bool sendsBank (const SlotSettings& settings)
{
    // The CC and NRPN numbers are read as a bank and program only for this kind. A negative bank
    // half means that it is not sent.
    if (settings.message != kProgramChangeKind)
        return false;
    const auto change = programOf (settings);
    return change.bankMsb >= 0 || change.bankLsb >= 0;
}

juce::String upperName (SlotMessage kind)
{
    // The kind indexes the table unchecked, so it must be below kNumMessageNames.
    return juce::String (kMessageNames[(size_t) kind]).toUpperCase();
}
} // namespace

juce::String programText (const ProgramChange& change)
{
    auto text = "Program " + juce::String (change.program + 1);
    // Both halves are tested first, or a full bank would be shown as only one of them. Program 4
    // with MSB 1 and no LSB gives "Program 5 · MSB 1".
    if (change.bankMsb >= 0 && change.bankLsb >= 0)
        text << middleDot() << change.bankMsb << "/" << change.bankLsb;
    else if (change.bankLsb >= 0)
        text << middleDot() << "LSB " << change.bankLsb;
    else if (change.bankMsb >= 0)
        text << middleDot() << "MSB " << change.bankMsb;
    return text;
}

namespace ui
{

NoteText summary (const SlotSettings& settings, std::optional<float> endShare)
{
    const auto length = trimmedNumber (settings.duration);
    // Any mode other than beats or bars reads as seconds and ignores the tempo.
    if (settings.timeMode != (int) TimeMode::beats && settings.timeMode != (int) TimeMode::bars)
        return { length + " s", BeatUnit::quarter, false, {} };

    // Only a length of exactly 1 takes the singular; 0.5 reads as "beats".
    const bool one = settings.duration == 1.0;
    const bool bars = settings.timeMode == (int) TimeMode::bars;
    const auto words = length + (bars ? (one ? " bar  " : " bars  ") : (one ? " beat  " : " beats  "));
    const auto tempo = tempoText (endShare, "\xe2\x86\x92", settings.tempo);

    const auto unit = (BeatUnit) settings.beatUnit;
    if (unit == BeatUnit::quarter)
        return { words + tempo, unit, false, {} };
    return { words, unit, true, "=" + tempo };
}

juce::String targetText (const SlotSettings& settings)
{
    const auto cc = juce::String (settings.ccNumber);
    const auto nrpn = nrpnText (settings.nrpnNumber);
    const auto kind = (SlotMessage) settings.message;

    switch (kind)
    {
    case SlotMessage::pitchBend:
        return "BEND";
    case SlotMessage::programChange:
        return programText (programOf (settings)).toUpperCase();
    case SlotMessage::nrpn:
    case SlotMessage::nrpn14:
        return "NRPN " + nrpn;
    case SlotMessage::cc14:
        // In MIDI, controllers 32 to 63 carry the low seven bits of 0 to 31, hence the second
        // number.
        return settings.ccNumber < 32 ? "CC " + cc + "/" + juce::String (settings.ccNumber + 32) : "CC " + cc;
    case SlotMessage::ccSwitch:
    case SlotMessage::consoleCc:
        return upperName (kind) + " " + cc;
    case SlotMessage::nrpn14Switch:
        return "NRPN SWITCH " + nrpn;
    case SlotMessage::yamahaLevel:
    case SlotMessage::yamahaValue:
    case SlotMessage::yamahaOn:
        return "YAMAHA NRPN " + nrpn;
    case SlotMessage::quNrpn:
    case SlotMessage::quPan:
    case SlotMessage::quSwitch:
    case SlotMessage::quAssign:
        return "QU NRPN " + nrpn;
    case SlotMessage::cc:
        return "CC " + cc;
    default:
        break;
    }
    // Mute through AHM Divider name themselves; a kind past the table reads as a plain CC.
    return settings.message < kNumMessageNames ? upperName (kind) : "CC " + cc;
}

juce::String metaText (const SlotSettings& settings, const juce::String& consoleLabel, const juce::String& fanLabel,
                       const juce::String& notesText)
{
    const auto notePart = notesText.isNotEmpty() ? notesText : noteName (settings.triggerNote);
    // A console label ends the line: neither target nor channel follows.
    if (consoleLabel.isNotEmpty())
        return notePart + kSeparator + consoleLabel;

    const auto target = fanLabel.isNotEmpty() ? fanLabel.toUpperCase() : targetText (settings);
    if (sendsBank (settings))
        return notePart + kSeparator + target;
    return notePart + kSeparator + target + kSeparator + "CH " + juce::String (settings.midiChannel);
}

} // namespace ui
} // namespace vlm
