#include "state/TreeReader.h"

#include "state/BlobCheck.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace fwk::params
{
namespace
{
// The framework's markers of a property's kind in its binary form.
constexpr unsigned char kIntMarker = 1;
constexpr unsigned char kTrueMarker = 2;
constexpr unsigned char kFalseMarker = 3;
constexpr unsigned char kDoubleMarker = 4;
constexpr unsigned char kStringMarker = 5;

/** Reads the common form; gives up (an invalid tree) at the first byte it does not take, and
    the framework's reader then reads the whole input again. */
class Reader
{
public:
    Reader (const void* data, size_t size) noexcept
        : at (static_cast<const char*> (data))
        , end (static_cast<const char*> (data) + size)
    {
    }

    juce::ValueTree tree (int depth)
    {
        if (depth > kMaxStateDepth)
            return {};

        juce::Identifier type;
        if (! name (type))
            return {};

        juce::ValueTree node (type);
        int numProperties = 0;
        if (! count (numProperties))
            return {};

        for (int i = 0; i < numProperties; ++i)
        {
            juce::Identifier key;
            juce::var value;
            // A name read twice would be set twice by the framework; that form is left to it.
            if (! name (key) || ! property (value) || node.hasProperty (key))
                return {};
            node.setProperty (key, std::move (value), nullptr);
        }

        int numChildren = 0;
        if (! count (numChildren))
            return {};

        for (int i = 0; i < numChildren; ++i)
        {
            auto child = tree (depth + 1);
            if (! child.isValid())
                return {};
            node.appendChild (child, nullptr);
        }
        return node;
    }

private:
    const char* at;
    const char* const end;

    /** Names met so far: a state has a few dozen distinct ones, used tens of thousands of times. */
    std::vector<std::pair<std::string_view, juce::Identifier>> names;

    /** A terminated text's bytes, the terminator included. */
    bool text (std::string_view& bytes) noexcept
    {
        const auto* zero = static_cast<const char*> (std::memchr (at, 0, (size_t) (end - at)));
        if (zero == nullptr)
            return false;
        bytes = { at, (size_t) (zero + 1 - at) };
        at = zero + 1;
        return true;
    }

    bool name (juce::Identifier& id)
    {
        std::string_view bytes;
        if (! text (bytes) || bytes.size() < 2)
            return false;

        for (const auto& known : names)
        {
            if (known.first == bytes)
            {
                id = known.second;
                return true;
            }
        }
        id = juce::Identifier (asText (bytes));
        names.emplace_back (bytes, id);
        return true;
    }

    /** The framework's text of terminated bytes, made as its reader makes it. */
    static juce::String asText (std::string_view bytes)
    {
        return juce::String (juce::CharPointer_UTF8 (bytes.data()),
                             juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
    }

    /** A count in the framework's compressed form, written as its writer writes it: the fewest
        bytes, no sign for 0 or a positive count. */
    bool count (int& n) noexcept
    {
        if (at >= end)
            return false;
        const auto sizeByte = (unsigned char) *at++;
        if (sizeByte == 0)
        {
            n = 0;
            return true;
        }
        if (sizeByte > 4 || end - at < sizeByte)
            return false;

        uint32_t value = 0;
        for (int i = 0; i < sizeByte; ++i)
            value |= (uint32_t) (unsigned char) at[i] << (8 * i);
        at += sizeByte;

        // The writer uses the fewest bytes for the value; the sign bit is never set.
        const int needed = value > 0xffffff ? 4 : value > 0xffff ? 3 : value > 0xff ? 2 : 1;
        if (sizeByte != needed || value > 0x7fffffff)
            return false;
        n = (int) value;
        return true;
    }

    bool property (juce::var& value)
    {
        int numBytes = 0;
        if (! count (numBytes) || numBytes < 1 || end - at < numBytes)
            return false;

        const auto marker = (unsigned char) at[0];
        const auto* body = at + 1;
        const auto bodySize = (size_t) numBytes - 1;

        switch (marker)
        {
        case kIntMarker:
        {
            if (bodySize != 4)
                return false;
            int32_t n;
            std::memcpy (&n, body, 4);
            value = juce::ByteOrder::swapIfBigEndian (n);
            break;
        }
        case kDoubleMarker:
        {
            if (bodySize != 8)
                return false;
            int64_t bits;
            std::memcpy (&bits, body, 8);
            bits = juce::ByteOrder::swapIfBigEndian (bits);
            double d;
            std::memcpy (&d, &bits, 8);
            value = d;
            break;
        }
        case kTrueMarker:
        case kFalseMarker:
            if (bodySize != 0)
                return false;
            value = marker == kTrueMarker;
            break;
        case kStringMarker:
        {
            // The writer ends a text with its terminator and writes no other zero byte.
            if (bodySize < 1 || body[bodySize - 1] != 0 || std::memchr (body, 0, bodySize - 1) != nullptr)
                return false;
            value = asText ({ body, bodySize });
            break;
        }
        default:
            return false;
        }
        at += numBytes;
        return true;
    }
};
} // namespace

juce::ValueTree readTree (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return juce::ValueTree::readFromData (data, size);

    Reader reader (data, size);
    auto tree = reader.tree (0);
    return tree.isValid() ? tree : juce::ValueTree::readFromData (data, size);
}

} // namespace fwk::params
