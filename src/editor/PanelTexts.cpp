/*
 * Turns slot settings, console picks and preset data into the words and small decisions the panel
 * shows. The message texts work on a shown kind, as shownMessageKind gives it, which can differ
 * from the kind stored in the slot. caption asks showsConsoleTarget itself, while ccFixedText and
 * messageTooltip take that answer as a flag. Beat units, message kinds and console indexes are
 * checked against their tables before use, and nothing is remembered between calls except two
 * constant label lists.
 */
#include "editor/PanelTexts.h"

#include "model/ValueTexts.h"

#include <cmath>

namespace vlm::panel
{
namespace
{
// Literals with bytes above 127 must pass through here, because juce::String's plain char
// constructor expects ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

bool isKind (int kind, SlotMessage message) noexcept
{
    return kind == static_cast<int> (message);
}

bool isCcKind (int kind) noexcept
{
    return isKind (kind, SlotMessage::cc) || isKind (kind, SlotMessage::cc14);
}

// Kinds above 14-bit NRPN are a console's own messages.
constexpr int kLastPlainKind = static_cast<int> (SlotMessage::nrpn14);
constexpr int kProgram = kProgramChangeKind;
} // namespace

double shownTempo (const SlotSettings& settings, double hostBpm) noexcept
{
    // Works on a copy, so replacing an out-of-range beat unit never alters the caller's slot.
    auto read = settings;
    if (read.beatUnit >= kBeatNotes.size())
        read.beatUnit = static_cast<uint8_t> (BeatUnit::quarter);
    return playedTempo (read, hostBpm);
}

juce::String tempoArrow (std::optional<float> endShare, double tempo)
{
    if (! endShare.has_value())
        return {};
    // The end is a share of the tempo, not a tempo: a share of 0.5 at 120 gives " → 60".
    return utf8 (" \xe2\x86\x92 ") + juce::String (juce::roundToInt ((double) *endShare * tempo));
}

juce::String tempoKey (bool followsHost, const juce::String& arrow, double tempo)
{
    // Nine decimals let a tiny tempo change still alter the key. Following the host at 120 with no
    // arrow gives "fixed:|120.000000000".
    return juce::String (followsHost ? "fixed:" : "suffix:") + arrow + "|" + juce::String (tempo, 9);
}

juce::String lengthSuffix (int timeMode, double duration)
{
    if (timeMode == static_cast<int> (TimeMode::seconds))
        return " s";
    // The comparison is exact, so 0.999 stays plural even if a field rounds it to 1. A mode that
    // is neither seconds nor beats reads as bars.
    const auto one = duration == 1.0;
    if (timeMode == static_cast<int> (TimeMode::beats))
        return one ? " beat" : " beats";
    return one ? " bar" : " bars";
}

int shownMessageKind (const SlotSettings& settings) noexcept
{
    const int kind = settings.message;
    // CC 31 still has a partner, 63, and keeps its 14-bit kind; CC 40 is shown as plain CC. Only
    // the returned kind changes, the slot keeps its own.
    if (isKind (kind, SlotMessage::cc14) && settings.ccNumber > 31)
        return static_cast<int> (SlotMessage::cc);
    return kind;
}

juce::String messageName (int kind)
{
    // Program change is answered before the range check, so its name doesn't depend on the name
    // table. Other kinds outside the table give an empty name.
    if (kind == kProgram)
        return "Program Change";
    if (kind < 0 || kind >= kNumMessageNames)
        return {};
    return kMessageNames[(size_t) kind];
}

bool showsConsoleTarget (const juce::String& consoleLabel, int deskIndex) noexcept
{
    // The index check is also what lets caption read the console table without a check of its own.
    return consoleLabel.isNotEmpty() && deskIndex >= 0 && deskIndex < desks::kNumDesks;
}

juce::String caption (const juce::String& consoleLabel, int deskIndex, int kind)
{
    if (showsConsoleTarget (consoleLabel, deskIndex))
        return utf8 (desks::kDesks[(size_t) deskIndex].shortName);
    if (kind == kProgram)
        return "Program";
    return messageName (kind);
}

juce::String ccFixedText (const SlotSettings& settings, int kind, bool consoleTarget, const juce::String& consoleLabel,
                          const juce::String& fanLabel)
{
    // The order of the tests decides: a console target wins over every kind, and program change is
    // settled before the dash for kinds above the plain ones.
    if (consoleTarget)
        return consoleLabel;
    // The stored program counts from 0, so 0 is shown as 1.
    if (kind == kProgram)
        return juce::String (settings.ccNumber + 1);
    // A fan label such as "CC 20, 21" leaves "20, 21". A label without "CC " gives an empty text,
    // which means the field shows its number.
    if (isCcKind (kind) && fanLabel.isNotEmpty())
        return fanLabel.fromFirstOccurrenceOf ("CC ", false, false);
    if (isKind (kind, SlotMessage::pitchBend) || kind > kLastPlainKind)
        return utf8 ("\xe2\x80\x94");
    return {};
}

bool ccClickOpensPicker (int kind, const juce::String& fanLabel) noexcept
{
    return kind == kProgram || (fanLabel.isNotEmpty() && isCcKind (kind));
}

juce::String messageTooltip (const SlotSettings& settings, int kind, bool consoleTarget)
{
    // Tests the slot's own message rather than `kind`: for CC 40 stored as 14-bit,
    // shownMessageKind has already turned the kind into plain CC, and the reason for that would be
    // lost.
    if (isKind (settings.message, SlotMessage::cc14) && settings.ccNumber > 31)
        return "14-bit CC pairs CC n with n + 32, which MIDI defines for CC 0 to 31 only. CC " +
               juce::String (settings.ccNumber) + " sends a plain CC.";
    // Program change is excluded by name so that its kind number is not taken for a console's
    // message.
    if (kind > kLastPlainKind && settings.message != kProgram && ! consoleTarget)
        return "A mixing console's message. Choose its console in the CONSOLE menu to see the control it moves.";
    return {};
}

juce::String lawWords (desks::Scale scale)
{
    using desks::Scale;
    switch (scale)
    {
    case Scale::frequency:
    case Scale::hpf:
        return "in Hz";
    case Scale::width:
        return "in octaves";
    case Scale::type:
        return "as filter types";
    case Scale::onOff:
        return "as off and on";
    case Scale::color:
        return "as colors";
    case Scale::source:
        return "as sources";
    case Scale::trigger:
        return "as wait and go";
    case Scale::ends:
        return "as 0 to 127";
    case Scale::pan:
    case Scale::pan14:
    case Scale::pan63:
    case Scale::pan37:
        return "as pan positions";
    case Scale::percent:
        return "in percent";
    // A scale without a case of its own reads as dB, so a new scale with another unit needs a case
    // above.
    default:
        return "in dB";
    }
}

juce::String readoutConsoleTail (const juce::String& consoleLabel, desks::Scale scale)
{
    return utf8 ("  \xc2\xb7  ") + consoleLabel + ", " + lawWords (scale);
}

juce::String outputTakenTooltip (const juce::String& routeLabel)
{
    return "\"Send to\" sends this copy's MIDI straight to " + routeLabel +
           ", as its slots move the console. To choose here, set \"Send to\" back to OUTPUT in the CONSOLE menu.";
}

const juce::StringArray& outputLabels()
{
    // The position is the stored value: reportSettings in the settings texts indexes this list and
    // thruLabels with plain ints, so reordering the labels would change what a report says.
    static const juce::StringArray labels { "PORT", "STRIP", "BOTH" };
    return labels;
}

const juce::StringArray& thruLabels()
{
    static const juce::StringArray labels { "ALL BUT TRIGGERS", "ALL", "NONE" };
    return labels;
}

juce::String consoleChipText (int deskIndex, int deskChannel)
{
    // Guards the table lookup below as well as giving the text for no console.
    if (deskIndex < 0 || deskIndex >= desks::kNumDesks)
        return "NONE";
    const auto& desk = desks::kDesks[(size_t) deskIndex];
    auto text = utf8 (desk.shortName);
    // A console with a single channel shows only its name, since there is no channel to tell
    // apart.
    if (desk.lastChannel >= 2)
        text << utf8 (" \xc2\xb7 CH ") << deskChannel;
    return text;
}

int curveSegment (int curve) noexcept
{
    // Curves 0 to 3 give segments 1 to 4; any other value, such as -1, falls back to segment 0.
    return curve >= 0 && curve <= 3 ? curve + 1 : 0;
}

juce::String presetTitle (const juce::String& presetName, const std::optional<juce::String>& entryName,
                          const juce::String& id)
{
    auto name = presetName;
    // An entry with an empty name still counts as found, so the title then stays empty instead of
    // being taken from the id.
    if (name.isEmpty() && entryName.has_value())
        name = *entryName;
    if (name.isEmpty() && ! entryName.has_value())
    {
        // "f:Drums/Kick" becomes "Drums/Kick" and then "Kick". When a separator is missing the
        // search gives -1, and adding 1 starts at 0, which keeps the whole text.
        const auto colon = id.indexOfChar (':');
        name = id.substring (colon + 1);
        name = name.substring (name.lastIndexOfChar ('/') + 1);
    }
    return name.substring (0, 256);
}

juce::String presetIdOrInit (const juce::String& id)
{
    // presetTitle turns this id into "Init" when neither a preset name nor an entry is given.
    return id.isEmpty() ? juce::String ("f:Init") : id;
}

} // namespace vlm::panel
