/*
 * Formats slot values as console text and holds the level curves that the reading of typed text
 * uses in the opposite direction. valueText rounds the value to a whole n for most laws; the
 * 14-bit laws instead pass the unrounded value through word14 to text14, since rounding first
 * would lose their finer steps. Pairs such as yamahaLevel and yamahaStep must stay inverse to each
 * other, with the same break points, or shown text would read back as a different value.
 */
#include "consoles/ValueLaws.h"
#include "model/FourteenBit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace vlm::desks
{

namespace
{

constexpr const char* kMinus = "\xE2\x88\x92";
constexpr const char* kOff = "\xE2\x88\x92\xE2\x88\x9E";
// The literal is split because a hex escape takes every hex digit that follows: joined, "89" would
// become part of the last escape.
constexpr const char* kBelowLowest = "below \xE2\x88\x92"
                                     "89 dB";

// Fixed-point text with the given decimals, the same on every locale.
std::string fixed (double x, int decimals)
{
    char buffer[64];
    // to_chars writes no terminating zero, so the returned pointer marks the end of the text.
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), x, std::chars_format::fixed, decimals);
    return std::string (buffer, result.ptr);
}

double round (double x) noexcept
{
    return std::round (x);
}
double toTenth (double x) noexcept
{
    return std::round (10.0 * x) / 10.0;
}
double truncatedToTenth (double x) noexcept
{
    return std::trunc (10.0 * x) / 10.0;
}

// The slot value as a whole number 0..127; an unreadable value counts as 0.
int wholeValue (double value) noexcept
{
    // A NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan (value))
        return 0;

    return static_cast<int> (std::clamp (round (value), 0.0, 127.0));
}

std::string panText (int p, int limit)
{
    if (p == 0)
        return "C";

    // The limit catches the extra value on the left of an uneven range: value 0 under the pan law
    // comes in as −102 and shows as L100.
    return (p < 0 ? "L" : "R") + std::to_string (std::min (std::abs (p), limit));
}

// Linear interpolation in a rising table of points, from one coordinate to the other: the
// segment is the first point at or above x with the point before it (the first two points
// below the table); above the table the last point's coordinate.
double interpolate (std::span<const detail::LevelPoint> points, double x, bool fromLevel) noexcept
{
    const auto from = [fromLevel] (const detail::LevelPoint& p)
    { return fromLevel ? p.dB : static_cast<double> (p.value); };
    const auto to = [fromLevel] (const detail::LevelPoint& p)
    { return fromLevel ? static_cast<double> (p.value) : p.dB; };

    if (x > from (points.back()))
        return to (points.back());

    std::size_t i = 0;

    while (i < points.size() && from (points[i]) < x)
        ++i;

    // Keeps a point on both sides of the segment: for x at or below the first point, i becomes 1
    // and the first segment is extended downwards. The table needs at least two points, or the
    // bounds of the clamp would cross.
    i = std::clamp<std::size_t> (i, 1, points.size() - 1);
    const auto& lo = points[i - 1];
    const auto& hi = points[i];
    // With points 10 at −40 dB and 20 at −20 dB, the value 15 gives −40 + 5 × 20 / 10 = −30 dB.
    return to (lo) + (x - from (lo)) * (to (hi) - to (lo)) / (from (hi) - from (lo));
}

double levelLaw (int n) noexcept
{
    const double d = 64.0 * n / 127.0 - 54.0;
    // Rounds up to a half dB, so the text never lies below the value's own level: n = 108 is 0.43
    // dB and shows as +0.5. The small subtraction keeps an exact half from moving up a step
    // through rounding error.
    double c = std::ceil (2.0 * d - 1e-9) / 2.0;

    // Prefer a whole dB when it still lies below the next value's level.
    if (std::fmod (std::abs (c), 1.0) != 0.0 && c + 0.5 < 64.0 * (n + 1) / 127.0 - 54.0)
        c += 0.5;

    return c;
}

// Four straight segments that meet at −10, −30 and −60 dB, so the curve has no jumps. parseX32
// repeats these break points.
double x32Level (int k) noexcept
{
    const double y = k / 127.0;

    if (y >= 0.5)
        return 40.0 * y - 30.0;

    if (y >= 0.25)
        return 80.0 * y - 50.0;

    if (y >= 0.0625)
        return 160.0 * y - 70.0;

    return 480.0 * y - 90.0;
}

} // namespace

