/*
 * Converts between a Turtle state document and the plug-in's bytes. Reading is a text search, not
 * a full Turtle parse: it finds the bracketed predicate, undoes the quoting and escapes of the
 * string after it, then decodes the base 64. Writing builds the document around the same
 * predicate, so both directions agree on the key.
 */
#include "Lv2StateText.h"

#include <string>

namespace host::lv2
{
namespace
{
bool isHex (char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/** Appends the code point written as `digits` hex digits at `at`; false when they are not hex or
    name no character. */
bool appendCodePoint (const std::string& text, size_t at, size_t digits, juce::String& out)
{
    if (at + digits > text.size())
        return false;
    juce::juce_wchar c = 0;
    for (size_t i = 0; i < digits; ++i)
    {
        if (! isHex (text[at + i]))
            return false;
        c = c * 16 + (juce::juce_wchar) juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[at + i]);
    }
    if (c == 0 || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return false;
    out += juce::String::charToString (c);
    return true;
}

/** Undoes one escape that starts at the backslash `text[at]`; gives the index after it, or npos. */
size_t unescape (const std::string& text, size_t at, juce::String& out)
{
    if (at + 1 >= text.size())
        return std::string::npos;
    switch (text[at + 1])
    {
    case 't':
        out += "\t";
        return at + 2;
    case 'b':
        out += "\b";
        return at + 2;
    case 'n':
        out += "\n";
        return at + 2;
    case 'r':
        out += "\r";
        return at + 2;
    case 'f':
        out += "\f";
        return at + 2;
    case '"':
        out += "\"";
        return at + 2;
    case '\'':
        out += "'";
        return at + 2;
    case '\\':
        out += "\\";
        return at + 2;
    case 'u':
        // The next index skips the backslash, the letter and the digits: 2 + 4 here, 2 + 8 for the
        // long form.
        return appendCodePoint (text, at + 2, 4, out) ? at + 6 : std::string::npos;
    case 'U':
        return appendCodePoint (text, at + 2, 8, out) ? at + 10 : std::string::npos;
    default:
        return std::string::npos;
    }
}

// Works on UTF-8 bytes and sets `value` only once the closing quote is found, so a failed read
// leaves it untouched.
bool readLiteral (const std::string& text, size_t start, juce::String& value)
{
    if (start >= text.size() || (text[start] != '"' && text[start] != '\''))
        return false;

    const char quote = text[start];
    // An empty literal "" is not taken for a long one, as the third character is no quote; it
    // closes at once and gives an empty value.
    const bool isLong = text.compare (start, 3, std::string (3, quote)) == 0;
    const std::string closing (isLong ? 3 : 1, quote);

    // Runs of plain bytes are added in one piece: the documents hold the state as one long line.
    juce::String out;
    size_t i = start + closing.size();
    size_t run = i;
    const auto flush = [&] (size_t end) { out += juce::String::fromUTF8 (text.data() + run, (int) (end - run)); };

    while (i < text.size())
    {
        const char c = text[i];
        if (c == '\\')
        {
            // Bytes before the backslash go out first to keep the order. Handling escapes before
            // the closing test keeps an escaped quote from ending the literal. Runs break only at
            // ASCII characters, so no multi-byte character is split.
            flush (i);
            i = unescape (text, i, out);
            if (i == std::string::npos)
                return false;
            run = i;
        }
        else if (text.compare (i, closing.size(), closing) == 0)
        {
            flush (i);
            value = out;
            return true;
        }
        else if (! isLong && (c == '\n' || c == '\r'))
            return false;
        else
            ++i;
    }
    return false;
}
} // namespace

juce::String statePredicate (const juce::String& pluginUri)
{
    return pluginUri + ":StateString";
}

bool readStringLiteral (const juce::String& text, int start, juce::String& value)
{
    const auto utf8 = text.toStdString();
    // `start` counts characters but the reader wants bytes: in aé"x" the quote is character 2 and
    // byte 3. A negative start becomes the end of the text, where the read fails.
    const auto byteStart = start < 0 ? utf8.size() : (size_t) text.substring (0, start).getNumBytesAsUTF8();
    return readLiteral (utf8, byteStart, value);
}

bool pluginBytesOf (const juce::String& document, const juce::String& pluginUri, juce::MemoryBlock& bytes)
{
    bytes.reset();
    const auto text = document.toStdString();
    const auto key = ("<" + statePredicate (pluginUri) + ">").toStdString();

    // Only the full URI in angle brackets matches, not a prefixed name, and only its first
    // occurrence is tried.
    const auto at = text.find (key);
    if (at == std::string::npos)
        return false;

    const auto literal = text.find_first_not_of (" \t\r\n", at + key.size());
    juce::String encoded;
    if (literal == std::string::npos || ! readLiteral (text, literal, encoded))
        return false;

    if (! bytes.fromBase64Encoding (encoded))
    {
        // A failed decode can leave the block resized or partly filled.
        bytes.reset();
        return false;
    }
    return true;
}

// The base 64 text needs no escaping, since JUCE's alphabet for it has no quote, backslash or line
// break.
juce::String documentWith (const juce::String& pluginUri, const juce::MemoryBlock& bytes)
{
    // The same shape lilv writes for a saved state, so lilv's own reader takes it.
    return "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
           "\n"
           "<" +
           pluginUri + "/savedState>\n" + "\ta pset:Preset ;\n" + "\tlv2:appliesTo <" + pluginUri + "> ;\n" +
           "\tstate:state [\n" + "\t\t<" + statePredicate (pluginUri) + "> \"" + bytes.toBase64Encoding() + "\"\n" +
           "\t] .\n";
}

} // namespace host::lv2
