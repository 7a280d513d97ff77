/*
 * Measures capitals by their drawn outline and places text by that height. The font makers turn a
 * kit size into a font height; capHeight and labelInk measure outlines, and the centring functions
 * build on them. pillAt also needs capRows, which renders an "H" and counts its pixel rows, so
 * that a box can be fitted to real device pixels. Results are kept in thread_local caches inside
 * the measuring functions, so threads share no entries and each thread measures for itself.
 */
#include "ui_kit/KitText.h"

#include "ui_kit/BundledFonts.h"

#include <cmath>
#include <vector>

namespace fwk::ui::text
{
namespace
{
/** A small first-in first-out cache: searched from the front, its oldest entry dropped when a
    miss finds it full. */
template <typename Key, typename Value, size_t Limit> struct Known
{
    // Ordered oldest first. A hit doesn't move its entry, so a key in constant use is still
    // dropped once enough newer keys arrive.
    std::vector<std::pair<Key, Value>> entries;

    const Value* find (const Key& key) const
    {
        for (const auto& e : entries)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }

    const Value& add (Key key, Value value)
    {
        // Dropping before appending keeps the size at or below Limit. The returned reference, like
        // a pointer from find, lasts only until the next add, so callers copy the value out at
        // once.
        if (entries.size() >= Limit)
            entries.erase (entries.begin());
        entries.emplace_back (std::move (key), std::move (value));
        return entries.back().second;
    }
};

struct FaceKey
{
    juce::String name, style;
    float height = 0.0f;
    bool operator== (const FaceKey& o) const { return height == o.height && name == o.name && style == o.style; }
};

// Holding the typeface pointer keeps that face alive while its entry exists, so its address can't
// be reused by another face and match by mistake. scaleKey is the display scale in hundredths.
struct RowsKey
{
    juce::Typeface::Ptr typeface;
    juce::String style;
    float height = 0.0f;
    int scaleKey = 0;
    bool operator== (const RowsKey& o) const
    {
        return typeface == o.typeface && height == o.height && scaleKey == o.scaleKey && style == o.style;
    }
};

struct InkKey
{
    juce::String name, style, text;
    // Horizontal scale and kerning belong to the key because they change the ink's width; FaceKey
    // leaves them out, as the height of an "H" doesn't depend on them.
    float height = 0.0f, horizontalScale = 1.0f, kerning = 0.0f;
    bool operator== (const InkKey& o) const
    {
        return height == o.height && horizontalScale == o.horizontalScale && kerning == o.kerning && name == o.name &&
               style == o.style && text == o.text;
    }
};

float saneSize (float size)
{
    // NaN, infinity, zero and negative sizes all become 0.
    return std::isfinite (size) && size > 0.0f ? size : 0.0f;
}

juce::GlyphArrangement lineAtOrigin (const juce::Font& f, const juce::String& text)
{
    juce::GlyphArrangement ga;
    ga.addLineOfText (f, text, 0.0f, 0.0f);
    return ga;
}

juce::Rectangle<float> outlineBounds (const juce::GlyphArrangement& ga)
{
    juce::Path p;
    ga.createPath (p);
    return p.getBounds();
}

juce::Font atPointHeight (const juce::Font& base, float size)
{
    const float em = saneSize (size) * kPointHeightFactor;
    // A point is an em here, as on macOS; the framework's point on Linux is the face's ascent,
    // which would make every kit text 3 % larger in Inter. The embedded faces state their em, so
    // their height is set from it; any other face keeps the framework's own idea of a point.
    if (const auto metrics = bundledMetricsOf (base.getTypefacePtr().get()))
        return base.withHeight (em / metrics->emShare());
    return base.withPointHeight (em);
}
} // namespace

juce::Font font (const char* family, float size, bool bold)
{
    // The 12 is only a starting height to resolve the face with; atPointHeight replaces it.
    const juce::Font base (juce::String::fromUTF8 (family), 12.0f, bold ? juce::Font::bold : juce::Font::plain);
    return atPointHeight (base, size);
}

juce::Font fontStyled (const char* family, float size, const char* style)
{
    const juce::Font base (juce::String::fromUTF8 (family), juce::String::fromUTF8 (style), 12.0f);
    return atPointHeight (base, size);
}

float capHeight (const juce::Font& f)
{
    thread_local Known<FaceKey, float, 64> known;
    FaceKey key { f.getTypefaceName(), f.getTypefaceStyle(), f.getHeight() };
    if (const auto* hit = known.find (key))
        return *hit;
    // The baseline lies at y = 0 and y grows downwards, so the top of the "H" is negative: a top
    // at -8 gives a cap height of 8.
    return known.add (std::move (key), -outlineBounds (lineAtOrigin (f, "H")).getY());
}

float capRows (const juce::Font& f, float displayScale)
{
    thread_local Known<RowsKey, float, 512> known;
    // Clamping before the cast keeps huge scales inside int's range. A scale of 1.333 becomes key
    // 133; one that isn't finite counts as 1.
    const float scaled = std::isfinite (displayScale) ? displayScale * 100.0f : 100.0f;
    const int k = static_cast<int> (std::rint (juce::jlimit (-1.0e6f, 1.0e6f, scaled)));
    RowsKey key { f.getTypefacePtr(), f.getTypefaceStyle(), f.getHeight(), k };
    if (const auto* hit = known.find (key))
        return *hit;

    // Rendering uses the rounded scale, not displayScale, so the cached rows don't depend on which
    // of several close scales came first.
    const float s = static_cast<float> (std::max (k, 1)) / 100.0f;
    // The image is twice the scaled font height, with the baseline three quarters down. Height 20
    // at scale 1.5 gives 60 pixels and a baseline at row 45; dividing by s cancels the transform,
    // so the baseline stays on a pixel edge.
    const int side = std::max (16, juce::roundToInt (2.0f * s * f.getHeight()));
    juce::Image image (juce::Image::RGB, side, side, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        g.addTransform (juce::AffineTransform::scale (s));
        g.setColour (juce::Colours::white);
        juce::GlyphArrangement ga;
        ga.addLineOfText (f, "H", 1.0f, static_cast<float> ((3 * side) / 4) / s);
        ga.draw (g);
    }

    int rows = 0;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < side; ++y)
    {
        int brightest = 0;
        for (int x = 0; x < side; ++x)
            brightest = std::max (brightest, static_cast<int> (pixels.getPixelColour (x, y).getRed()));
        // A row counts when its brightest pixel is at least half lit: 128 of 255 counts, 127
        // doesn't.
        if (brightest / 255.0f >= 0.5f)
            ++rows;
    }
    // If no row is bright enough, as with very small text, the outline height is rounded up
    // instead. Taking off 0.02 first keeps 8.01 at 8 rather than 9.
    const float result = rows > 0 ? static_cast<float> (rows) : std::ceil (capHeight (f) * s - 0.02f);
    return known.add (std::move (key), result);
}