namespace detail
{

std::string decibels (double dB)
{
    if (std::abs (dB) < 0.05)
        return "0 dB";

    // The magnitude is printed without a sign, because to_chars would write an ASCII hyphen and no
    // plus.
    auto text = fixed (std::abs (dB), 1);

    if (text.size() > 2 && text.compare (text.size() - 2, 2, ".0") == 0)
        text.resize (text.size() - 2);

    return (dB > 0 ? "+" : kMinus) + text + " dB";
}

std::string shownHertz (double hertz)
{
    // b is the size of the third significant digit: 1004.2 Hz gives b = 10 and h = 1000. The unit
    // is chosen from the rounded h, so 999.7 Hz becomes "1.00 kHz" and not "1000 Hz". The
    // frequency must be above zero for the logarithm.
    const double b = std::pow (10.0, std::floor (std::log10 (hertz)) - 2.0);
    const double h = round (hertz / b) * b;

    if (h < 100.0)
        return fixed (h, 1) + " Hz";

    if (h < 1000.0)
        return fixed (h, 0) + " Hz";

    if (h < 10000.0)
        return fixed (h / 1000.0, 2) + " kHz";

    return fixed (h / 1000.0, 1) + " kHz";
}

double roundestIn (double low, double high) noexcept
{
    // Coarse steps come first, so the first multiple that fits is the roundest. From 29.92 to
    // 30.35, step 10 already gives 30. The upper end is excluded because it belongs to the next
    // slot value.
    for (const double step : { 10.0, 5.0, 1.0, 0.5, 0.1, 0.01 })
    {
        const double candidate = std::ceil (low / step - 1e-9) * step;

        if (candidate < high)
            return candidate;
    }

    return low;
}

double ahmDecibels (double value) noexcept
{
    return interpolate (kAhmLevels, value, false);
}

double quDecibels (double value) noexcept
{
    return interpolate (kQuLevels, value, false);
}

double ahmValue (double dB) noexcept
{
    return interpolate (kAhmLevels, dB, true);
}

double quValue (double dB) noexcept
{
    return interpolate (kQuLevels, dB, true);
}

double cqLevelOf (double dB) noexcept
{
    return interpolate (kCqLevels, dB, true);
}

// Steps shrink from 3 dB at the bottom through 1, 0.2 and 0.1 to 0.05 dB near the top.
// Neighbouring segments agree at steps 15, 33, 223 and 423 (−96, −78, −40 and −20 dB), and step
// 1023 is +10 dB.
double yamahaLevel (int s) noexcept
{
    if (s <= 15)
        return (s - 1) * 3.0 - 138.0;

    if (s <= 33)
        return s - 111.0;

    if (s <= 223)
        return (s - 33) * 0.2 - 78.0;

    if (s <= 423)
        return (s - 223) * 0.1 - 40.0;

    return (s - 423) * 0.05 - 20.0;
}

int yamahaStep (double dB) noexcept
{
    double s = 0.0;

    // Tests from the top down with the levels where yamahaLevel changes slope: −50 dB gives 28 /
    // 0.2 + 33 = 173. The final clamp keeps step 0, which shows as off, out of the result.
    if (dB >= -20.0)
        s = (dB + 20.0) / 0.05 + 423.0;
    else if (dB >= -40.0)
        s = (dB + 40.0) / 0.1 + 223.0;
    else if (dB >= -78.0)
        s = (dB + 78.0) / 0.2 + 33.0;
    else if (dB >= -96.0)
        s = dB + 111.0;
    else
        s = (dB + 138.0) / 3.0 + 1.0;

    return static_cast<int> (std::clamp (round (s), 1.0, 1023.0));
}

int word14 (double value) noexcept
{
    const double v = std::isnan (value) ? 0.0 : std::clamp (value, 0.0, 127.0);
    return static_cast<int> (round (fourteenBitValue (v)));
}

double valueOfWord14 (double word) noexcept
{
    // Two slopes make both 64 ↔ 8192 and 127 ↔ 16383 exact; a single slope would put 64 near word
    // 8256.
    if (word <= 8192.0)
        return word / 128.0;

    return 64.0 + (word - 8192.0) * 63.0 / 8191.0;
}

std::string text14 (Scale law, int w)
{
    switch (law)
    {
    case Scale::pan14:
        return panText (static_cast<int> (round (w * 200.0 / 16383.0 - 100.0)), 100);

    case Scale::yamaha:
        // The division drops the low four bits, so 16 words share a step; the first 16 have step 0
        // and show as off.
        return w <= 15 ? std::string (kOff) : decibels (toTenth (yamahaLevel (w / 16)));

    case Scale::ah14:
        if (w == 0)
            return kOff;

        // 4630 is the first word at or above −89 dB: 4630 × 138 / 16383 − 128 = −88.9998.
        return w < 4630 ? std::string (kBelowLowest) : decibels (toTenth (w * 138.0 / 16383.0 - 128.0));

    case Scale::cq:
        if (w == 0)
            return kOff;

        return w < 192 ? std::string (kBelowLowest) : decibels (toTenth (interpolate (kCqLevels, w, false)));

    default:
        return std::to_string (w);
    }
}

} // namespace detail

