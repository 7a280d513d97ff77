/*
 * Turns note sets into text and typed text back into note sets. For output, runsOf splits a set
 * into runs, which shortText and longText put into words. For input, readNotes bounds the length
 * and hands the text to a Reader: read() loops over the items, readItem takes a note or a range,
 * and readNote takes a number or a name, all advancing the shared pos. One failure drops the whole
 * result, and pos is not rewound, so a Reader serves a single read.
 */
#include "model/NoteTexts.h"

#include "model/Preferences.h"
#include "model/ValueTexts.h"

#include <algorithm>

namespace vlm::notes
{
namespace
{
constexpr int kMaxTypedLength = 4000;
constexpr int kMaxDigits = 3;

// Semitones above C of the letters A to G.
constexpr int kLetterSemitones[] = { 9, 11, 0, 2, 4, 5, 7 };

int middleC() noexcept
{
    // Any stored value other than 4 counts as 3.
    return mac::middleCOctave.load (std::memory_order_relaxed) == 4 ? 4 : 3;
}

bool isDigit (juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9';
}

/** Reads the typed text one character at a time; every read either moves on or fails. */
class Reader
{
public:
    explicit Reader (const juce::String& text)
    {
        auto s = text.replaceCharacter (0x2013, '-')
                     .replaceCharacter (0x2014, '-')
                     .replaceCharacter (0x2212, '-')
                     .replaceCharacter (0x266f, '#')
                     .replaceCharacter (0x266d, 'B')
                     .toUpperCase();
        // Decoding into a vector gives indexed access, which the look-ahead in readItem and
        // readNote relies on.
        for (auto p = s.getCharPointer(); ! p.isEmpty();)
            chars.push_back (p.getAndAdvance());
    }

    std::optional<NoteSet> read()
    {
        NoteSet set;
        for (;;)
        {
            while (at (pos) == ' ' || at (pos) == ',')
                ++pos;
            if (atEnd (pos))
                return set.empty() ? std::nullopt : std::optional<NoteSet> (set);
            if (! readItem (set))
                return std::nullopt;
            // An item must end at a separator or the end of the text, so "C3D3" is refused rather
            // than read as two notes.
            if (! atEnd (pos) && at (pos) != ' ' && at (pos) != ',')
                return std::nullopt;
        }
    }

private:
    // Past the end this gives 0, which matches no character tested for, so looking ahead needs no
    // bounds check.
    juce::juce_wchar at (size_t i) const noexcept { return i < chars.size() ? chars[i] : 0; }
    bool atEnd (size_t i) const noexcept { return i >= chars.size(); }

    void skipSpaces (size_t& i) const noexcept
    {
        while (at (i) == ' ')
            ++i;
    }

    bool readItem (NoteSet& set)
    {
        const auto first = readNote();
        if (! first)
            return false;

        // Looks ahead on a copy of pos: in "C3 E3" no range sign follows the space, so pos stays
        // put and read() sees the separator.
        auto i = pos;
        skipSpaces (i);
        bool separated = false;
        if (at (i) == '-')
        {
            separated = true;
            ++i;
        }
        else if (at (i) == 'T' && at (i + 1) == 'O' && (at (i + 2) == ' ' || atEnd (i + 2)))
        {
            separated = true;
            i += 2;
        }

        int last = *first;
        if (separated)
        {
            skipSpaces (i);
            pos = i;
            const auto second = readNote();
            if (! second)
                return false;
            last = *second;
        }

        // Taking the lower end first lets "E3-C3" give the same notes as "C3-E3".
        for (int n = std::min (*first, last); n <= std::max (*first, last); ++n)
            set.add (n);
        return true;
    }

    /** One to three digits at pos; nothing when there are none or more than three. */
    std::optional<int> readDigits()
    {
        int value = 0, count = 0;
        while (isDigit (at (pos)))
        {
            // Stopping at three digits also keeps the value at 999 or less, so neither it nor the
            // octave arithmetic can overflow.
            if (++count > kMaxDigits)
                return std::nullopt;
            value = value * 10 + (int) (at (pos) - '0');
            ++pos;
        }
        return count > 0 ? std::optional<int> (value) : std::nullopt;
    }

    std::optional<int> readNote()
    {
        const auto c = at (pos);
        if (isDigit (c))
        {
            const auto number = readDigits();
            return number && *number < 128 ? number : std::nullopt;
        }
        if (c < 'A' || c > 'G')
            return std::nullopt;

        int semitone = kLetterSemitones[c - 'A'];
        ++pos;
        // A B after the letter is a flat only when an octave follows it, so "BB3" is B flat while
        // "B3" is plain B.
        if (at (pos) == '#')
        {
            ++semitone;
            ++pos;
        }
        else if (at (pos) == 'B' && (isDigit (at (pos + 1)) || (at (pos + 1) == '-' && isDigit (at (pos + 2)))))
        {
            --semitone;
            ++pos;
        }

        // A dash here is the octave's sign; a range dash comes after the octave digits, so
        // "C-1-C3" reads as a range from C-1.
        const bool negative = at (pos) == '-';
        if (negative)
            ++pos;
        const auto octave = readDigits();
        if (! octave)
            return std::nullopt;

        // With middle C at octave 3, "C#3" gives 60 + 1 + 0 = 61; with it at 4, the same text
        // gives 49.
        const int note = 60 + semitone + 12 * ((negative ? -*octave : *octave) - middleC());
        return note >= 0 && note <= 127 ? std::optional<int> (note) : std::nullopt;
    }

    std::vector<juce::juce_wchar> chars;
    size_t pos = 0;
};
} // namespace

std::vector<NoteRange> runsOf (const NoteSet& set)
{
    std::vector<NoteRange> runs;
    for (int n = 0; n < 128; ++n)
    {
        if (! set.contains (n))
            continue;
        // Notes 60, 61 and 64 give the runs 60 to 61 and 64 to 64.
        if (! runs.empty() && runs.back().high == n - 1)
            runs.back().high = n;
        else
            runs.push_back ({ n, n });
    }
    return runs;
}

juce::String rangeText (const NoteRange& range)
{
    if (range.low == range.high)
        return noteName (range.low);
    return noteName (range.low) + juce::String::charToString (0x2013) + noteName (range.high);
}

juce::String shortText (const NoteSet& set)
{
    const auto runs = runsOf (set);
    if (runs.empty())
        return {};

    const auto& first = runs.front();
    const int outside = set.size() - (first.high - first.low + 1);
    return rangeText (first) + (outside > 0 ? " +" + juce::String (outside) : juce::String());
}

juce::String longText (const NoteSet& set)
{
    juce::StringArray parts;
    // The words and commas used here are separators that Reader accepts once it has upper-cased
    // the text.
    for (const auto& run : runsOf (set))
        parts.add (run.low == run.high ? noteName (run.low) : noteName (run.low) + " to " + noteName (run.high));
    return parts.joinIntoString (", ");
}

std::optional<NoteSet> readNotes (const juce::String& text)
{
    // Checked first, so that overlong text is never copied and decoded by the Reader.
    if (text.length() > kMaxTypedLength)
        return std::nullopt;
    return Reader (text).read();
}

} // namespace vlm::notes
