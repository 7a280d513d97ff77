#include "platform/PlainXmlReader.h"

#include "platform/PlainXml.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace vlm::platform
{
namespace
{
const char* const malformed = "it isn't well-formed XML";
const char* const binaryOutOfRange = "a binary value in it is out of range";

constexpr bool isNameByteSlow (unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.' || c >= 0x80;
}

/** What a byte inside an attribute value is to the reader: plain, the end of the plain run
    (its closing quote, a reference or the text's terminator), or an exponent mark. */
constexpr std::uint8_t valueEnds = 1, exponentMark = 2;

constexpr std::array<std::uint8_t, 256> valueBytes (char quote)
{
    std::array<std::uint8_t, 256> table {};
    table[(size_t) 'e'] = table[(size_t) 'E'] = exponentMark;
    table[(size_t) quote] = table[(size_t) '&'] = table[0] = valueEnds;
    return table;
}

constexpr auto doubleQuotedBytes = valueBytes ('"');
constexpr auto singleQuotedBytes = valueBytes ('\'');

/** isNameByteSlow of every byte, looked up: names are most of what a document holds. */
constexpr auto nameBytes = []
{
    std::array<bool, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[(size_t) c] = isNameByteSlow ((unsigned char) c);
    return table;
}();

bool isNameByte (unsigned char c)
{
    return nameBytes[c];
}

constexpr std::array<bool, 256> spaceBytes = []
{
    std::array<bool, 256> table {};
    for (const auto c : { ' ', '\t', '\n', '\r' })
        table[(size_t) c] = true;
    return table;
}();

bool isSpace (char c)
{
    return spaceBytes[(unsigned char) c];
}

/** The bytes that end a run of text between tags: a tag, a reference, or the terminator. */
constexpr std::array<bool, 256> textEnds = []
{
    std::array<bool, 256> table {};
    table[(size_t) '<'] = table[(size_t) '&'] = table[0] = true;
    return table;
}();

/** Reads one document from its UTF-8 bytes into elements, without recursion: open elements
    are kept on a list of their own, so nesting costs heap, not stack, and is bounded by
    maxXmlDepth. Only what the product's files use is read: elements, attributes in either
    quote, text with the five named and the numeric character references, CDATA, comments and
    processing instructions (skipped). Anything else is refused with a reason; nothing is
    guessed or repaired. An element that is not built is checked by the same rules, in the same
    order, so that a reading of the head refuses exactly the texts the whole reading refuses.

    The text ends at its terminator and holds no other zero byte, and no run the reader steps
    over (a name, white space, an attribute value, text between tags) takes the zero byte in:
    so every run stops at the terminator by itself, and the loops over bytes need no bound. */
class Reader
{
public:
    Reader (const char* text, XmlBuild what)
        : in (text, std::strlen (text))
        , bytes (reinterpret_cast<const unsigned char*> (text))
        , build (what)
    {
    }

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
        std::vector<Open> open;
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
                std::unique_ptr<juce::XmlElement> element;
                std::string_view tag;
                if (! openTag (root == nullptr || buildsChildOf (open), tag, element))
                    return nullptr;
                auto* raw = element.get();
                if (root == nullptr)
                    root = std::move (element);
                else if (raw != nullptr)
                {
                    open.back().children.push_back (std::move (element));
                    firstChildBuilt = true;
                }
                if (! selfClosed)
                {
                    if ((int) open.size() >= maxXmlDepth)
                        return fail ("it is nested too deeply");
                    open.push_back ({ tag, raw, {} });
                }
                if (open.empty())
                    break;
            }
            if (! content (open.back()))
                return nullptr;
        }

        if (! skipMisc() || at != in.size())
            return fail (malformed);
        return root;
    }

    const char* reason = nullptr;

