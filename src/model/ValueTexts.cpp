/*
 * Converts parameter values to display text and typed text back to values, in pairs such as
 * noteName with noteFromString and nrpnText with nrpnFromText. The parsers copy the juce::String
 * into a std::string and leave most number reading to typedInteger, saturatedDigits and
 * typedDecimal, so oversized input is clamped or refused rather than wrapped. The two note
 * functions share the middle-C setting, so a note name reads back as the same note only while that
 * setting is unchanged.
 */
#include "model/ValueTexts.h"

#include "model/AsciiText.h"
#include "model/Preferences.h"
#include "model/TypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vlm
{
namespace
{
// Everything here works on the UTF-8 bytes of the text and only ever recognises ASCII, so no
// result depends on the process locale (upper-casing, white space, the decimal point).

constexpr std::array<const char*, 12> kNoteNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Pitch class of the letters A to G.
constexpr std::array<int32_t, 7> letterSemitone{9, 11, 0, 2, 4, 5, 7};

using ascii::isDigit;
using ascii::isSpace;
using ascii::trim;
using ascii::upper;

bool equalsIgnoringCase (std::string_view a, std::string_view b) noexcept
{
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() &&
           std::equal (a.begin(), a.end(), b.begin(), [] (char x, char y) { return upper (x) == upper (y); });
}

bool isDigits (std::string_view s) noexcept
{
    // all_of is true for an empty range, so the empty text has to be refused separately.
    return !s.empty() && std::all_of (s.begin(), s.end(), isDigit);
}

int middleC() noexcept
{
    // A stored value other than 4 counts as 3, so the octave arithmetic meets only these two.
    return mac::middleCOctave.load (std::memory_order_relaxed) == 4 ? 4 : 3;
}

juce::String fromUtf8 (std::string_view s)
{
    return juce::String::fromUTF8 (s.data(), (int) s.size());
}
} // namespace

//==============================================================================
juce::String onOffText (float value)
{
    return value > 0.5f ? "On" : "Off";
}

float onOffFromText (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    // Only the integer part of a number counts, so "0.9" reads as off while "-2" reads as on.
    return (equalsIgnoringCase (trim (utf8), "on") || typedInteger (utf8) != 0) ? 1.0f : 0.0f;
}

//==============================================================================
juce::String noteName (int note)
{
    const auto n = std::clamp (note, 0, 127);
    // With middle C at 3, note 60 gives octave 60 / 12 + 3 - 5 = 3, and the names run from "C-2"
    // for 0 to "G8" for 127.
    return juce::String (kNoteNames[(size_t) (n % 12)]) + juce::String (n / 12 + middleC() - 5);
}

int noteFromString (const juce::String& text, int fallback)
{
    const auto utf8 = text.toStdString();
    std::string s (trim (utf8));
    std::transform (s.begin(), s.end(), s.begin(), upper);

    if (s.empty())
        return fallback;

    // Bare digits are a note number, not an octave, and saturate before the clamp: "200" gives
    // 127.
    if (isDigits (s))
        return (int) std::clamp (saturatedDigits (s), (int64_t) 0, (int64_t) 127);

    if (s[0] < 'A' || s[0] > 'G')
        return fallback;

    int64_t pitch = letterSemitone[(size_t) (s[0] - 'A')];
    size_t octaveStart = 1;

    if (s.size() > 1 && s[1] == '#')
    {
        ++pitch;
        octaveStart = 2;
    }
    else if (s.size() >= 3 && s[1] == 'B')
    {
        // The text is upper-cased by now, so a B in second place is the flat sign: "Bb3" gives 11
        // - 1 = 10 before the octave is added.
        --pitch;
        octaveStart = 2;
    }

    const std::string_view octaveText = std::string_view (s).substr (octaveStart);
    auto unsignedPart = octaveText;

    // Only the digit check drops the minus; octaveText keeps it for typedInteger. A plus sign is
    // not dropped, so "C+3" gives the fallback.
    while (!unsignedPart.empty() && unsignedPart.front() == '-')
        unsignedPart.remove_prefix (1);

    if (!isDigits (unsignedPart))
        return fallback;

    const int64_t octave = typedInteger (octaveText);
    // With middle C at 3, "Db3" gives 1 + 0 + 60 = 61 and "E-1" gives 4 - 48 + 60 = 16. The 64-bit
    // arithmetic holds the product even for an octave saturated at the int limit.
    return (int) std::clamp (pitch + 12 * (octave - middleC()) + 60, (int64_t) 0, (int64_t) 127);
}

//==============================================================================
juce::String trimmedNumber (double x)
{
    // Fixed notation of the largest double needs about 310 characters.
    char buffer[400];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), x, std::chars_format::fixed, 2);

    if (result.ec != std::errc())
        return {};

    std::string_view s (buffer, (size_t) (result.ptr - buffer));

    if (s.find ('.') != std::string_view::npos)
    {
        // The loop stops at the point at the latest, so zeros of the whole part stay: "100.00"
        // becomes "100." and then "100".
        while (s.back() == '0')
            s.remove_suffix (1);

        if (s.back() == '.')
            s.remove_suffix (1);
    }

    // Tiny negative values would otherwise read "-0".
    if (s == "-0")
        s = "0";

    return fromUtf8 (s);
}