juce::Rectangle<float> labelInk (const juce::Font& f, const juce::String& text,
                                 const juce::GlyphArrangement& arrangement)
{
    // The arrangement is read only on a miss and isn't part of the key, so it must be the layout
    // of this text in this font at the origin.
    thread_local Known<InkKey, juce::Rectangle<float>, 128> known;
    InkKey key { f.getTypefaceName(), f.getTypefaceStyle(),   text,
                 f.getHeight(),       f.getHorizontalScale(), f.getExtraKerningFactor() };
    if (const auto* hit = known.find (key))
        return *hit;
    return known.add (std::move (key), outlineBounds (arrangement));
}

juce::GlyphArrangement capCentredArrangement (const juce::Font& f, const juce::String& text, juce::Rectangle<float> r)
{
    auto ga = lineAtOrigin (f, text);
    const auto ink = labelInk (f, text, ga);
    // Empty or blank text has no ink to centre, so it is returned where it was laid out.
    if (ink.getWidth() <= 0.0f || ink.getHeight() <= 0.0f)
        return ga;

    // For r from 0 to 20 and a cap height of 8, the baseline is 14 and the capitals fill 6 to 14.
    const float baseline = r.getY() + r.getHeight() / 2.0f + capHeight (f) / 2.0f;
    if (ink.getWidth() > r.getWidth())
    {
        juce::GlyphArrangement cut;
        cut.addCurtailedLineOfText (f, text, r.getX(), baseline, r.getWidth(), true);
        return cut;
    }
    ga.moveRangeOfGlyphs (0, -1, r.getX() + r.getWidth() / 2.0f - (ink.getX() + ink.getWidth() / 2.0f), baseline);
    return ga;
}

