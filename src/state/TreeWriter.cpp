#include "state/TreeWriter.h"
#include "state/TreeFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace fwk::params
{
namespace
{
/** The length of a terminated text when all its bytes are ASCII; -1 otherwise. The framework
    measures and copies texts by decoding and encoding them again, which for ASCII gives the
    stored bytes unchanged, so only other texts need its own functions. */
int64_t asciiLength (const char* text) noexcept
{
    const auto length = std::strlen (text);
    return asciiPrefix (text, length) == length ? (int64_t) length : -1;
}

template <typename Value> void littleEndian (char* out, Value value) noexcept
{
    const auto swapped = juce::ByteOrder::swapIfBigEndian (value);
    std::memcpy (out, &swapped, sizeof (swapped));
}
} // namespace

//==============================================================================
ByteSink::ByteSink()
    : buffer (4096)
{
}

void ByteSink::grow (size_t numBytes)
{
    buffer.setSize (std::max (used + numBytes, buffer.getSize() * 2), false);
}

void ByteSink::moveInto (juce::MemoryBlock& block)
{
    buffer.setSize (used, false);
    block.swapWith (buffer);
    buffer.reset();
    used = 0;
}

//==============================================================================
template <typename Sink> void TreeWriter<Sink>::tree (const juce::ValueTree& tree)
{
    if (! sink.good())
        return;

    if (! tree.isValid())
    {
        // An empty type, no properties, no children.
        const char nothing[3] = { 0, 0, 0 };
        sink.write (nothing, sizeof (nothing));
        return;
    }

    typeAndProperties (tree);

    const auto numChildren = tree.getNumChildren();
    childCount (numChildren);
    for (int i = 0; i < numChildren; ++i)
        this->tree (tree.getChild (i));
}

template <typename Sink> void TreeWriter<Sink>::typeAndProperties (const juce::ValueTree& tree)
{
    const auto numProperties = tree.getNumProperties();
    open (tree.getType(), numProperties);
    for (int i = 0; i < numProperties; ++i)
    {
        const auto key = tree.getPropertyName (i);
        name (key);
        value (*tree.getPropertyPointer (key));
    }
}

template <typename Sink> void TreeWriter<Sink>::open (const juce::Identifier& type, int numProperties)
{
    name (type);
    compressedInt (numProperties);
}

template <typename Sink> void TreeWriter<Sink>::property (const juce::Identifier& key, const juce::var& v)
{
    name (key);
    value (v);
}

template <typename Sink> void TreeWriter<Sink>::intProperty (const juce::Identifier& key, int v)
{
    name (key);
    fixedValue (intMarker, (uint32_t) v);
}

template <typename Sink> void TreeWriter<Sink>::doubleProperty (const juce::Identifier& key, double v)
{
    name (key);
    doubleValue (v);
}

template <typename Sink> void TreeWriter<Sink>::boolProperty (const juce::Identifier& key, bool v)
{
    name (key);
    boolValue (v);
}

template <typename Sink> void TreeWriter<Sink>::textProperty (const juce::Identifier& key, const juce::String& v)
{
    name (key);
    textValue (v);
}

template <typename Sink> void TreeWriter<Sink>::childCount (int numChildren)
{
    compressedInt (numChildren);
}

template <typename Sink> void TreeWriter<Sink>::compressedInt (int v)
{
    // A byte with the count of value bytes (top bit: negative), then the magnitude's bytes,
    // lowest first, as few as it needs.
    auto magnitude = v < 0 ? 0u - (uint32_t) v : (uint32_t) v;
    char bytes[5];
    int n = 0;
    while (magnitude > 0)
    {
        bytes[++n] = (char) (magnitude & 0xff);
        magnitude >>= 8;
    }
    bytes[0] = (char) (n | (v < 0 ? 0x80 : 0));
    sink.write (bytes, (size_t) n + 1);
}

template <typename Sink> void TreeWriter<Sink>::marker (char v)
{
    sink.write (&v, 1);
}

template <typename Sink> template <typename Bits> void TreeWriter<Sink>::fixedValue (char kind, Bits bits)
{
    // Size (marker and bits) as a one-byte compressed count, the marker, the bits lowest first.
    char bytes[3 + sizeof (Bits)] = { 1, (char) (1 + sizeof (Bits)), kind };
    littleEndian (bytes + 3, bits);
    sink.write (bytes, sizeof (bytes));
}

template <typename Sink> void TreeWriter<Sink>::doubleValue (double v)
{
    uint64_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    fixedValue (doubleMarker, bits);
}

template <typename Sink> void TreeWriter<Sink>::boolValue (bool v)
{
    const char bytes[3] = { 1, 1, (char) (v ? trueMarker : falseMarker) };
    sink.write (bytes, sizeof (bytes));
}

template <typename Sink> void TreeWriter<Sink>::name (const juce::Identifier& id)
{
    const auto* text = id.getCharPointer().getAddress();
    auto& known = knownNames[(reinterpret_cast<uintptr_t> (text) >> 4) % knownNames.size()];
    if (known.text.getCharPointer().getAddress() == text)
    {
        sink.write (text, known.size);
        return;
    }

    const auto length = asciiLength (text);
    if (length >= 0)
    {
        known.text = id.toString();
        known.size = (size_t) length + 1;
        sink.write (text, known.size);
        return;
    }
    // The framework writes as many of the stored bytes as its measure of the text gives.
    const auto asText = id.toString();
    sink.write (asText.toRawUTF8(), asText.getNumBytesAsUTF8() + 1);
}

template <typename Sink> void TreeWriter<Sink>::textValue (const juce::String& text)
{
    const auto* raw = text.toRawUTF8();
    const auto length = asciiLength (raw);
    if (length >= 0)
    {
        compressedInt ((int) (length + 2));
        marker (stringMarker);
        sink.write (raw, (size_t) length + 1);
        return;
    }
    // Other texts as the framework writes them: measured and copied by decoding and encoding.
    const auto size = text.getNumBytesAsUTF8() + 1;
    juce::HeapBlock<char> copy (size);
    text.copyToUTF8 (copy, size);
    compressedInt ((int) (size + 1));
    marker (stringMarker);
    sink.write (copy, size);
}

template <typename Sink> void TreeWriter<Sink>::value (const juce::var& v)
{
    if (v.isInt())
        fixedValue (intMarker, (uint32_t) (int) v);
    else if (v.isDouble())
        doubleValue ((double) v);
    else if (v.isString())
        textValue (v.toString());
    else if (v.isBool())
        boolValue ((bool) v);
    else if (v.isInt64())
        fixedValue (int64Marker, (uint64_t) (juce::int64) v);
    else if (v.isUndefined())
    {
        const char bytes[3] = { 1, 1, undefinedMarker };
        sink.write (bytes, sizeof (bytes));
    }
    else if (v.isArray())
    {
        // The framework writes the elements apart first, to know their size.
        const auto* elements = v.getArray();
        ByteSink inner;
        TreeWriter<ByteSink> writer (inner);
        writer.compressedInt (elements->size());
        for (const auto& element : *elements)
            writer.value (element);
        compressedInt (1 + (int) inner.size());
        marker (arrayMarker);
        if (inner.size() > 0)
            sink.write (inner.data(), inner.size());
    }
    else if (v.isBinaryData())
    {
        const auto* block = v.getBinaryData();
        compressedInt (1 + (int) block->getSize());
        marker (binaryMarker);
        if (! block->isEmpty())
            sink.write (block->getData(), block->getSize());
    }
    else
    {
        // Nothing, an object or a method: the framework writes an empty value.
        compressedInt (0);
    }
}

template class TreeWriter<ByteSink>;
template class TreeWriter<PrefixSink>;

//==============================================================================
void writeTree (const juce::ValueTree& tree, juce::MemoryBlock& block)
{
    ByteSink sink;
    TreeWriter<ByteSink> (sink).tree (tree);
    sink.moveInto (block);
}

bool writesPrefixOf (const juce::ValueTree& tree, const void* data, size_t size)
{
    PrefixSink sink (data, size);
    TreeWriter<PrefixSink> (sink).tree (tree);
    return sink.good();
}

} // namespace fwk::params
