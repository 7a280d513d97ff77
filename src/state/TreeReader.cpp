#include "state/TreeReader.h"
#include "state/TreeFormat.h"

#include "platform/PlainXml.h"
#include "state/BlobCheck.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

namespace fwk::params
{
namespace
{
/** True when the bytes are UTF-8 in its one well-formed spelling (shortest forms, no surrogates,
    nothing above U+10FFFF): the framework's text made of them then writes back exactly these
    bytes. Other bytes are read as the framework reads them, but may be spelt differently when
    written again. */
bool writesBackAsRead (std::string_view text) noexcept
{
    const auto ascii = asciiPrefix (text.data(), text.size());
    return vlm::platform::isWellFormedUtf8 (text.data() + ascii, text.size() - ascii);
}

/** The names met in one read: a state has a few dozen distinct ones, used tens of thousands of
    times, so each is made into an identifier (the framework's pooled name) once. Open addressing
    over the name's bytes; the table grows, so a blob of many distinct names stays linear. */
class NameTable
{
public:
    struct Name
    {
        std::string_view bytes; // terminator included; points into the blob being read
        size_t hash = 0;
        juce::Identifier id;
        bool writesBack = false; // the name's own bytes come back when it is written
        /** The name that came after this one the last time: names come in the same order node
            after node, so this is nearly always the next one. */
        Name* next = nullptr;
    };

    NameTable() { slots.resize (64); }

    Name& operator[] (std::string_view bytes)
    {
        const auto hash = hashOf (bytes);
        for (auto i = hash & mask();; i = (i + 1) & mask())
        {
            auto* name = slots[i];
            if (name == nullptr)
            {
                if (2 * (names.size() + 1) > slots.size())
                {
                    grow();
                    return (*this)[bytes];
                }
                juce::Identifier id (asText (bytes));
                // The framework pools names, and its pool takes some differently spelt names
                // for equal: the name may come back spelt as another blob had it.
                const bool writesBack = writesBackAsRead (bytes.substr (0, bytes.size() - 1)) &&
                                        std::strcmp (id.getCharPointer().getAddress(), bytes.data()) == 0;
                names.push_back ({ bytes, hash, std::move (id), writesBack, nullptr });
                slots[i] = &names.back();
                return names.back();
            }
            if (name->hash == hash && name->bytes == bytes)
                return *name;
        }
    }

    /** The framework's text of terminated bytes, made as its reader makes it. */
    static juce::String asText (std::string_view bytes)
    {
        return juce::String (juce::CharPointer_UTF8 (bytes.data()),
                             juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
    }

private:
    std::deque<Name> names; // stay where they are as the table grows
    std::vector<Name*> slots;

    size_t mask() const noexcept { return slots.size() - 1; }

    static size_t hashOf (std::string_view bytes) noexcept
    {
        uint32_t h = 2166136261u;
        for (const auto c : bytes)
            h = (h ^ (uint8_t) c) * 16777619u;
        return h;
    }

    void grow()
    {
        std::vector<Name*> old (slots.size() * 2, nullptr);
        old.swap (slots);
        for (auto* name : old)
        {
            if (name == nullptr)
                continue;
            auto i = name->hash & mask();
            while (slots[i] != nullptr)
                i = (i + 1) & mask();
            slots[i] = name;
        }
    }
};

/** A node's properties as read, before the node is made. */
struct Property
{
    const juce::Identifier* key = nullptr;
    juce::var value;
};

// Nodes with this many properties or fewer (every parameter, slot and point of a state) are
// made with all their properties at once, instead of one notifying set per property.
constexpr int kPropertiesAtOnce = 8;

template <size_t... I>
juce::ValueTree madeWith (const juce::Identifier& type, const Property* p, std::index_sequence<I...>)
{
    return juce::ValueTree (type, { juce::NamedValueSet::NamedValue (*p[I].key, p[I].value)... });
}

using Maker = juce::ValueTree (*) (const juce::Identifier&, const Property*);

template <size_t N> juce::ValueTree madeWithN (const juce::Identifier& type, const Property* p)
{
    return madeWith (type, p, std::make_index_sequence<N>());
}

template <size_t... N> constexpr std::array<Maker, sizeof...(N)> makersFor (std::index_sequence<N...>)
{
    return { &madeWithN<N>... };
}

constexpr auto kMakers = makersFor (std::make_index_sequence<kPropertiesAtOnce + 1>());

/** Reads the common form; gives up (an invalid tree) at the first byte it does not take, and
    the framework's reader then reads the whole input again. */
class Reader
{
public:
    Reader (const void* data, size_t size) noexcept
        : begin (static_cast<const char*> (data))
        , at (begin)
        , end (begin + size)
    {
    }