float decimalFromText (const juce::String& text)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // Clamped while still a double, because converting a double beyond the float range to float is
    // undefined.
    return (float) std::clamp (typedDecimal (text.toStdString()).value_or (0.0), -largest, largest);
}

//==============================================================================
int signatureIndexOf (int numerator, int denominator) noexcept
{
    for (size_t i = 0; i < kSignatures.size(); ++i)
        if (kSignatures[i].numerator == numerator && kSignatures[i].denominator == denominator)
            return (int) i;

    return -1;
}

juce::String signatureName (int index)
{
    const auto& s = kSignatures[(size_t) std::clamp (index, 0, kNumSignatures - 1)];
    return juce::String (s.numerator) + "/" + juce::String (s.denominator);
}

int signatureFromText (const juce::String& text, int fallback)
{
    const auto utf8 = text.toStdString();
    const auto s = trim (utf8);
    const auto slash = s.find ('/');

    if (slash == std::string_view::npos)
    {
        const auto numerator = typedInteger (s);
        // A bare numerator is looked up over 4: "3" finds 3/4 at index 1, and "150" is held to
        // 99/4.
        return numerator >= 1 ? signatureIndexOf (std::min (numerator, 99), 4) : fallback;
    }

    if (slash == 0)
        return fallback;

    const auto numerator = typedInteger (trim (s.substr (0, slash)));
    const auto denominator = typedInteger (trim (s.substr (slash + 1)));

    // A part without a number reads as 0, so "3/" falls back here too.
    if (numerator <= 0 || denominator <= 0)
        return fallback;

    // Both numbers are now within the table's range, so the lookup finds an entry: "150/7" becomes
    // 99/8.
    return signatureIndexOf (std::min (numerator, 99), detail::nearestChoosableDenominator (denominator));
}

//==============================================================================
juce::String nrpnText (int nrpn)
{
    const auto n = std::clamp (nrpn, 0, 16383);
    return juce::String (n / 128) + "/" + juce::String (n % 128);
}

int nrpnFromText (const juce::String& text, int fallback)
{
    const auto utf8 = text.toStdString();
    // Remembered before the slash becomes a space, so that "5/" is refused below instead of
    // reading as 5.
    const bool hasSlash = utf8.find ('/') != std::string::npos;

    std::vector<std::string_view> tokens;
    // The token views point into this string, so it must stay alive and unchanged while they are
    // used.
    std::string spaced (utf8);
    std::replace (spaced.begin(), spaced.end(), '/', ' ');
    const std::string_view all (spaced);

    for (size_t start = 0; start <= all.size();)
    {
        auto end = all.find_first_of (" \t", start);

        if (end == std::string_view::npos)
            end = all.size();

        const auto token = all.substr (start, end - start);

        // Neighbouring separators leave empty tokens between them; dropping these lets "1 / 2"
        // give two tokens.
        if (!trim (token).empty())
            tokens.push_back (token);

        start = end + 1;
    }

    if (tokens.size() == 1)
    {
        if (hasSlash)
            return fallback;

        const auto value = detail::nrpnPart (fromUtf8 (tokens[0]), 16383);
        return value >= 0 ? value : fallback;
    }

    if (tokens.size() == 2)
    {
        const auto msb = detail::nrpnPart (fromUtf8 (tokens[0]), 127);
        const auto lsb = detail::nrpnPart (fromUtf8 (tokens[1]), 127);
        // "1/2" gives 1 * 128 + 2 = 130, the inverse of nrpnText, and the limit of 127 per part
        // keeps the result at 16383 or below.
        return (msb >= 0 && lsb >= 0) ? msb * 128 + lsb : fallback;
    }

    return fallback;
}