void drawCapCentred (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r)
{
    if (text.isEmpty() || ! (r.getWidth() > 0.0f && r.getHeight() > 0.0f) || ! r.isFinite())
        return;
    const auto f = g.getCurrentFont();
    // Negative trims grow the area by a font height above and below, since glyphs may reach
    // outside r; the layout work is skipped when none of it meets the clip.
    const auto visible =
        r.withTrimmedTop (-f.getHeight()).withTrimmedBottom (-f.getHeight()).getSmallestIntegerContainer();
    if (g.clipRegionIntersects (visible))
        capCentredArrangement (f, text, r).draw (g);
}

void drawOnCapBand (juce::Graphics& g, const juce::Font& f, const juce::String& text, float x, float y, float w)
{
    // The extra unit of room keeps text whose measured width is passed as w from being cut by
    // rounding.
    if (text.isEmpty() || ! std::isfinite (x) || ! std::isfinite (y) || ! std::isfinite (w) || w + 1.0f <= 0.0f)
        return;
    juce::GlyphArrangement ga;
    ga.addCurtailedLineOfText (f, text, x, y + capHeight (f) / 2.0f, w + 1.0f, true);
    ga.draw (g);
}

float width (const juce::Font& f, const juce::String& text)
{
    return lineAtOrigin (f, text).getBoundingBox (0, -1, true).getWidth();
}

Pill pillAt (float s, juce::Point<float> origin, const juce::Font& f, juce::Rectangle<float> r)
{
    // s is a divisor below, so it must be finite and above zero.
    s = std::isfinite (s) ? std::max (s, 0.01f) : 1.0f;
    const float ox = origin.x, oy = origin.y;
    const int rows = static_cast<int> (capRows (f, s));
    const float cap = capHeight (f);

    // Edges are rounded in device pixels counted from the origin, then converted back to the
    // component's units.
    const float left = std::round ((r.getX() + ox) * s) / s - ox;
    const float right = std::round ((r.getRight() + ox) * s) / s - ox;
    const float baselineRow = std::round ((r.getY() + r.getHeight() / 2.0f + cap / 2.0f + oy) * s);
    const float baseline = baselineRow / s - oy;

    const float h = r.getHeight() * s;
    auto H = static_cast<int> (std::round (h));
    // H - rows must be even to leave equal space above and below the capitals. With 9 rows, a
    // height of 20.4 rounds to 20 and becomes 21, leaving 6 each side; 19.6 also rounds to 20 but
    // becomes 19, leaving 5.
    if ((H - rows) % 2 != 0)
        H += h <= static_cast<float> (H) ? -1 : 1;
    const float top = baseline - static_cast<float> ((H - rows) / 2 + rows) / s;

    // The line is floor(s) device pixels wide, at least one: one pixel at scale 1.5, two at scale
    // 2.
    return { { left, top, right - left, static_cast<float> (H) / s },
             baseline,
             static_cast<float> (std::max (static_cast<int> (std::floor (s)), 1)) / s };
}

Pill pillOnGrid (juce::Graphics& g, const juce::Component& component, const juce::Font& f, juce::Rectangle<float> r)
{
    juce::Point<float> origin;
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        // The sum stops before a transformed component, since plain offsets no longer add up
        // across a transform.
        if (c->isTransformed())
            break;
        origin += c->getPosition().toFloat();
    }
    return pillAt (g.getInternalContext().getPhysicalPixelScaleFactor(), origin, f, r);
}

} // namespace fwk::ui::text
