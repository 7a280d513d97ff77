#include "state/StateFormat.h"

#include "engine/TempoMap.h"
#include "presets/Drawing.h"
#include "engine/TempoCurves.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vlm::state
{
namespace
{
constexpr int kMaxPortName = 255;
constexpr int kMaxNotesText = 2000;

/** The value of 1 to 9 plain ASCII digits, or -1 for any other text. */
int plainNumber (const char* begin, const char* end) noexcept
{
    const auto length = end - begin;
    if (length < 1 || length > 9)
        return -1;
    int value = 0;
    for (auto* c = begin; c < end; ++c)
    {
        if (*c < '0' || *c > '9')
            return -1;
        value = value * 10 + (*c - '0');
    }
    return value;
}

/** The framework's whole-number reading of a piece of UTF-8 text. Saved fans hold thousands of
    plain numbers, which are read without making a text for each; anything else (signs, spaces,
    long digit runs) goes through the framework's own reading, so both give the same value. */
int intValueOf (const char* begin, const char* end)
{
    const auto plain = plainNumber (begin, end);
    return plain >= 0 ? plain : juce::String::fromUTF8 (begin, (int) (end - begin)).getIntValue();
}

/** 1 to 3 digits with a value up to 127, else -1. */
int noteOf (const juce::String& text)
{
    if (text.isEmpty() || text.length() > 3 || ! text.containsOnly ("0123456789"))
        return -1;
    const auto note = text.getIntValue();
    return note <= 127 ? note : -1;
}
} // namespace

//==============================================================================
void writePortProps (juce::ValueTree& tree, const presets::PortProps& props, const StoredPort& port)
{
    tree.setProperty (props.name, port.name, nullptr);
    tree.setProperty (props.id, (int) port.id, nullptr);
    tree.setProperty (props.idName, port.name, nullptr);
}

StoredPort readPortProps (const juce::ValueTree& tree, const presets::PortProps& props)
{
    StoredPort port;
    port.name = tree.getProperty (props.name).toString().substring (0, kMaxPortName);

    const auto id = (double) tree.getProperty (props.id, 0);
    const bool whole = std::isfinite (id) && id == std::floor (id) && id >= -2147483648.0 && id <= 2147483647.0;
    port.id = whole ? (int32_t) id : 0;

    // The id belongs to the name it was stored with; a name changed since (by hand, or by an
    // older version) makes the id unreliable.
    if (port.name.isEmpty() || tree.getProperty (props.idName).toString().substring (0, kMaxPortName) != port.name)
        port.id = 0;
    return port;
}

//==============================================================================
juce::String fanText (const Fan& fan)
{
    // Written into one buffer: a full fan is 127 pairs, and every slot of a copy may have one.
    const auto n = juce::jlimit (0, Fan::kMaxTargets, (int) fan.count);
    // A pair is at most 2 * 11 characters, a colon and a space.
    constexpr size_t kPairChars = 24;
    std::array<char, Fan::kMaxTargets * kPairChars> text;
    size_t length = 0;
    for (int i = 0; i < n; ++i)
    {
        const auto& target = fan.targets[(size_t) i];
        auto* const pair = text.data() + length;
        auto* out = pair;
        if (i > 0)
            *out++ = ' ';
        out = std::to_chars (out, pair + kPairChars, (int) target.number).ptr;
        *out++ = ':';
        out = std::to_chars (out, pair + kPairChars, (int) target.second).ptr;
        length = (size_t) (out - text.data());
    }
    if (length == 0)
        return {};
    // Made from UTF-8 bounds, the bytes are copied as they are; from plain chars each would be
    // converted one by one.
    return juce::String (juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (text.data() + length));
}

Fan readFan (const juce::ValueTree& slot)
{
    Fan fan;
    static const juce::Identifier kFan ("fan");
    const auto text = slot.getProperty (kFan).toString();
    if (text.isEmpty())
        return fan;

    // Tokens are the runs between single spaces (two spaces give an empty token). A space or a
    // colon is one byte in UTF-8 and never part of another character, so the bytes can be split.
    const auto* token = text.toRawUTF8();
    for (;;)
    {
        const auto* tokenEnd = token;
        while (*tokenEnd != 0 && *tokenEnd != ' ')
            ++tokenEnd;

        if (fan.count >= Fan::kMaxTargets)
            break;

        const auto* colon = token;
        while (colon < tokenEnd && *colon != ':')
            ++colon;
        if (colon < tokenEnd)
        {
            auto& target = fan.targets[(size_t) fan.count++];
            target.number = juce::jlimit (0, 127, intValueOf (token, colon));
            target.second = juce::jlimit (0, 16383, intValueOf (colon + 1, tokenEnd));
        }

        if (*tokenEnd == 0)
            break;
        token = tokenEnd + 1;
    }
    return fan;
}

//==============================================================================
juce::String notesText (const NoteSet& notes)
{
    juce::StringArray runs;
    for (int note = 0; note < 128; ++note)
    {
        if (! notes.contains (note))
            continue;
        int last = note;
        while (last + 1 < 128 && notes.contains (last + 1))
            ++last;
        runs.add (last == note ? juce::String (note) : juce::String (note) + "-" + juce::String (last));
        note = last;
    }
    return runs.joinIntoString (" ");
}

NoteSet readTriggerNotes (const juce::ValueTree& slot)
{
    NoteSet set;
    const auto text = slot.getProperty ("notes").toString();
    if (text.length() > kMaxNotesText)
        return set;

    juce::StringArray tokens;
    tokens.addTokens (text, " ", {});
    for (const auto& token : tokens)
    {
        const auto dash = token.indexOfChar ('-');
        const auto a = noteOf (dash < 0 ? token : token.substring (0, dash));
        const auto b = dash < 0 ? a : noteOf (token.substring (dash + 1));
        if (a < 0 || b < 0)
            continue;
        for (int note = std::min (a, b); note <= std::max (a, b); ++note)
            set.add (note);
    }
    return set;
}

//==============================================================================
bool movesTempo (const DrawnClip& curve) noexcept
{
    if (curve.size() < 2)
        return false;
    for (size_t i = 0; i < curve.size(); ++i)
        if (! (curve.points[i].value == 1.0f))
            return true;
    return false;
}

TempoRead readTempo (const juce::ValueTree& slot)
{
    static const juce::Identifier kTempo ("tempo"), kLow ("low"), kHigh ("high");
    TempoRead read;
    const auto tempo = slot.getChildWithName (kTempo);
    if (! tempo.isValid())
        return read;

    auto curve = presets::readDrawing (tempo);
    sanitizeTempo (curve);
    if (! movesTempo (curve))
        return read;

    read.curve = curve;
    read.range = fitTempoRange (
        { (float) (double) tempo.getProperty (kLow, 0.625), (float) (double) tempo.getProperty (kHigh, 1.25) }, curve);
    return read;
}

} // namespace vlm::state
