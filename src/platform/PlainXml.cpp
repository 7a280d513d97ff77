/*
 * Guards the way from outside bytes to XML elements. parsePlainXmlFile() gets its text from
 * readRegularFile(), which bounds the size and has textOfBytes() check the encoding, and then
 * parsePlainXml() runs the reader over it. The reader in turn calls back into isWellFormedUtf8(),
 * overflowsNumberReading() and overstatesBinarySize(), so text that didn't come from a file meets
 * the same checks. No state is shared between calls.
 */
#include "platform/PlainXml.h"

#include "platform/PlainXmlReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace vlm::platform
{

bool overflowsNumberReading (std::string_view text) noexcept
{
    auto p = text.begin();
    const auto end = text.end();
    const auto digit = [&] { return p != end && *p >= '0' && *p <= '9'; };
    // Skips the space and the control characters from tab to carriage return, so that leading
    // white space can't hide a number.
    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    bool digits = false, point = false;
    for (; p != end; ++p)
    {
        if (digit())
            digits = true;
        else if (*p == '.' && ! point)
            point = true;
        else
            break;
    }
    // Without a mantissa digit or an exponent mark there is no exponent to gather, so
    // "e9999999999" passes.
    if (! digits || p == end || (*p != 'e' && *p != 'E'))
        return false;
    ++p;
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    // Leading zeros add nothing to the value: "1e0000000010" counts two significant digits and
    // passes, while "1e1234567890" counts ten and is refused. Nine digits reach at most 999999999,
    // which fits 32 bits.
    while (p != end && *p == '0')
        ++p;
    int significant = 0;
    for (; digit(); ++p)
        ++significant;
    return significant >= 10;
}

bool overstatesBinarySize (std::string_view name, std::string_view value)
{
    if (name.substr (0, 7) != "base64:")
        return false;
    const auto dot = value.find ('.');
    if (dot == std::string_view::npos)
        return false;
    // The size as the framework reads it (which may wrap past the range of an int), and the
    // number its digits spell: a legitimate value passes both.
    const auto prefix = juce::String::fromUTF8 (value.data(), (int) dot);
    const auto size = prefix.getIntValue();
    // Catches a negative count such as "-1.x" and a plain excess: "9.abc" states 9 bytes in a
    // value of 5.
    if (size < 0 || (size_t) size > value.size())
        return true;
    // Catches counts that wrapped into a harmless-looking int. More than nine digits are refused
    // on length alone, leading zeros included, so the 64-bit reading only has to deal with short
    // numbers.
    const auto digits = prefix.trimStart().trimCharactersAtStart ("+-");
    return digits.initialSectionContainingOnly ("0123456789").length() > 9 ||
           digits.getLargeIntValue() > (juce::int64) value.size();
}

bool isWellFormedUtf8 (const char* data, size_t size) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (data);
    const auto* end = p + size;
    while (p < end)
    {
        // Plain ASCII 32 bytes at a time: the product's files are almost all ASCII.
        const auto plain = [] (const unsigned char* from, int words)
        {
            std::uint64_t any = 0;
            for (int i = 0; i < words; ++i)
            {
                std::uint64_t word = 0;
                // memcpy because p may not be aligned for a 64-bit load.
                std::memcpy (&word, from + 8 * i, 8);
                any |= word;
            }
            // The mask picks the top bit of each byte, which is clear in ASCII, so the test
            // doesn't depend on byte order.
            return (any & 0x8080808080808080ull) == 0;
        };
        while (end - p >= 32 && plain (p, 4))
            p += 32;
        while (end - p >= 8 && plain (p, 1))
            p += 8;
        if (p == end)
            break;

        const auto c = *p;
        if (c < 0x80)
        {
            ++p;
            continue;
        }
        int more = 0;
        // min is the smallest code point that needs a sequence of this length; anything below it
        // is an overlong form.
        unsigned min = 0;
        uint32_t code = 0;
        if (c >= 0xc2 && c <= 0xdf)
            more = 1, min = 0x80, code = c & 0x1f;
        else if (c >= 0xe0 && c <= 0xef)
            more = 2, min = 0x800, code = c & 0x0f;
        else if (c >= 0xf0 && c <= 0xf4)
            more = 3, min = 0x10000, code = c & 0x07;
        else
            return false; // a continuation byte without a lead, an overlong C0/C1 or F5..FF
        // The sequence takes more + 1 bytes, so this keeps the loop below from reading past the
        // end.
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k)
        {
            if ((p[k] & 0xc0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
            code = (code << 6) | (p[k] & 0x3f);
        }
        // The lead byte alone can't rule these out: E0 80 80 decodes to 0, ED A0 80 to the
        // surrogate 0xD800 and F4 90 80 80 to 0x110000.
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        p += more + 1;
    }
    return true;
}

namespace
{
std::unique_ptr<juce::XmlElement> readDocument (const juce::String& text, XmlBuild build, juce::String* reason)
{
    const char* why = nullptr;
    auto root = readPlainXml (text.toRawUTF8(), build, why);
    // Written on success too, so a reason from an earlier call doesn't linger.
    if (reason != nullptr)
        *reason = why != nullptr ? juce::String (why) : juce::String();
    return root;
}
} // namespace

std::unique_ptr<juce::XmlElement> parsePlainXml (const juce::String& text, juce::String* reason)
{
    return readDocument (text, XmlBuild::whole, reason);
}

std::unique_ptr<juce::XmlElement> parsePlainXmlHead (const juce::String& text, juce::String* reason)
{
    return readDocument (text, XmlBuild::head, reason);
}

std::optional<juce::String> readRegularFile (const juce::File& file, juce::int64 limit)
{
    struct stat info {};
    // Looked at before opening, because opening a pipe can itself block. stat follows links, so a
    // link to a regular file is accepted.
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return std::nullopt;
    if (info.st_size < 0 || (juce::int64) info.st_size > limit)
        return std::nullopt;

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return std::nullopt;

    // The whole file straight into one block, in as few reads as it takes (a library refresh
    // reads a thousand files), and at most one byte past the limit: the file may have grown
    // since it was looked at.
    size_t capacity = (size_t) info.st_size + 1, got = 0;
    juce::HeapBlock<char> bytes (capacity);
    for (;;)
    {
        if (got == capacity)
        {
            if ((juce::int64) got > limit)
                return std::nullopt;
            // Doubles, but never beyond limit + 1, the one byte that proves the file too large. As
            // got is at most limit here, the block always grows.
            capacity = (size_t) std::min<juce::int64> ((juce::int64) got * 2, limit + 1);
            bytes.realloc (capacity);
        }
        // read() takes an int, so a single request is capped at 1 GiB.
        const auto read = in.read (bytes.get() + got, (int) std::min<size_t> (capacity - got, 1 << 30));
        if (read <= 0)
            break;
        got += (size_t) read;
    }
    if ((juce::int64) got > limit)
        return std::nullopt;

    return textOfBytes (bytes.get(), got);
}

std::optional<juce::String> textOfBytes (const void* data, size_t size)
{
    // The framework's own conversion walks a cut multi-byte character past the end of the bytes.
    auto* bytes = static_cast<const char*> (data);
    if (size >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
        bytes += 3, size -= 3;
    // fromUTF8() takes its length as an int, so a larger size is refused before the cast below
    // could change it.
    if (size > (size_t) std::numeric_limits<int>::max() || ! isWellFormedUtf8 (bytes, size))
        return std::nullopt;
    return juce::String::fromUTF8 (bytes, (int) size);
}

std::unique_ptr<juce::XmlElement> parsePlainXmlFile (const juce::File& file, juce::String* reason, juce::int64 limit)
{
    const auto refuse = [reason] (const char* why)
    {
        if (reason != nullptr)
            *reason = why;
        return nullptr;
    };
    if (! file.existsAsFile())
        return refuse ("the file doesn't exist");

    const auto text = readRegularFile (file, limit);
    // One reason covers every refusal by readRegularFile(), including a file over the limit or one
    // that isn't UTF-8.
    if (! text)
        return refuse ("the file can't be read");
    return parsePlainXml (*text, reason);
}

} // namespace vlm::platform
