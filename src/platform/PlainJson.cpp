/*
 * Screens JSON text before the framework's parser sees it. parsePlainJson() passes the bytes to
 * isPlainJson(), which checks the encoding, then walks the text once, tracking depth and handing
 * each number to isJsonNumber(); only text that passes is parsed. The screen is not a full grammar
 * check, so misspelt literals or misplaced commas are left to the parser.
 */
#include "platform/PlainJson.h"

#include "platform/PlainXml.h"

namespace vlm::platform
{
namespace
{
bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNumberChar (char c)
{
    return isDigit (c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}
} // namespace

bool isJsonNumber (std::string_view token, size_t maxIntegerDigits, size_t maxExponentDigits) noexcept
{
    size_t i = 0;
    // Advances the shared index i past a run of digits and returns its length, so zero means a
    // required digit is absent.
    const auto digitsFrom = [&]
    {
        const auto start = i;
        while (i < token.size() && isDigit (token[i]))
            ++i;
        return i - start;
    };

    if (i < token.size() && token[i] == '-')
        ++i;
    const auto intStart = i;
    const auto intDigits = digitsFrom();
    // A lone 0 is fine but a leading zero is not: "-012" gives intStart 1 and three digits, and is
    // refused.
    if (intDigits == 0 || (intDigits > 1 && token[intStart] == '0') || intDigits > maxIntegerDigits)
        return false;
    if (i < token.size() && token[i] == '.')
    {
        ++i;
        if (digitsFrom() == 0)
            return false;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E'))
    {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        const auto exponentDigits = digitsFrom();
        if (exponentDigits == 0 || exponentDigits > maxExponentDigits)
            return false;
    }
    // Anything left over fails the token: "1-2" stops at index 1 of 3.
    return i == token.size();
}

bool isPlainJson (std::string_view in, bool numbersReachTheParser) noexcept
{
    // No number can have more digits than the text has bytes, so in.size() amounts to no limit.
    // The 18 digits allowed otherwise always fit a signed 64-bit integer.
    const auto maxIntegerDigits = numbersReachTheParser ? (size_t) maxJsonIntegerDigits : in.size();
    const auto maxExponentDigits = numbersReachTheParser ? (size_t) maxJsonExponentDigits : in.size();
    if (! isWellFormedUtf8 (in.data(), in.size()))
        return false;

    int depth = 0;
    bool ended = false; // the top-level value is complete
    size_t i = 0;
    while (i < in.size())
    {
        const auto c = in[i];
        if (isSpace (c))
        {
            ++i;
            continue;
        }
        if (ended)
            return false;

        if (c == '"')
        {
            for (++i; i < in.size() && in[i] != '"'; ++i)
                if (in[i] == '\\')
                    ++i;
            if (i >= in.size())
                return false;
            ++i;
        }
        else if (c == '-' || isDigit (c))
        {
            auto end = i;
            while (end < in.size() && isNumberChar (in[end]))
                ++end;
            if (! isJsonNumber (in.substr (i, end - i), maxIntegerDigits, maxExponentDigits))
                return false;
            i = end;
        }
        else if (c == '{' || c == '[')
        {
            if (++depth > maxJsonDepth)
                return false;
            ++i;
        }
        else if (c == '}' || c == ']')
        {
            // Brackets are counted but not matched by kind, so "[}" gets through to the parser.
            if (--depth < 0)
                return false;
            ++i;
        }
        else if (c == '\'')
            return false;
        else
            ++i;
        // c is still the first character of the token just consumed, so a whole string or number
        // at depth 0 counts as complete, as does the bracket that brings depth back to 0.
        ended = depth == 0 && (c == '}' || c == ']' || c == '"' || c == '-' || isDigit (c));
    }
    return depth == 0;
}

std::optional<juce::var> parsePlainJson (const juce::String& text)
{
    if (! isPlainJson ({ text.toRawUTF8(), text.getNumBytesAsUTF8() }))
        return std::nullopt;
    juce::var parsed;
    if (juce::JSON::parse (text, parsed).failed())
        return std::nullopt;
    return parsed;
}

} // namespace vlm::platform
