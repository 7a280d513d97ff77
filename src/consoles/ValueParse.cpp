/*
 * Inverts the console's display formulas, turning typed text into a slot value. valueFromText
 * normalises the text once and picks the law; decibel laws go on to parseDecibelLaw unless the
 * text means off, which gives 0. Laws whose text is a round level inside a value's span use floor,
 * others mostly round or search for the nearest entry, so each formula must change together with
 * its counterpart in valueText. The 14-bit laws compute a word first and may return a fraction. An
 * empty result means that the text does not fit the law.
 */
#include "consoles/TypedText.h"
#include "consoles/ValueLaws.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vlm::desks
{

namespace
{

using detail::isDbUnit;
using detail::isOffWord;
using detail::isWhole;
using detail::normalised;
using detail::readNumber;
using detail::trimmed;
using detail::within;

constexpr double kTolerance = detail::kTolerance;

// The largest 14-bit words that still read "below −89 dB" on the two 14-bit fader laws.
constexpr int kAh14BelowLowest = 4629;
// Each is one less than the word at which text14 starts to show decibels (4630 and 192), so both
// places must change together.
constexpr int kCqBelowLowest = 191;

double clamped (double v) noexcept
{
    return std::clamp (v, 0.0, 127.0);
}

// A level in dB (unit empty or "db") within the given range, else nothing.
std::optional<double> levelIn (std::string_view s, double low, double high) noexcept
{
    const auto n = readNumber (s);

    if (! n || ! isDbUnit (n->unit) || ! within (n->x, low, high))
        return {};

    // Returned unclamped, so it may pass a range end by the tolerance; the callers bound their own
    // results.
    return n->x;
}

std::optional<double> fromWord (double word) noexcept
{
    return detail::valueOfWord14 (std::clamp (word, 0.0, 16383.0));
}

bool isCentre (std::string_view s) noexcept
{
    return s == "c" || s == "center" || s == "centre";
}

// "l" or "r" and a number with an empty unit within 0..limit; left is negative.
std::optional<double> sidedNumber (std::string_view s, double limit, bool wholeOnly) noexcept
{
    if (s.size() < 2 || (s.front() != 'l' && s.front() != 'r'))
        return {};

    // The number may be set apart, as in "l 50", which gives −50. A sign after the letter fails
    // the range test, unless the number is zero.
    const auto n = readNumber (trimmed (s.substr (1)));

    if (! n || ! n->unit.empty() || ! within (n->x, 0.0, limit) || (wholeOnly && ! isWhole (n->x)))
        return {};

    return s.front() == 'l' ? -n->x : n->x;
}

// Reads a width label as a number, dividing where it has a slash: "1/3" would give 0.333. The
// reads are unchecked, so each label must start with a number, and so must the part after a slash.
double widthOf (const char* text) noexcept
{
    const std::string_view t (text);
    const auto slash = t.find ('/');

    if (slash == std::string_view::npos)
        return readNumber (t)->x;

    return readNumber (t.substr (0, slash))->x / readNumber (t.substr (slash + 1))->x;
}

std::optional<double> parseWidth (std::string_view s)
{
    if (s.size() > 3 && s.substr (s.size() - 3) == "oct")
        s = trimmed (s.substr (0, s.size() - 3));

    // Labels are compared as text first, so a fraction that is in the table finds its own index.
    // Any other fraction fails below, where "/" and what follows it count as a unit.
    for (std::size_t i = 0; i < detail::kWidths.size(); ++i)
        if (s == detail::kWidths[i])
            return static_cast<double> (i);

    const auto n = readNumber (s);

    if (! n || ! n->unit.empty())
        return {};

    // There is no range test: any plain number takes the nearest width, and on a tie the earlier
    // entry stays.
    std::size_t best = 0;

    for (std::size_t i = 1; i < detail::kWidths.size(); ++i)
        if (std::abs (widthOf (detail::kWidths[i]) - n->x) < std::abs (widthOf (detail::kWidths[best]) - n->x))
            best = i;

    return static_cast<double> (best);
}

// The display cuts levels to a tenth, so the plain inverse can land one value low. Typed 0.4 gives
// 107.95, hence a = 107 and b = 108; these show 0 and 0.4, so 108 wins. If both shown levels are
// equally near, the exact levels decide, and a full tie keeps a.
std::optional<double> parseDlive (double x) noexcept
{
    const auto shown = [] (int c) { return c == 127 ? 9.9 : std::trunc (10.0 * (64.0 * c / 127.0 - 54.0)) / 10.0; };
    const auto exact = [] (int c) { return 64.0 * c / 127.0 - 54.0; };
    // Bounded before the conversion: a typed level may lie far outside any int.
    const int a = static_cast<int> (clamped (std::floor ((x + 54.0) * 127.0 / 64.0)));
    const int b = std::min (a + 1, 127);
    const double da = std::abs (x - shown (a));
    const double db = std::abs (x - shown (b));

    if (std::abs (da - db) <= kTolerance)
        return std::abs (x - exact (b)) < std::abs (x - exact (a)) ? b : a;

    return da < db ? a : b;
}

std::optional<double> parseFrequency (std::string_view s, double top, double perDecade) noexcept
{
    const auto n = readNumber (s);

    if (! n)
        return {};

    double hertz = n->x;

    if (n->unit == "k" || n->unit == "khz")
        hertz *= 1000.0;
    else if (! (n->unit.empty() || n->unit == "hz"))
        return {};

    // Tested after the conversion to hertz, so that "20k" and "20000" meet the same limit.
    if (! within (hertz, 20.0, top))
        return {};

    // perDecade is the number of slot values for a tenfold frequency. With 127 / 3, 1 kHz gives
    // log10(50) × 42.33 = 71.9, so 72.
    return clamped (std::round (std::log10 (hertz / 20.0) * perDecade));
}

std::optional<double> parseRoland (double x) noexcept
{
    // The search starts at 1 because value 0 shows as off: a level far below the table gives the
    // nearest entry from 1 up, not off. On a tie the lower value stays.
    int best = 1;

    for (int v = 2; v <= 127; ++v)
        if (std::abs (detail::kRolandLevels[(size_t) v] - x) < std::abs (detail::kRolandLevels[(size_t) best] - x))
            best = v;

    return best;
}

// Inverts the four segments of x32Level, which meet at −10, −30 and −60 dB. Floor fits the
// display, which picks a round level from a value's own level up to the next one's: 0 dB gives
// 0.75 × 127 = 95.25, so 95, whose span runs from −0.08 to 0.24 dB and shows as 0 dB.
std::optional<double> parseX32 (double x) noexcept
{
    if (x < -90.0)
        return 0.0;

    double f = 0.0;

    if (x >= -10.0)
        f = (x + 30.0) / 40.0;
    else if (x >= -30.0)
        f = (x + 50.0) / 80.0;
    else if (x >= -60.0)
        f = (x + 70.0) / 160.0;
    else
        f = (x + 90.0) / 480.0;

    return clamped (std::floor (f * 127.0 + kTolerance));
}

// The Qu shows values below its table (1 to 11) as bare numbers; typed the same way, without a
// sign, a point or a unit, they read back as those values rather than as decibels.
std::optional<double> bareQuValue (std::string_view s) noexcept
{
    if (s.empty() || s.size() > 2 || ! std::all_of (s.begin(), s.end(), [] (char c) { return c >= '0' && c <= '9'; }))
        return {};

    const auto n = readNumber (s);
    // "0" and "12" both fail here and go on to be read as decibels, where 0 is a level and 12 is
    // out of range.
    return (n && n->x >= 1.0 && n->x <= 11.0) ? std::optional<double> (n->x) : std::nullopt;
}

// The text the 14-bit fader laws show below their lowest published level.
bool isBelowLowest (std::string_view s) noexcept
{
    if (s.substr (0, 5) != "below")
        return false;

    const auto n = readNumber (trimmed (s.substr (5)));
    return n && isDbUnit (n->unit) && std::abs (n->x + 89.0) <= kTolerance;
}

std::optional<double> parseDecibelLaw (Scale law, std::string_view s)
{
    // Laws with a lowest limit of minus the largest double take any low level and end at their
    // bottom value; the others refuse levels below their range. Only ahm has no upper limit:
    // interpolate holds its last point there.
    switch (law)
    {
    case Scale::level:
        // levelLaw shows a half-dB step at or above the value's exact level but below the next
        // one's, so floor finds the value again: +0.5 dB gives 108.15, so 108. The tolerance keeps
        // a product just under a whole number from dropping one value.
        if (const auto x = levelIn (s, -std::numeric_limits<double>::max(), 10.0))
            return clamped (std::floor ((*x + 54.0) * 127.0 / 64.0 + kTolerance));
        return {};

    case Scale::dlive:
        if (const auto x = levelIn (s, -std::numeric_limits<double>::max(), 10.0))
            return parseDlive (*x);
        return {};

    case Scale::ahm:
        if (const auto x = levelIn (s, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()))
            return *x < -48.0 ? 0.0 : clamped (std::round (detail::ahmValue (*x)));
        return {};

    case Scale::x32:
        if (const auto x = levelIn (s, -std::numeric_limits<double>::max(), 10.0))
            return parseX32 (*x);
        return {};

    case Scale::roland:
        if (const auto x = levelIn (s, -std::numeric_limits<double>::max(), 10.0))
            return parseRoland (*x);
        return {};

    case Scale::ah14:
        if (isBelowLowest (s))
            return detail::valueOfWord14 (kAh14BelowLowest);
        // −89 dB gives 39 × 16383 / 138 = 4629.98, rounded to 4630, the first word that text14
        // shows in decibels.
        if (const auto x = levelIn (s, -89.0, 10.0))
            return fromWord (std::round ((*x + 128.0) * 16383.0 / 138.0));
        return {};

    case Scale::cq:
        if (isBelowLowest (s))
            return detail::valueOfWord14 (kCqBelowLowest);
        if (const auto x = levelIn (s, -89.0, 10.0))
            return fromWord (std::round (detail::cqLevelOf (*x)));
        return {};

    case Scale::yamaha:
        if (const auto x = levelIn (s, -138.0, 10.0))
            return fromWord (16.0 * detail::yamahaStep (*x) + 8.0);
        return {};

    case Scale::qu:
        // Tried before decibels because "5" would pass there too: bare it means value 5, while
        // "+5" or "5 db" means a level.
        if (const auto raw = bareQuValue (s))
            return raw;
        if (const auto x = levelIn (s, -45.0, 10.0))
            return clamped (std::round (detail::quValue (*x)));
        return {};

    default:
        return {};
    }
}

} // namespace

std::optional<double> valueFromText (Scale law, std::string_view typed)
{
    // The views taken below, units included, point into this string, so it must live until the
    // return.
    const auto s = normalised (typed);
    const bool off = isOffWord (s);

    switch (law)
    {
    case Scale::level:
    case Scale::dlive:
    case Scale::ahm:
    case Scale::x32:
    case Scale::roland:
    case Scale::ah14:
    case Scale::cq:
    case Scale::yamaha:
    case Scale::qu:
        return off ? std::optional<double> (0.0) : parseDecibelLaw (law, s);

    case Scale::gain:
        // 0 dB falls halfway, at 63.5, and rounds up to 64, which shows as +0.1 dB.
        if (const auto x = levelIn (s, -15.0, 15.0))
            return clamped (std::round ((*x + 15.0) * 127.0 / 30.0));
        return {};

    case Scale::frequency:
        // 20 Hz to 20 kHz spans three decades, and the next law's 20 Hz to 2 kHz spans two, hence
        // the divisors.
        return parseFrequency (s, 20000.0, 127.0 / 3.0);
    case Scale::hpf:
        return parseFrequency (s, 2000.0, 127.0 / 2.0);
    case Scale::width:
        return parseWidth (s);

    case Scale::type:
        for (const auto& named : detail::kTypeNames)
            if (s == named.text)
                return static_cast<double> (named.type);
        return {};

    case Scale::preamp:
        // Floor matches roundestIn in valueText: 30 dB gives 46.18, so 46, whose span from 29.92
        // to 30.35 dB shows as 30.
        if (const auto x = levelIn (s, 10.0, 65.0))
            return clamped (std::floor ((*x - 10.0) / 55.0 * 127.0 + kTolerance));
        return {};

    case Scale::trim:
        if (const auto x = levelIn (s, -24.0, 24.0))
            return clamped (std::round ((*x + 24.0) * 127.0 / 48.0));
        return {};

    case Scale::ahmGain:
        if (const auto x = levelIn (s, 5.0, 60.0))
            return clamped (std::round ((*x - 5.0) * 127.0 / 55.0));
        return {};

    case Scale::dliveGain:
        // Same range as ahmGain but floored, because valueText shows a round level within the
        // value's span here. For 30 dB this gives 57, and ahmGain gives 58.
        if (const auto x = levelIn (s, 5.0, 60.0))
            return clamped (std::floor ((*x - 5.0) / 55.0 * 127.0 + kTolerance));
        return {};

    case Scale::color:
        // Accepted whatever the table calls entry 6.
        if (s == "lt blue")
            return 6.0;
        for (std::size_t i = 0; i < detail::kColors.size(); ++i)
            if (normalised (detail::kColors[i]) == s)
                return static_cast<double> (i);
        return {};

    case Scale::source:
    {
        // The word is optional: "source 5" and "5" both give 4, since the text counts from 1 and
        // the value from 0.
        const auto rest = (s.size() >= 6 && s.compare (0, 6, "source") == 0) ? trimmed (std::string_view (s).substr (6))
                                                                             : std::string_view (s);
        const auto n = readNumber (rest);

        if (n && n->unit.empty() && isWhole (n->x) && n->x >= 1.0 && n->x <= 20.0)
            return n->x - 1.0;
        return {};
    }

    case Scale::trigger:
        if (s == "go")
            return 127.0;
        if (s == "wait")
            return 0.0;
        return {};

    case Scale::raw:
        // Adding 0.0 turns the negative zero read from "-0" into plain zero.
        if (const auto n = readNumber (s); n && n->unit.empty() && isWhole (n->x) && n->x >= 0.0 && n->x <= 127.0)
            return n->x + 0.0;
        return {};

    case Scale::ends:
    {
        if (off)
            return 0.0;

        const auto n = readNumber (s);

        if (! n)
            return {};

        // With a unit only +10 dB has a meaning, the top value; a bare "10" is the value 10.
        if (n->unit == "db")
            return std::abs (n->x - 10.0) <= kTolerance ? std::optional<double> (127.0) : std::nullopt;

        if (n->unit.empty() && within (n->x, 0.0, 127.0))
            return clamped (std::round (n->x));
        return {};
    }

    case Scale::pan:
        if (isCentre (s) || s == "0")
            return 64.0;
        // A bare number other than 0 is refused, as it names no side. "l100" gives 1, not 0: both
        // values show L100.
        if (const auto x = sidedNumber (s, 100.0, false))
            return clamped (std::round (*x * 63.0 / 100.0 + 64.0));
        return {};

    case Scale::percent:
    {
        auto rest = std::string_view (s);

        if (! rest.empty() && rest.back() == '%')
            rest = trimmed (rest.substr (0, rest.size() - 1));

        // 50 gives 63.5, rounded to 64, which shows as 50% again.
        if (const auto n = readNumber (rest); n && n->unit.empty() && within (n->x, 0.0, 100.0))
            return clamped (std::round (n->x * 127.0 / 100.0));
        return {};
    }

    case Scale::pan14:
        if (isCentre (s) || s == "0")
            return 64.0;
        // The range maps to the whole word range, so l100 is word 0 and r100 is 16383. The centre
        // is handled above as 64, which is word 8192.
        if (const auto x = sidedNumber (s, 100.0, false))
            return fromWord (std::round ((*x + 100.0) * 16383.0 / 200.0));
        return {};

    case Scale::pan63:
        if (isCentre (s) || s == "0")
            return 63.0;
        // Whole steps around 63, so r63 gives 126; 127 shows the same text but is not returned.
        if (const auto x = sidedNumber (s, 63.0, true))
            return 63.0 + *x;
        return {};

    case Scale::pan37:
        // "0" is not a centre word here: numbers are positions from 0 to 74, so it means the far
        // left, the same as "l100".
        if (isCentre (s))
            return 37.0;
        if (s == "l100")
            return 0.0;
        if (s == "r100")
            return 74.0;
        if (const auto n = readNumber (s); n && n->unit.empty() && isWhole (n->x) && n->x >= 0.0 && n->x <= 74.0)
            return n->x + 0.0;
        return {};

    case Scale::onOff:
    // A law without a case of its own is read as on or off, as valueText does.
    default:
        if (s == "on")
            return 127.0;
        if (s == "off")
            return 0.0;
        return {};
    }
}

} // namespace vlm::desks
