#include "updates/JsonText.h"

namespace fwk::updates::detail
{
namespace
{
bool isDigit (char c)
{
    return c >= '0' && c <= '9';
}

bool isNumberChar (char c)
{
    return isDigit (c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}
bool isSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/** One pass over the UTF-8 text: copies it with every number replaced by 0, notes the numbers
    that are values of the top-level object, and refuses deep nesting, malformed numbers,
    unterminated strings and single-quoted strings (which the framework would accept). */
struct Scan
{
    std::string_view in;
    std::string out;
    std::map<juce::String, std::string> numbers;

    bool run()
    {
        out.reserve (in.size());
        size_t i = 0;
        while (i < in.size() && isSpace (in[i]))
            ++i;
        if (i >= in.size() || in[i] != '{')
            return false;

        int depth = 0;
        bool expectKey = false;   // in the top-level object, the next string is a key
        bool expectValue = false; // in the top-level object, a value follows the ':'
        juce::String key;

        while (i < in.size())
        {
            const auto c = in[i];
            if (c == '"')
            {
                const auto end = endOfString (i);
                if (end == std::string_view::npos)
                    return false;
                const auto literal = in.substr (i, end - i);
                if (depth == 1 && expectKey)
                {
                    key = juce::JSON::fromString (juce::String::fromUTF8 (literal.data(), (int) literal.size()))
                              .toString();
                    expectKey = false;
                }
                else if (depth == 1 && expectValue)
                {
                    numbers.erase (key);
                    expectValue = false;
                }
                out.append (literal);
                i = end;
                continue;
            }
            if (c == '-' || isDigit (c))
            {
                auto end = i;
                while (end < in.size() && isNumberChar (in[end]))
                    ++end;
                const auto token = in.substr (i, end - i);
                if (! vlm::platform::isJsonNumber (token, token.size(), token.size()))
                    return false;
                if (depth == 1 && expectValue)
                {
                    numbers[key] = std::string (token);
                    expectValue = false;
                }
                out.push_back ('0');
                i = end;
                continue;
            }
            if (c == '\'')
                return false;

            if (c == '{' || c == '[')
            {
                if (depth == 1 && expectValue)
                {
                    numbers.erase (key);
                    expectValue = false;
                }
                if (++depth > maxJsonDepth)
                    return false;
                expectKey = depth == 1;
            }
            else if (c == '}' || c == ']')
            {
                if (--depth == 0)
                {
                    // Only white space may follow the top-level object.
                    for (auto rest = i + 1; rest < in.size(); ++rest)
                        if (! isSpace (in[rest]))
                            return false;
                }
            }
            else if (depth == 1 && c == ',')
                expectKey = true;
            else if (depth == 1 && c == ':')
                expectValue = true;
            else if (depth == 1 && expectValue && ! isSpace (c))
            {
                numbers.erase (key); // true, false, null or something the parser refuses
                expectValue = false;
            }
            out.push_back (c);
            ++i;
        }
        return true;
    }

    /** The index just past the closing quote of the string starting at `start`, or npos. */
    size_t endOfString (size_t start) const
    {
        for (auto i = start + 1; i < in.size(); ++i)
        {
            if (in[i] == '\\')
                ++i;
            else if (in[i] == '"')
                return i + 1;
        }
        return std::string_view::npos;
    }
};
} // namespace

std::optional<JsonObject> readJsonObject (const juce::String& text)
{
    const std::string utf8 = text.toStdString();
    // The framework's parser decodes UTF-8 loosely (an overlong C1 9B is "[" to it, a stray B3 a
    // digit); well-formed text is read alike by the scan below and by the parser.
    if (! vlm::platform::isPlainJson (utf8, false))
        return std::nullopt;
    Scan scan { utf8, {}, {} };
    if (! scan.run())
        return std::nullopt;

    juce::var parsed;
    if (juce::JSON::parse (juce::String::fromUTF8 (scan.out.data(), (int) scan.out.size()), parsed).failed() ||
        ! parsed.isObject() || parsed.getDynamicObject() == nullptr)
        return std::nullopt;

    return JsonObject { std::move (parsed), std::move (scan.numbers) };
}

std::optional<int64_t> wholeNumberIn (const std::string& text, int64_t low, int64_t high)
{
    std::string_view digits = text;
    const bool negative = ! digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix (1);
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
        return std::nullopt;
    for (const auto c : digits)
        if (! isDigit (c))
            return std::nullopt;

    // Eighteen digits always fit; anything longer is beyond every range asked for here.
    if (digits.size() > 18)
        return std::nullopt;
    int64_t value = 0;
    for (const auto c : digits)
        value = value * 10 + (c - '0');
    if (negative)
        value = -value;

    if (value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace fwk::updates::detail
