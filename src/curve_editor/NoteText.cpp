/*
 * Builds short strings for beat units, start grids and tempos from fixed tables and a switch. An
 * enum value outside them still gives a text, because the index is bounded before use and the
 * switch has a default. Glyphs and separators pass through one UTF-8 helper, since their bytes may
 * lie outside ASCII.
 */
#include "curve_editor/NoteText.h"

#include "model/ValueTexts.h"

#include <array>
#include <cmath>

namespace vlm::ui
{
namespace
{
// Has to stay the row of the plain quarter in beatSymbol's table, which falls back to it.
constexpr size_t kQuarterRow = 2;

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

/** Halves go to the even neighbour, whatever the floating-point rounding mode. */
double roundedHalfToEven (double x)
{
    const auto down = std::floor (x);
    const auto rest = x - down;
    if (rest > 0.5)
        return down + 1.0;
    if (rest < 0.5)
        return down;
    // 2.5 goes down to 2 because 2 is even, while 3.5 goes up to 4.
    return std::fmod (down, 2.0) == 0.0 ? down : down + 1.0;
}
} // namespace

juce::String NoteText::plain() const
{
    return hasGlyph ? before + beatSymbol (unit) + after : before;
}

juce::String beatName (vlm::BeatUnit unit)
{
    static constexpr std::array<const char*, 6> names { "half",           "dotted half", "quarter",
                                                        "dotted quarter", "eighth",      "dotted eighth" };
    // The cast turns a negative unit into a huge number, so that too ends at the last name.
    return names[std::min ((size_t) unit, names.size() - 1)];
}

juce::String beatSymbol (vlm::BeatUnit unit)
{
    // The beat units' glyphs: half hollow, dotted half hollow and dotted, quarter plain, dotted
    // quarter dotted, eighth flagged, dotted eighth flagged and dotted.
    static constexpr std::array<const char*, 6> symbols {
        "\xf0\x9d\x85\x9e", "\xf0\x9d\x85\x9e.", "\xe2\x99\xa9", "\xe2\x99\xa9.", "\xe2\x99\xaa", "\xe2\x99\xaa.",
    };
    const auto row = (size_t) unit < symbols.size() ? (size_t) unit : kQuarterRow;
    return utf8 (symbols[row]);
}

juce::String startGridText (vlm::StartGrid grid)
{
    switch (grid)
    {
    case vlm::StartGrid::eighth:
        return "1/8";
    case vlm::StartGrid::beat:
        return "BEAT";
    case vlm::StartGrid::half:
        return "1/2";
    case vlm::StartGrid::bar:
        return "BAR";
    case vlm::StartGrid::key:
    default:
        return "KEY";
    }
}

juce::String tempoText (std::optional<float> endShare, const char* separator, double tempo)
{
    auto text = vlm::trimmedNumber (tempo);
    // Tempo 125 with share 0.5 gives 62.5, written as 62; the integer cast keeps a decimal point
    // out of the text.
    if (endShare)
        text << utf8 (separator) << juce::String ((juce::int64) roundedHalfToEven (tempo * (double) *endShare));
    return text;
}

} // namespace vlm::ui