    /** After a tree was read: the bytes it took, when the framework's writer is known to write
        that tree as exactly those bytes; otherwise 0. Every form this reader takes is the one the
        writer writes (fewest-byte counts, the writer's sizes, one value per name), so only the
        texts and NaNs (whose bits need not survive) are left to prove. */
    size_t exactLength() const noexcept { return exact ? (size_t) (at - begin) : 0; }

    juce::ValueTree root()
    {
        juce::ValueTree none;
        return node (none, 0);
    }

private:
    const char* const begin;
    const char* at;
    const char* const end;
    bool exact = true;
    NameTable names;
    NameTable::Name* last = nullptr;
    std::array<Property, kPropertiesAtOnce> pending;

    /** Reads one node and its subtree. A node is appended to its parent before its children
        are read: appending a whole subtree would walk all of it once more per level. */
    juce::ValueTree node (juce::ValueTree& parent, int depth)
    {
        if (depth > kMaxStateDepth)
            return {};

        const juce::Identifier* type = nullptr;
        int numProperties = 0;
        if (! name (type) || ! count (numProperties))
            return {};

        juce::ValueTree made;
        if (numProperties <= kPropertiesAtOnce)
        {
            for (int i = 0; i < numProperties; ++i)
            {
                auto& p = pending[(size_t) i];
                if (! name (p.key) || ! property (p.value))
                    return {};
                // A name given twice would be set twice by the framework; that form is left to it.
                // Identifiers are compared, not the table's entries: the framework's pool takes
                // some differently spelt names for the same name.
                for (int j = 0; j < i; ++j)
                    if (*pending[(size_t) j].key == *p.key)
                        return {};
            }
            made = kMakers[(size_t) numProperties](*type, pending.data());
        }
        else
        {
            made = juce::ValueTree (*type);
            for (int i = 0; i < numProperties; ++i)
            {
                const juce::Identifier* key = nullptr;
                juce::var value;
                if (! name (key) || ! property (value))
                    return {};
                made.setProperty (*key, value, nullptr);
                if (made.getNumProperties() != i + 1)
                    return {};
            }
        }

        if (parent.isValid())
            parent.appendChild (made, nullptr);

        int numChildren = 0;
        if (! count (numChildren))
            return {};

        for (int i = 0; i < numChildren; ++i)
            if (! node (made, depth + 1).isValid())
                return {};
        return made;
    }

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

    bool name (const juce::Identifier*& id)
    {
        if (last != nullptr && last->next != nullptr)
        {
            // The guess's bytes end with its terminator, so equal bytes are the whole name.
            auto& guess = *last->next;
            if ((size_t) (end - at) >= guess.bytes.size() &&
                std::memcmp (at, guess.bytes.data(), guess.bytes.size()) == 0)
            {
                at += guess.bytes.size();
                exact = exact && guess.writesBack;
                last = &guess;
                id = &guess.id;
                return true;
            }
        }

        std::string_view bytes;
        if (! text (bytes) || bytes.size() < 2)
            return false;
        auto& found = names[bytes];
        exact = exact && found.writesBack;
        if (last != nullptr)
            last->next = &found;
        last = &found;
        id = &found.id;
        return true;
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
        const int needed = value > 0xffffff ? 4 : value > 0xffff ? 3 : value > 0xff ? 2 : value > 0 ? 1 : 0;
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
        case intMarker:
        {
            if (bodySize != 4)
                return false;
            int32_t n;
            std::memcpy (&n, body, 4);
            value = juce::ByteOrder::swapIfBigEndian (n);
            break;
        }
        case doubleMarker:
        {
            if (bodySize != 8)
                return false;
            int64_t bits;
            std::memcpy (&bits, body, 8);
            bits = juce::ByteOrder::swapIfBigEndian (bits);
            double d;
            std::memcpy (&d, &bits, 8);
            exact = exact && ! std::isnan (d);
            value = d;
            break;
        }
        case trueMarker:
        case falseMarker:
            if (bodySize != 0)
                return false;
            value = marker == trueMarker;
            break;
        case stringMarker:
        {
            // The writer ends a text with its terminator and writes no other zero byte.
            if (bodySize < 1 || body[bodySize - 1] != 0 || std::memchr (body, 0, bodySize - 1) != nullptr)
                return false;
            exact = exact && writesBackAsRead ({ body, bodySize - 1 });
            value = NameTable::asText ({ body, bodySize });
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

juce::ValueTree readTree (const void* data, size_t size, size_t& exactLength)
{
    exactLength = 0;
    if (data == nullptr || size == 0)
        return juce::ValueTree::readFromData (data, size);

    Reader reader (data, size);
    auto tree = reader.root();
    if (! tree.isValid())
        return juce::ValueTree::readFromData (data, size);
    exactLength = reader.exactLength();
    return tree;
}

juce::ValueTree readTree (const void* data, size_t size)
{
    size_t exactLength = 0;
    return readTree (data, size, exactLength);
}

} // namespace fwk::params