std::string valueText (Scale law, double value)
{
    using namespace detail;
    // Whole and within 0..127, so the table lookups below need only an upper cap where their table
    // is shorter.
    const int n = wholeValue (value);

    switch (law)
    {
    case Scale::level:
        return n <= 0 ? std::string (kOff) : decibels (levelLaw (n));
    case Scale::gain:
        return decibels (toTenth (30.0 * n / 127.0 - 15.0));
    case Scale::frequency:
        return shownHertz (20.0 * std::pow (1000.0, n / 127.0));
    case Scale::hpf:
        return shownHertz (20.0 * std::pow (100.0, n / 127.0));
    case Scale::width:
        return std::string (kWidths[(size_t) std::min (n, 24)]) + " oct";
    case Scale::type:
        return kTypes[(size_t) std::min (n, 4)];
    case Scale::ahm:
        return n <= 0 ? std::string (kOff) : decibels (toTenth (ahmDecibels (n)));
    case Scale::preamp:
        // The round level is sought up to the next value's level, which is why valueFromText
        // floors here; the laws that only round to a tenth are read back with round.
        return decibels (toTenth (roundestIn (10.0 + 55.0 * n / 127.0, 10.0 + 55.0 * (n + 1) / 127.0)));
    case Scale::trim:
        return decibels (toTenth (48.0 * n / 127.0 - 24.0));
    case Scale::ahmGain:
        return decibels (toTenth (5.0 + 55.0 * n / 127.0));
    case Scale::dliveGain:
        return decibels (toTenth (roundestIn (5.0 + 55.0 * n / 127.0, 5.0 + 55.0 * (n + 1) / 127.0)));
    case Scale::color:
        return kColors[(size_t) std::min (n, 7)];
    case Scale::source:
        return "Source " + std::to_string (std::min (n, 19) + 1);
    case Scale::trigger:
        return n >= 64 ? "Go" : "Wait";
    case Scale::raw:
        return std::to_string (n);
    case Scale::x32:
        if (n <= 0)
            return kOff;

        // Value 127 has no next value, so 10.01 stands in as an upper end just above its own level
        // of 10 dB.
        return decibels (toTenth (roundestIn (x32Level (n), n >= 127 ? 10.01 : x32Level (n + 1))));

    case Scale::roland:
        return n <= 0 ? std::string (kOff) : decibels (toTenth (kRolandLevels[(size_t) n]));
    case Scale::ends:
        if (n <= 0)
            return kOff;

        return n >= 127 ? std::string ("+10 dB") : std::to_string (n);

    case Scale::pan:
        // 64 is the centre, with 63 steps to the right and 64 to the left.
        return panText (static_cast<int> (round ((n - 64) * 100.0 / 63.0)), 100);
    case Scale::percent:
        return std::to_string (static_cast<int> (round (100.0 * n / 127.0))) + "%";
    case Scale::ah14:
    case Scale::cq:
    case Scale::pan14:
    case Scale::yamaha:
        return text14 (law, word14 (value));
    case Scale::pan63:
        // 63 is the centre, and 127 would be 64 steps to the right, so it shares R63 with 126.
        return panText (n >= 127 ? 63 : n - 63, 63);
    case Scale::qu:
        if (n <= 0)
            return kOff;

        // Bare numbers up to 11 match the range that bareQuValue reads back.
        return n <= 11 ? std::to_string (n) : decibels (toTenth (quDecibels (n)));

    case Scale::pan37:
        if (n == 37)
            return "C";

        if (n <= 0)
            return "L100";

        // The positions end at 74, so 74 and every value above it show R100.
        return n < 74 ? std::to_string (n) : std::string ("R100");

    case Scale::dlive:
        if (n <= 0)
            return kOff;

        // The top value is exactly 10 dB but shows +9.9, an exception that parseDlive repeats. The
        // others are cut towards zero: 108 is 0.425 dB and shows as +0.4.
        return n >= 127 ? std::string ("+9.9 dB") : decibels (truncatedToTenth (64.0 * n / 127.0 - 54.0));

    case Scale::onOff:
    default:
        return n >= 64 ? "On" : "Off";
    }
}

} // namespace vlm::desks
