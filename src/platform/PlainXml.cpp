#include "platform/PlainXml.h"

#include <sys/stat.h>

#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vlm::platform
{
namespace
{
const char* const malformed = "it isn't well-formed XML";

bool isNameByte (unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.' || c >= 0x80;
}

bool isSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/** Reads one document from its UTF-8 bytes into elements, without recursion: open elements
    are kept on a list of their own, so nesting costs heap, not stack, and is bounded by
    maxXmlDepth. Only what the product's files use is read: elements, attributes in either
    quote, text with the five named and the numeric character references, CDATA, comments and
    processing instructions (skipped). Anything else is refused with a reason; nothing is
    guessed or repaired. */
class Reader
{
public:
    explicit Reader (std::string_view bytes) : in (bytes) {}

    std::unique_ptr<juce::XmlElement> read()
    {
        if (! isWellFormedUtf8 (in.data(), in.size()))
            return fail ("it isn't UTF-8 text");
        if (in.substr (0, 3) == "\xef\xbb\xbf")
            at = 3;

        if (! skipMisc())
            return nullptr;
        if (! startsWith ("<") || at + 1 >= in.size() || ! isNameByte ((unsigned char) in[at + 1]))
            return fail (malformed);

        std::unique_ptr<juce::XmlElement> root;
        std::vector<juce::XmlElement*> open;
        for (;;)
        {
            // At the start of a tag ("<name" or "</").
            if (startsWith ("</"))
            {
                if (! closeTag (open))
                    return nullptr;
                if (open.empty())
                    break;
            }
            else
            {
                auto element = openTag();
                if (element == nullptr)
                    return nullptr;
                auto* raw = element.get();
                if (root == nullptr)
                    root = std::move (element);
                else
                    open.back()->addChildElement (element.release());
                if (! selfClosed)
                {
                    if ((int) open.size() >= maxXmlDepth)
                        return fail ("it is nested too deeply");
                    open.push_back (raw);
                }
                if (open.empty())
                    break;
            }
            if (! content (*open.back()))
                return nullptr;
        }

        if (! skipMisc() || at != in.size())
            return fail (malformed);
        return root;
    }

    const char* reason = nullptr;

private:
    std::string_view in;
    size_t at = 0;
    bool selfClosed = false;

    std::nullptr_t fail (const char* why)
    {
        if (reason == nullptr)
            reason = why;
        return nullptr;
    }

    bool startsWith (std::string_view s) const { return in.compare (at, s.size(), s) == 0; }

    /** Moves past `terminator`; false when the text ends first. */
    bool skipPast (std::string_view terminator)
    {
        const auto end = in.find (terminator, at);
        if (end == std::string_view::npos)
            return fail (malformed), false;
        at = end + terminator.size();
        return true;
    }

    void skipSpace()
    {
        while (at < in.size() && isSpace (in[at]))
            ++at;
    }

    /** Moves past a comment or a processing instruction when one starts here. `skipped` tells
        whether one did; false when it is cut off. */
    bool skipNote (bool& skipped)
    {
        skipped = startsWith ("<!--") || startsWith ("<?");
        return ! skipped || skipPast (startsWith ("<?") ? "?>" : "-->");
    }

    /** White space, comments and processing instructions before or after the root element. */
    bool skipMisc()
    {
        for (;;)
        {
            skipSpace();
            bool skipped = false;
            if (! skipNote (skipped))
                return false;
            if (skipped)
                continue;
            if (startsWith ("<!"))
                return fail ("it has a document type declaration"), false;
            else
                return true;
        }
    }

    std::string_view name()
    {
        const auto start = at;
        while (at < in.size() && isNameByte ((unsigned char) in[at]))
            ++at;
        return in.substr (start, at - start);
    }

    static juce::String textOf (std::string_view s) { return juce::String::fromUTF8 (s.data(), (int) s.size()); }

    /** Appends the character reference or named entity at `at` (just past "&"). */
    bool entity (juce::String& out)
    {
        const auto end = in.find (';', at);
        if (end == std::string_view::npos || end - at > 12)
            return fail (malformed), false;
        const auto body = textOf (in.substr (at, end - at));
        at = end + 1;

        static const std::pair<const char*, juce::juce_wchar> named[] = {
            { "amp", '&' }, { "lt", '<' }, { "gt", '>' }, { "quot", '"' }, { "apos", '\'' }
        };
        for (const auto& [entityName, c] : named)
            if (body.equalsIgnoreCase (entityName))
                return out += juce::String::charToString (c), true;

        if (! body.startsWithChar ('#') || body.length() < 2)
            return fail (malformed), false;
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const auto digits = body.substring (hex ? 2 : 1);
        if (digits.isEmpty() || ! digits.containsOnly (hex ? "0123456789abcdefABCDEF" : "0123456789"))
            return fail (malformed), false;
        const auto code = hex ? digits.getHexValue64() : digits.getLargeIntValue();
        if (code < 1 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return fail (malformed), false;
        out += juce::String::charToString ((juce::juce_wchar) code);
        return true;
    }

    /** "<name attributes>" or "<name attributes/>"; sets selfClosed. */
    std::unique_ptr<juce::XmlElement> openTag()
    {
        ++at;
        const auto tag = name();
        if (tag.empty())
            return fail (malformed);
        auto element = std::make_unique<juce::XmlElement> (textOf (tag));

        std::unordered_set<std::string_view> seen;
        int count = 0;
        for (;;)
        {
            const auto before = at;
            skipSpace();
            if (startsWith ("/>"))
            {
                at += 2;
                selfClosed = true;
                return element;
            }
            if (startsWith (">"))
            {
                ++at;
                selfClosed = false;
                return element;
            }
            if (at == before)
                return fail (malformed); // attributes are separated by white space

            const auto attribute = name();
            if (attribute.empty())
                return fail (malformed);
            skipSpace();
            if (! startsWith ("="))
                return fail (malformed);
            ++at;
            skipSpace();
            if (at >= in.size() || (in[at] != '"' && in[at] != '\''))
                return fail (malformed);
            const auto quote = in[at++];

            juce::String value;
            for (;;)
            {
                const auto end = in.find_first_of (quote == '"' ? "\"&" : "'&", at);
                if (end == std::string_view::npos)
                    return fail (malformed);
                value += textOf (in.substr (at, end - at));
                at = end + 1;
                if (in[end] == quote)
                    break;
                if (! entity (value))
                    return nullptr;
            }

            if (overflowsNumberReading (value.toRawUTF8()))
                return fail ("a number in it is out of range");
            if (++count > maxXmlAttributes)
                return fail ("an element has too many attributes");
            if (! seen.insert (attribute).second)
                return fail ("an element repeats an attribute");
            element->setAttribute (textOf (attribute), value);
        }
    }

    /** "</name>" closing the innermost open element. */
    bool closeTag (std::vector<juce::XmlElement*>& open)
    {
        at += 2;
        const auto tag = name();
        skipSpace();
        if (open.empty() || ! startsWith (">") || textOf (tag) != open.back()->getTagName())
            return fail (malformed), false;
        ++at;
        open.pop_back();
        return true;
    }

    /** The content of `parent` up to its next tag: text (kept as a text element unless it is all
        white space), CDATA, comments and processing instructions. */
    bool content (juce::XmlElement& parent)
    {
        juce::String text;
        bool onlySpace = true;
        const auto flush = [&]
        {
            if (! onlySpace)
                parent.addChildElement (juce::XmlElement::createTextElement (text));
            text.clear();
            onlySpace = true;
        };

        for (;;)
        {
            if (at >= in.size())
                return fail (malformed), false;
            bool skipped = false;
            if (! skipNote (skipped))
                return false;
            if (skipped)
                continue;
            if (startsWith ("<![CDATA["))
            {
                flush();
                const auto start = at + 9;
                at = start;
                if (! skipPast ("]]>"))
                    return false;
                parent.addChildElement (juce::XmlElement::createTextElement (textOf (in.substr (start, at - 3 - start))));
            }
            else if (startsWith ("<!"))
                return fail ("it has a document type declaration"), false;
            else if (startsWith ("<"))
            {
                flush();
                return true;
            }
            else if (in[at] == '&')
            {
                ++at;
                const auto before = text.length();
                if (! entity (text))
                    return false;
                onlySpace = onlySpace && ! text.substring (before).containsNonWhitespaceChars();
            }
            else
            {
                const auto end = std::min (in.find_first_of ("<&", at), in.size());
                const auto run = in.substr (at, end - at);
                for (const auto c : run)
                    onlySpace = onlySpace && isSpace (c);
                // Line ends read as in any XML reader: CR LF and a lone CR become LF.
                text += textOf (run).replace ("\r\n", "\n").replaceCharacter ('\r', '\n');
                at = end;
            }
        }
    }
};
} // namespace

bool overflowsNumberReading (std::string_view text) noexcept
{
    size_t i = 0;
    const auto at = [&] (size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (at (i) == ' ' || (at (i) >= '\t' && at (i) <= '\r'))
        ++i;
    if (at (i) == '-' || at (i) == '+')
        ++i;
    bool digits = false, point = false;
    for (;; ++i)
    {
        if (at (i) >= '0' && at (i) <= '9')
            digits = true;
        else if (at (i) == '.' && ! point)
            point = true;
        else
            break;
    }
    if (! digits || (at (i) != 'e' && at (i) != 'E'))
        return false;
    ++i;
    if (at (i) == '-' || at (i) == '+')
        ++i;
    while (at (i) == '0')
        ++i;
    int significant = 0;
    for (; at (i) >= '0' && at (i) <= '9'; ++i)
        ++significant;
    return significant >= 10;
}

bool isWellFormedUtf8 (const char* data, size_t size) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*> (data);
    const auto* end = p + size;
    while (p < end)
    {
        const auto c = *p;
        if (c < 0x80)
        {
            ++p;
            continue;
        }
        int more = 0;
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
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k)
        {
            if ((p[k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[k] & 0x3f);
        }
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        p += more + 1;
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parsePlainXml (const juce::String& text, juce::String* reason)
{
    Reader reader ({ text.toRawUTF8(), text.getNumBytesAsUTF8() });
    auto root = reader.read();
    if (reason != nullptr)
        *reason = root != nullptr ? juce::String() : juce::String (reader.reason != nullptr ? reader.reason : malformed);
    return root;
}

std::optional<juce::String> readRegularFile (const juce::File& file, juce::int64 limit)
{
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return std::nullopt;
    if (info.st_size < 0 || (juce::int64) info.st_size > limit)
        return std::nullopt;

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return std::nullopt;

    // Read at most one byte past the limit: the file may have grown since it was looked at.
    juce::MemoryBlock bytes;
    if (in.readIntoMemoryBlock (bytes, (ssize_t) limit + 1) > (size_t) limit)
        return std::nullopt;

    return textOfBytes (bytes.getData(), bytes.getSize());
}

std::optional<juce::String> textOfBytes (const void* data, size_t size)
{
    // The framework's own conversion walks a cut multi-byte character past the end of the bytes.
    auto* bytes = static_cast<const char*> (data);
    if (size >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
        bytes += 3, size -= 3;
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
    if (! text)
        return refuse ("the file can't be read");
    return parsePlainXml (*text, reason);
}

} // namespace vlm::platform
