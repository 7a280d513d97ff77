// Where the trigger-note picker's keys, bars, strip and buttons lie, and which note a point means.
// The keyboard is measured in white keys; 35 of the 75 show from `firstWhite` on.

#include "editor/NotePicker.h"

#include <array>
#include <cmath>

namespace vlm::ui
{

namespace
{
// For each pitch in the octave, the index of its white key, or for a black key that of the white
// key just below it. Pitches 0 and 1 both give 0. kWhitePitch goes the other way, for white keys
// alone.
constexpr std::array<int, 12> kWhiteBelow { 0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6 };
constexpr std::array<int, 7> kWhitePitch { 0, 2, 4, 5, 7, 9, 11 };
constexpr int kSide = 46; // 16 margin, 24 button, 6 gap
} // namespace

bool NotePicker::isBlack (int note)
{
    // The second remainder keeps the result within 0 to 11 for negative notes too: -1 becomes 11.
    const int s = ((note % 12) + 12) % 12;
    return s == 1 || s == 3 || s == 6 || s == 8 || s == 10;
}

// Needs a white key from 0 up, since the remainder is used as an index. Key 37 is 12 * 5 + 4 = 64,
// and the last key, 74, is 127.
int NotePicker::whiteNote (int whiteKey)
{
    return 12 * (whiteKey / 7) + kWhitePitch[(size_t) (whiteKey % 7)];
}

NotePicker::Span NotePicker::spanOf (int note)
{
    const int n = juce::jlimit (0, 127, note);
    const double w = 7.0 * (n / 12) + kWhiteBelow[(size_t) (n % 12)];

    // A black key is 0.6 of a white key wide and centred on the line between its neighbours, so
    // note 61 spans 35.7 to 36.3.
    if (isBlack (n))
        return { w + 0.7, w + 1.3 };

    return { w, w + 1.0 };
}

double NotePicker::whiteWidth() const
{
    // The keys take what the side margins leave: a card 792 units wide gives 700 / 35 = 20 units a
    // key.
    return (card.getWidth() - 2 * kSide) / (double) kVisibleWhites;
}

double NotePicker::toPixel (double whiteKeys) const
{
    // The result is not limited to the visible keys; positions scrolled out of view land left or
    // right of them, and callers clip.
    return keysArea().getX() + (whiteKeys - firstWhite) * whiteWidth();
}

juce::Rectangle<int> NotePicker::keysArea() const
{
    return { card.getX() + kSide, card.getY() + 118, card.getWidth() - 2 * kSide, 120 };
}

juce::Rectangle<int> NotePicker::barArea() const
{
    return { card.getX() + kSide, card.getY() + 92, card.getWidth() - 2 * kSide, 22 };
}

juce::Rectangle<int> NotePicker::stripArea() const
{
    return { card.getX() + kSide, card.getY() + 70, card.getWidth() - 2 * kSide, 10 };
}

juce::Rectangle<int> NotePicker::labelArea() const
{
    return { card.getX() + kSide, card.getY() + 241, card.getWidth() - 2 * kSide, 16 };
}

juce::Rectangle<int> NotePicker::lowerButton() const
{
    return { card.getX() + 16, card.getY() + 132, 24, 92 };
}

juce::Rectangle<int> NotePicker::higherButton() const
{
    return { card.getRight() - 40, card.getY() + 132, 24, 92 };
}

juce::Rectangle<int> NotePicker::foot() const
{
    return { card.getX(), card.getBottom() - 56, card.getWidth(), 56 };
}

juce::Rectangle<float> NotePicker::keyBounds (int note) const
{
    if (note < 0 || note > 127)
        return {};

    const auto span = spanOf (note);
    const double width = (span.end - span.start) * whiteWidth();
    const bool black = isBlack (note);
    // White keys give up one unit on the right as the gap to their neighbour, or their whole width
    // if that is less.
    const double gap = black ? 0.0 : std::min (width, 1.0);
    const double left = toPixel (span.start);
    const double right = left + width - gap;
    const auto keys = keysArea().toDouble();
    // A key partly scrolled out is cut at the edge of the keyboard, and one wholly outside gives
    // an empty rectangle.
    const double l = std::max (left, keys.getX()), r = std::min (right, keys.getRight());

    if (r <= l)
        return {};

    return juce::Rectangle<double> (l, keys.getY(), r - l, black ? 72.0 : 120.0).toFloat();
}

int NotePicker::noteAt (juce::Point<float> p) const
{
    const auto keys = keysArea().toFloat();
    if (! keys.contains (p))
        return -1;

    const double r = (p.x - keys.getX()) / whiteWidth() + firstWhite;

    if (p.y < keys.getY() + 72.0f)
    {
        // In the upper 72 units, finds the nearest line between white keys and takes the black key
        // on it if the point is within 0.3. At 36.2 the line is 36, the key below it is note 60,
        // and the answer is 61. At 38.1 the note after 64 is white, so the point falls through to
        // white key 38, note 65.
        const double t = std::round (r); // halves away from zero
        if (t > 0.0 && std::abs (t - r) <= 0.3)
        {
            const int m = whiteNote (juce::jlimit (0, kWhiteKeys - 1, (int) t - 1));
            if ((int) t - 1 < kWhiteKeys && m <= 126 && isBlack (m + 1))
                return m + 1;
        }
    }

    return whiteNote (juce::jlimit (0, kWhiteKeys - 1, (int) std::floor (r)));
}

int NotePicker::noteAtX (float x) const
{
    const auto keys = keysArea().toFloat();
    // Four units below the top is within the black keys' depth, so bars can start and end on black
    // notes. The half unit keeps the point inside the rectangle, whose right edge does not count.
    return noteAt ({ juce::jlimit (keys.getX(), keys.getRight() - 0.5f, x), keys.getY() + 4.0f });
}

int NotePicker::noteNearest (juce::Point<float> p) const
{
    const auto keys = keysArea().toFloat();
    // With both coordinates held inside the keys, a drag that leaves the keyboard still finds a
    // note, never -1.
    return noteAt ({ juce::jlimit (keys.getX(), keys.getRight() - 0.5f, p.x),
                     juce::jlimit (keys.getY(), keys.getBottom() - 0.5f, p.y) });
}

juce::Rectangle<float> NotePicker::barRect (NoteRange range) const
{
    const double left = toPixel (spanOf (range.low).start);
    // Leaves out the gap after a white key, so the bar ends where that key's drawn edge does.
    const double right = toPixel (spanOf (range.high).end) - (isBlack (range.high) ? 0.0 : 1.0);
    return juce::Rectangle<double> (left, card.getY() + 94.0, std::max (0.0, right - left), 18.0).toFloat();
}

std::vector<NotePicker::Bar> NotePicker::barsShown() const
{
    std::vector<Bar> bars;
    // While a bar is dragged, the other notes and the moving bar are listed separately, even where
    // they overlap. The live bar comes last and is therefore painted on top.
    for (const auto& run : vlm::notes::runsOf (previewing ? previewBase : notes))
        bars.push_back ({ run, false });

    if (previewing)
        bars.push_back ({ liveRange, true });

    return bars;
}

juce::Rectangle<float> NotePicker::barOf (int note) const
{
    for (const auto& bar : barsShown())
        if (note >= bar.range.low && note <= bar.range.high)
            return barRect (bar.range).getIntersection (barArea().toFloat());

    return {};
}

bool NotePicker::moreBelow() const
{
    // The lowest chosen note alone decides, so the search ends at the first one found.
    for (int n = 0; n < 128; ++n)
        if (notes.contains (n))
            return spanOf (n).start < firstWhite - 1e-6;

    return false;
}

bool NotePicker::moreAbove() const
{
    for (int n = 127; n >= 0; --n)
        if (notes.contains (n))
            return spanOf (n).end > firstWhite + kVisibleWhites + 1e-6;

    return false;
}

double NotePicker::edgeSpeed() const
{
    const auto keys = keysArea().toDouble();
    const double x = lastMouse.x, w = whiteWidth();

    // Scrolling starts one key's width inside the edge at 3 keys a second and grows with distance.
    // With keys 20 units wide, a pointer on the edge gives 3 + 0.15 * 20 = 6; the limit of 30 is
    // reached 180 units into the zone.
    if (x < keys.getX() + w)
        return -std::min (3.0 + 0.15 * (keys.getX() + w - x), 30.0);

    if (x > keys.getRight() - w)
        return std::min (3.0 + 0.15 * (x - (keys.getRight() - w)), 30.0);

    return 0.0;
}

} // namespace vlm::ui
