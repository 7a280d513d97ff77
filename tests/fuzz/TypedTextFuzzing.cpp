// The harness over the readers of text typed into the editor: every number field's reader, the
// parameters' texts, curve positions and values, console settings, slot names and folder names.

#include "OutsideFuzzing.h"

#include "consoles/ValueLaws.h"
#include "curve_editor/Position.h"
#include "model/SlotNames.h"
#include "model/TypedNumber.h"
#include "model/ValueTexts.h"
#include "platform/PlainXml.h"
#include "presets/LibraryFiles.h"

#include <cmath>
#include <string>
#include <string_view>

namespace vlm::test::fuzz
{
namespace
{
bool within (double x, double low, double high)
{
    return std::isfinite (x) && x >= low && x <= high;
}

int codePoints (const std::string& text)
{
    int n = 0;
    for (const auto c : text)
        n += (static_cast<unsigned char> (c) & 0xc0) == 0x80 ? 0 : 1;
    return n;
}

/** The length of the run of ASCII digits that ends the text. */
size_t trailingDigits (const std::string& text)
{
    const auto last = text.find_last_not_of ("0123456789");
    return last == std::string::npos ? text.size() : text.size() - last - 1;
}

/** The readers of a typed juce::String: every number within its reader's range, and a folder
    name the library takes is one its listing shows. */
bool typedString (const juce::String& text)
{
    const auto utf8 = text.toStdString();
    if (! std::isfinite (decimalFromText (text)))
        return false;

    if (! within (noteFromString (text, -1), -1, 127) ||
        ! within (signatureFromText (text, -1), -1, kNumSignatures - 1) ||
        ! within (nrpnFromText (text, -1), -1, 16383) || ! within (onOffFromText (text), 0, 1))
        return false;

    if (const auto v = position::parseValue (utf8); v && ! within (*v, 0.0, 127.0))
        return false;
    for (const double length : { 0.25, 4.0, 1000.0 })
    {
        if (const auto x = position::parse (utf8, { length, 4.0, 1.0 }); x && ! within (*x, 0.0, 1.0))
            return false;
        if (const auto x = position::parseSeconds (utf8, length); x && ! within (*x, 0.0, 1.0))
            return false;
    }

    for (int law = 0; law <= (int) desks::Scale::dlive; ++law)
        if (const auto v = desks::valueFromText ((desks::Scale) law, utf8); v && ! std::isfinite (*v))
            return false;

    // A folder name the library takes is one its listing shows.
    if (fwk::params::preset::folderNameRefusal (text).isEmpty())
    {
        const auto name = fwk::params::preset::legalName (text);
        if (name.isEmpty() || name.containsOnly (".") || name.getNumBytesAsUTF8() > 255 || name != name.trim())
            return false;
    }
    return true;
}
} // namespace

bool typedText (const uint8_t* data, size_t size)
{
    // The readers of bytes take them as they come. Text typed into a field is a juce::String,
    // always well-formed UTF-8, so the readers of strings take the bytes only when they are.
    const std::string_view bytes (reinterpret_cast<const char*> (data), size);
    const std::string raw (bytes);

    if (const auto x = typedDecimal (bytes); x && ! std::isfinite (*x))
        return false;
    typedInteger (bytes);

    // A name as long as the text, numbered for up to four slots: when it ends in a number of
    // one to nine digits, every name keeps within the limit or is the number alone.
    const auto count = size > 0 ? 1 + (int) (data[0] % 4) : 1;
    const auto names = names::numbered (raw, count, 40);
    if ((int) names.size() != count)
        return false;
    if (const auto width = trailingDigits (raw); width >= 1 && width <= 9)
        for (const auto& name : names)
            if (codePoints (name) > 40 && trailingDigits (name) != name.size())
                return false;

    const auto text = platform::textOfBytes (data, size);
    return ! text || typedString (*text);
}

} // namespace vlm::test::fuzz