private:
    /** An element that is open: its name, the element built for it (nullptr when it is only
        checked) and the children built so far. The children join the element when it closes,
        each put in front of the next: the framework appends a child by walking the list of its
        siblings, which made an element of thousands of children cost their square. */
    struct Open
    {
        std::string_view name;
        juce::XmlElement* element = nullptr;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    /** Attributes of one element up to which a repeat is looked for by comparing each with the
        others; a longer list goes into a hash set, so that a hostile element stays linear. */
    static constexpr size_t fewAttributes = 16;

    std::string_view in;
    const unsigned char* const bytes; // in's bytes, followed by the terminator
    size_t at = 0;
    bool selfClosed = false;
    const XmlBuild build;
    bool firstChildBuilt = false;
    // The attributes the current element has named so far, as places in the text.
    std::array<size_t, fewAttributes> seenStart {}, seenLength {};
    size_t seenCount = 0;
    std::unordered_set<std::string_view> seenMany;

    bool buildsChildOf (const std::vector<Open>& open) const
    {
        if (build == XmlBuild::whole)
            return true;
        return open.size() == 1 && ! firstChildBuilt;
    }

    std::nullptr_t fail (const char* why)
    {
        if (reason == nullptr)
            reason = why;
        return nullptr;
    }

    /** Whether the text at `at` starts with `s`; the first byte alone decides most calls. A
        byte of `s` is never zero, so the comparison stops at the terminator at the latest. */
    bool startsWith (std::string_view s) const
    {
        for (size_t k = 0; k < s.size(); ++k)
            if (bytes[at + k] != (unsigned char) s[k])
                return false;
        return true;
    }

    /** Moves past `terminator`; false when the text ends first. */
    bool skipPast (std::string_view terminator)
    {
        const auto end = in.find (terminator, at);
        if (end == std::string_view::npos)
            return fail (malformed), false;
        at = end + terminator.size();
        return true;
    }

    // The loops over bytes step a local index: the bytes are read as unsigned char, which may
    // alias any member, so a member index would be stored and loaded again at every byte.
    void skipSpace()
    {
        auto i = at;
        while (spaceBytes[bytes[i]])
            ++i;
        at = i;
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

    /** The bytes from `start` up to `end`, both within the text. */
    std::string_view run (size_t start, size_t end) const { return { in.data() + start, end - start }; }

    std::string_view name()
    {
        const auto start = at;
        auto i = at;
        while (isNameByte (bytes[i]))
            ++i;
        at = i;
        return run (start, i);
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

    /** Whether an element has already named this attribute; remembers it otherwise. */
    bool repeats (std::string_view attribute)
    {
        if (seenCount < fewAttributes)
        {
            for (size_t i = 0; i < seenCount; ++i)
                if (seenLength[i] == attribute.size() &&
                    std::memcmp (in.data() + seenStart[i], attribute.data(), attribute.size()) == 0)
                    return true;
            seenStart[seenCount] = (size_t) (attribute.data() - in.data());
            seenLength[seenCount] = attribute.size();
            if (++seenCount == fewAttributes)
                for (size_t i = 0; i < seenCount; ++i)
                    seenMany.insert (in.substr (seenStart[i], seenLength[i]));
            return false;
        }
        return ! seenMany.insert (attribute).second;
    }

    /** Whether the framework's tree reading takes this attribute for binary; checked here first,
        since hardly any attribute is. */
    static bool namesBinary (std::string_view attribute)
    {
        return attribute.size() >= 7 && attribute[0] == 'b' && attribute.substr (0, 7) == "base64:";
    }

    /** The value of an attribute from just past its opening quote, moving past the closing one.
        `kept` is filled when given; the checks run either way. */
    bool attributeValue (std::string_view attribute, char quote, juce::String* kept)
    {
        // One look at each byte for the closing quote or a reference, noting any exponent mark
        // on the way: only a value with one can hold a number the framework overflows on.
        const auto* kinds = quote == '"' ? doubleQuotedBytes.data() : singleQuotedBytes.data();
        const auto* text = bytes;
        auto close = at;
        std::uint8_t marks = 0;
        for (std::uint8_t kind; (kind = kinds[text[close]]) != valueEnds; ++close)
            marks |= kind;
        if (close == in.size())
            return fail (malformed), false;

        if (in[close] == quote)
        {
            const auto raw = run (at, close);
            at = close + 1;
            if (marks == exponentMark && overflowsNumberReading (raw))
                return fail ("a number in it is out of range"), false;
            if (namesBinary (attribute) && overstatesBinarySize (attribute, raw))
                return fail (binaryOutOfRange), false;
            if (kept != nullptr)
                *kept = textOf (raw);
            return true;
        }

        // References are rare: the value is spelt out, whether it is kept or not.
        juce::String value;
        for (;;)
        {
            const auto end = in.find_first_of (quote == '"' ? "\"&" : "'&", at);
            if (end == std::string_view::npos)
                return fail (malformed), false;
            value += textOf (in.substr (at, end - at));
            at = end + 1;
            if (in[end] == quote)
                break;
            if (! entity (value))
                return false;
        }
        if (overflowsNumberReading (value.toRawUTF8()))
            return fail ("a number in it is out of range"), false;
        if (namesBinary (attribute) && overstatesBinarySize (attribute, value.toRawUTF8()))
            return fail (binaryOutOfRange), false;
        if (kept != nullptr)
            *kept = value;
        return true;
    }

    /** "<name attributes>" or "<name attributes/>"; sets selfClosed, and `element` when `keep`
        is set. */
    bool openTag (bool keep, std::string_view& tag, std::unique_ptr<juce::XmlElement>& element)
    {
        ++at;
        tag = name();
        if (tag.empty())
            return fail (malformed), false;
        if (keep)
            element = std::make_unique<juce::XmlElement> (textOf (tag));

        seenCount = 0;
        if (! seenMany.empty())
            seenMany.clear();
        int count = 0;
        juce::String value;
        for (;;)
        {
            const auto before = at;
            skipSpace();
            if (bytes[at] == '/' && bytes[at + 1] == '>')
            {
                at += 2;
                selfClosed = true;
                return true;
            }
            if (bytes[at] == '>')
            {
                ++at;
                selfClosed = false;
                return true;
            }
            if (at == before)
                return fail (malformed), false; // attributes are separated by white space

            const auto attribute = name();
            if (attribute.empty())
                return fail (malformed), false;
            skipSpace();
            if (bytes[at] != '=')
                return fail (malformed), false;
            ++at;
            skipSpace();
            if (bytes[at] != '"' && bytes[at] != '\'')
                return fail (malformed), false;
            const auto quote = in[at++];

            if (! attributeValue (attribute, quote, keep ? &value : nullptr))
                return false;
            if (++count > maxXmlAttributes)
                return fail ("an element has too many attributes"), false;
            if (repeats (attribute))
                return fail ("an element repeats an attribute"), false;
            if (keep)
                element->setAttribute (textOf (attribute), value);
        }
    }

    /** "</name>" closing the innermost open element. */
    bool closeTag (std::vector<Open>& open)
    {
        at += 2;
        const auto tag = name();
        skipSpace();
        if (open.empty() || ! startsWith (">") || tag != open.back().name)
            return fail (malformed), false;
        ++at;
        auto& closing = open.back();
        for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
            closing.element->prependChildElement (child->release());
        open.pop_back();
        return true;
    }

    /** The content of `parent` up to its next tag: text (kept as a text element unless it is all
        white space, and only in a whole reading), CDATA, comments and processing instructions. */
    bool content (Open& parent)
    {
        if (build != XmlBuild::whole || parent.element == nullptr)
            return skipContent();

        const auto add = [&] (juce::XmlElement* text) { parent.children.emplace_back (text); };
        juce::String text;
        bool onlySpace = true;
        const auto flush = [&]
        {
            if (! onlySpace)
                add (juce::XmlElement::createTextElement (text));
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
                add (juce::XmlElement::createTextElement (textOf (in.substr (start, at - 3 - start))));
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
                auto end = at;
                while (! textEnds[bytes[end]])
                    ++end;
                const auto run = in.substr (at, end - at);
                for (const auto c : run)
                    onlySpace = onlySpace && isSpace (c);
                // Line ends read as in any XML reader: CR LF and a lone CR become LF.
                text += textOf (run).replace ("\r\n", "\n").replaceCharacter ('\r', '\n');
                at = end;
            }
        }
    }

    /** What content does for an element that is not built, by the same rules and with the same
        reasons, keeping nothing: text runs are stepped over whole, references and the rest of
        the markup are checked as they come. */
    bool skipContent()
    {
        for (;;)
        {
            auto i = at;
            while (! textEnds[bytes[i]])
                ++i;
            at = i;
            if (at >= in.size())
                return fail (malformed), false;
            if (in[at] == '&')
            {
                ++at;
                juce::String unused;
                if (! entity (unused))
                    return false;
                continue;
            }
            // A tag: nothing that starts with "<!" or "<?" needs a closer look.
            if (bytes[at + 1] != 0 && bytes[at + 1] != '!' && bytes[at + 1] != '?')
                return true;
            bool skipped = false;
            if (! skipNote (skipped))
                return false;
            if (skipped)
                continue;
            if (startsWith ("<![CDATA["))
            {
                at += 9;
                if (! skipPast ("]]>"))
                    return false;
            }
            else if (startsWith ("<!"))
                return fail ("it has a document type declaration"), false;
            else
                return true;
        }
    }
};
} // namespace

std::unique_ptr<juce::XmlElement> readPlainXml (const char* text, XmlBuild build, const char*& reason)
{
    Reader reader (text, build);
    auto root = reader.read();
    reason = root != nullptr ? nullptr : reader.reason != nullptr ? reader.reason : malformed;
    return root;
}

} // namespace vlm::platform