//==============================================================================
namespace detail
{
int roundedIndex (float value, int lo, int hi)
{
    // The limits are tested as floats before the cast below, since converting NaN or a value
    // outside the int range to int is undefined.
    if (std::isnan (value) || value <= (float) lo)
        return lo;

    if (value >= (float) hi)
        return hi;

    return std::clamp ((int) std::round (value), lo, hi);
}

int leadingInt (const juce::String& text)
{
    return typedInteger (text.toStdString());
}

int nearestChoosableDenominator (int64_t d)
{
    const auto distance = [d] (int64_t candidate) { return d > candidate ? d - candidate : candidate - d; };
    int64_t best = distance (4) < distance (2) ? 4 : 2;

    // Candidates rise and the comparison is strict, so a tie keeps the smaller one: 6 is 2 away
    // from both 4 and 8 and gives 4.
    for (const int64_t candidate : {8, 16, 32, 64})
        if (distance (candidate) < distance (best))
            best = candidate;

    return (int) best;
}

int nrpnPart (juce::String text, int max)
{
    const auto utf8 = text.toStdString();
    auto s = trim (utf8);

    if (const auto dot = s.find ('.'); dot != std::string_view::npos)
    {
        const auto fraction = s.substr (dot + 1);

        // An empty fraction passes too, so "12." reads as 12; "12.5" keeps its point and fails the
        // full-match check below.
        if (std::all_of (fraction.begin(), fraction.end(), [] (char c) { return c == '0'; }))
            s = s.substr (0, dot);
    }

    std::string_view digits = s;
    int base = 10;

    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    {
        digits = s.substr (2);
        base = 16;
    }
    else if (!s.empty() && (s.back() == 'h' || s.back() == 'H'))
    {
        digits = s.substr (0, s.size() - 1);
        base = 16;
    }

    // Five digits are enough for 16383, and even five hexadecimal digits, at most 1048575, fit an
    // int.
    if (digits.empty() || digits.size() > 5)
        return -1;

    int value = 0;
    // from_chars accepts a minus sign for an int, so without the check on the first character "-0"
    // would pass as 0.
    const auto result = std::from_chars (digits.data(), digits.data() + digits.size(), value, base);

    // from_chars stops at the first character that is not a digit of the base; all must be.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size() || digits.front() == '-')
        return -1;

    return value <= max ? value : -1;
}

std::function<juce::String (float)> namesFor (const char* const* names, int count)
{
    return [names, count] (float value)
    {
        // Tested before indexing, because roundedIndex can return 0 even when there is no name to
        // show.
        if (count <= 0)
            return juce::String();

        return juce::String (juce::CharPointer_UTF8 (names[roundedIndex (value, 0, count - 1)]));
    };
}

std::function<float (const juce::String&)> parseNames (const char* const* names, int count)
{
    return [names, count] (const juce::String& text)
    {
        const auto utf8 = text.toStdString();
        const auto s = trim (utf8);

        // Names are tried before numbers, so a name that starts with a digit is still matched as a
        // name.
        for (int i = 0; i < count; ++i)
            if (equalsIgnoringCase (s, names[i]))
                return (float) i;

        // The inner max keeps the upper bound from falling below 0 when count is 0, which
        // std::clamp does not allow. Text that holds neither a name nor a number gives 0.
        return (float) std::clamp (typedInteger (utf8), 0, std::max (count - 1, 0));
    };
}
} // namespace detail

} // namespace vlm
