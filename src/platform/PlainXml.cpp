#include "platform/PlainXml.h"

#include <sys/stat.h>

namespace vlm::platform
{
namespace
{
std::unique_ptr<juce::XmlElement> refuse (juce::String* reason, const char* why)
{
    if (reason != nullptr)
        *reason = why;
    return nullptr;
}

/** Skips from `p` (just past "<") to the end of a construct that ends with `terminator`;
    returns false when the text ends first. */
bool skipPast (juce::String::CharPointerType& p, const char* terminator)
{
    const auto length = (int) std::strlen (terminator);
    for (; ! p.isEmpty(); ++p)
        if (p.compareUpTo (juce::CharPointer_ASCII (terminator), length) == 0)
        {
            p += length;
            return true;
        }
    return false;
}

/** One bounded pass: refuses a document type declaration anywhere outside comments, CDATA and
    processing instructions, and counts element depth. Malformed markup is left for the parser. */
const char* const malformed = "it isn't well-formed XML";

const char* screen (const juce::String& text)
{
    int depth = 0;
    auto p = text.getCharPointer();
    while (! p.isEmpty())
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }
        ++p;
        if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
        {
            if (! skipPast (p, "-->"))
                return nullptr;
        }
        else if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
        {
            if (! skipPast (p, "]]>"))
                return nullptr;
        }
        else if (*p == '?')
        {
            if (! skipPast (p, "?>"))
                return nullptr;
        }
        else if (*p == '!')
        {
            return "it has a document type declaration";
        }
        else if (*p == '/')
        {
            --depth;
        }
        else
        {
            // An element opens; it closes at once when its tag ends with "/>". Quoted attribute
            // values may hold ">".
            juce::juce_wchar quote = 0, previous = 0;
            for (; ! p.isEmpty(); ++p)
            {
                const auto c = *p;
                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
                previous = c;
            }
            if (p.isEmpty())
                return malformed;
            if (previous != '/' && ++depth > maxXmlDepth)
                return "it is nested too deeply";
        }
    }
    // The framework's parser accepts a document cut off inside a tag or before its end tags;
    // a file cut short is not one to read values from.
    return depth > 0 ? malformed : nullptr;
}
} // namespace

std::unique_ptr<juce::XmlElement> parsePlainXml (const juce::String& text, juce::String* reason)
{
    if (const auto* why = screen (text))
        return refuse (reason, why);

    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();
    if (root == nullptr)
        return refuse (reason, malformed);
    if (reason != nullptr)
        reason->clear();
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

    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}

std::unique_ptr<juce::XmlElement> parsePlainXmlFile (const juce::File& file, juce::String* reason)
{
    if (! file.existsAsFile())
        return refuse (reason, "the file doesn't exist");

    const auto text = readRegularFile (file);
    if (! text)
        return refuse (reason, "the file can't be read");
    return parsePlainXml (*text, reason);
}

} // namespace vlm::platform
