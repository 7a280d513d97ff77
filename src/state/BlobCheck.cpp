#include "state/BlobCheck.h"
#include "state/TreeFormat.h"

#include "platform/PlainXml.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace fwk::params
{
namespace
{
// The fewest bytes one element can take: a tree (type of one character, its terminator, no
// properties, no children), a property (name of one character, its terminator, an empty value),
// an array element (an empty value).
constexpr int64_t kMinTree = 4;
constexpr int64_t kMinProperty = 3;
constexpr int64_t kMinElement = 1;

class Bytes
{
public:
    Bytes (const uint8_t* d, size_t n) noexcept
        : at (d)
        , left ((int64_t) n)
    {
    }

    int64_t remaining() const noexcept { return left; }

    bool byte (uint8_t& b) noexcept
    {
        if (left < 1)
            return false;
        b = *at++;
        --left;
        return true;
    }

    /** The next `n` bytes, without moving past them; false when fewer are left. */
    bool view (int64_t n, std::string_view& bytes) const noexcept
    {
        if (n < 0 || n > left)
            return false;
        bytes = { reinterpret_cast<const char*> (at), (size_t) n };
        return true;
    }

    bool skip (int64_t n) noexcept
    {
        if (n < 0 || n > left)
            return false;
        at += n;
        left -= n;
        return true;
    }

    /** The framework's compressed integer: a size byte (count of bytes, top bit the sign), then
        up to four little-endian bytes. */
    bool compressedInt (int64_t& value) noexcept
    {
        uint8_t size = 0;
        if (! byte (size))
            return false;
        const int n = size & 0x7f;
        if (n > 4 || n > left)
            return false;
        uint32_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= (uint32_t) at[i] << (8 * i);
        skip (n);
        value = (size & 0x80) != 0 ? -(int64_t) v : (int64_t) v;
        return true;
    }

    /** A terminated string; false when it is empty and `nonEmpty` asks otherwise. Its bytes
        (without the terminator) are left in `text`. */
    bool string (bool nonEmpty, std::string_view& text) noexcept
    {
        const auto* zero = static_cast<const uint8_t*> (std::memchr (at, 0, (size_t) left));
        if (zero == nullptr)
            return false;
        const auto length = (int64_t) (zero - at);
        text = { reinterpret_cast<const char*> (at), (size_t) length };
        skip (length + 1);
        return ! nonEmpty || length > 0;
    }

    bool string (bool nonEmpty) noexcept
    {
        std::string_view text;
        return string (nonEmpty, text);
    }

private:
    const uint8_t* at;
    int64_t left;
};

/** The property names of the one tree whose properties are being read, found through a hash:
    a name given twice in one tree is refused (the framework's reader would compare the two
    values, and compares empty binary ones through a null pointer). No allocation: the table is
    a fixed array, and a generation number empties it for the next tree. */
class NameSet
{
public:
    void clear() noexcept { ++generation; }

    /** False when the name is already in the set. */
    bool insert (std::string_view name) noexcept
    {
        uint32_t hash = 2166136261u;
        for (const auto c : name)
            hash = (hash ^ (uint8_t) c) * 16777619u;
        for (auto i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1))
        {
            auto& slot = slots[i];
            if (slot.generation != generation)
            {
                slot = { generation, name };
                return true;
            }
            if (slot.name == name)
                return false;
        }
    }

private:
    static constexpr uint32_t kSlots = 2 * kMaxStateProperties; // a power of two, never full
    static_assert ((kSlots & (kSlots - 1)) == 0);
    struct Slot
    {
        uint32_t generation = 0;
        std::string_view name;
    };
    std::array<Slot, kSlots> slots {};
    uint32_t generation = 1;
};

struct Frame
{
    enum Kind : uint8_t
    {
        properties,
        children,
        elements
    };
    Kind kind;
    int64_t remaining;
};

class Walk
{
public:
    Walk (const uint8_t* data, size_t size) noexcept
        : in (data, size)
    {
    }

    bool run() noexcept
    {
        if (! treeHeader())
            return false;

        while (depth > 0)
        {
            auto& top = stack[(size_t) depth - 1];
            if (top.remaining == 0)
            {
                const auto kind = top.kind;
                --depth;
                if (kind == Frame::properties && ! childCount())
                    return false;
                continue;
            }

            --top.remaining;
            bool ok = true;
            switch (top.kind)
            {
            case Frame::properties:
            {
                std::string_view name;
                ok = in.string (true, name) && vlm::platform::isWellFormedUtf8 (name.data(), name.size()) &&
                     names.insert (name) && value();
                break;
            }
            case Frame::elements:
                ok = value();
                break;
            case Frame::children:
                ok = treeHeader();
                break;
            }
            if (! ok)
                return false;
        }
        return true;
    }

private:
    bool push (Frame::Kind kind, int64_t count, int64_t smallest) noexcept
    {
        if (count < 0 || count > in.remaining() / smallest || depth >= kMaxStateDepth)
            return false;
        stack[(size_t) depth++] = { kind, count };
        return true;
    }

    /** A tree's type and property count; its properties follow. */
    bool treeHeader() noexcept
    {
        int64_t count = 0;
        names.clear();
        return in.string (true) && in.compressedInt (count) && count <= kMaxStateProperties &&
               push (Frame::properties, count, kMinProperty);
    }

    /** After a tree's properties: its child count, on the level the properties had. */
    bool childCount() noexcept
    {
        int64_t count = 0;
        return in.compressedInt (count) && push (Frame::children, count, kMinTree);
    }

    bool value() noexcept
    {
        int64_t size = 0;
        if (! in.compressedInt (size) || size < 0)
            return false;
        if (size == 0)
            return true;

        uint8_t marker = 0;
        if (! in.byte (marker))
            return false;

        switch (marker)
        {
        case intMarker:
            return size == 5 && in.skip (4);
        case int64Marker:
            return size == 9 && in.skip (8);
        case doubleMarker:
            return size == 9 && in.skip (8);
        case trueMarker:
        case falseMarker:
            return size == 1;
        case arrayMarker:
        {
            int64_t count = 0;
            return in.compressedInt (count) && push (Frame::elements, count, kMinElement);
        }
        case stringMarker:
        {
            // A text read as a number (a version, a field) must not overflow the framework's
            // number reading.
            std::string_view text;
            if (! in.view (size - 1, text))
                return false;
            text = text.substr (0, text.find ('\0'));
            return ! vlm::platform::overflowsNumberReading (text) && in.skip (size - 1);
        }
        case binaryMarker:
        default:
            return in.skip (size - 1);
        }
    }

    Bytes in;
    NameSet names;
    std::array<Frame, (size_t) kMaxStateDepth> stack {};
    int depth = 0;
};
} // namespace

bool isReadableTree (const void* data, size_t size) noexcept
{
    if (data == nullptr || size == 0 || size > kMaxStateBytes)
        return false;
    return Walk (static_cast<const uint8_t*> (data), size).run();
}

} // namespace fwk::params
