#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace fwk::params
{

/** Collects written bytes in a block of its own that grows by doubling. */
class ByteSink
{
public:
    ByteSink();

    bool good() const noexcept { return true; }

    void write (const void* bytes, size_t numBytes)
    {
        if (numBytes > buffer.getSize() - used)
            grow (numBytes);
        std::memcpy (static_cast<char*> (buffer.getData()) + used, bytes, numBytes);
        used += numBytes;
    }

    size_t size() const noexcept { return used; }
    const void* data() const noexcept { return buffer.getData(); }

    /** Makes the block's content exactly the bytes written so far; the sink is empty afterwards. */
    void moveInto (juce::MemoryBlock& block);

private:
    void grow (size_t numBytes);

    juce::MemoryBlock buffer;
    size_t used = 0;
};

/** Keeps nothing: checks that what is written is the start of the given bytes, and stops
    accepting at the first difference. */
class PrefixSink
{
public:
    PrefixSink (const void* bytes, size_t numBytes) noexcept
        : expected (bytes != nullptr ? static_cast<const char*> (bytes) : "")
        , left (bytes != nullptr ? numBytes : 0)
    {
    }

    bool good() const noexcept { return same; }

    void write (const void* bytes, size_t numBytes) noexcept
    {
        if (numBytes <= left && std::memcmp (expected, bytes, numBytes) == 0)
        {
            expected += numBytes;
            left -= numBytes;
        }
        else
        {
            // Nothing written after a difference can be the same again.
            same = false;
            left = 0;
        }
    }

private:
    const char* expected;
    size_t left;
    bool same = true;
};

/** Writes value trees in the framework's binary form, byte for byte what
    juce::ValueTree::writeToStream writes, without the framework's stream (a virtual call per
    piece, a temporary copy of every text) and, for a comparison, without the bytes at all.

    Whole trees go through tree(); a tree can also be written piece by piece, for data that
    lives elsewhere than in a value tree: open() with the number of properties, that many
    properties (or typeAndProperties() for both), childCount(), then that many children, each a tree() or written piece
   by piece. The caller's counts must match what follows. Any thread that may allocate. */
template <typename Sink> class TreeWriter
{
public:
    explicit TreeWriter (Sink& destination) noexcept
        : sink (destination)
    {
    }

    void tree (const juce::ValueTree& tree);
    /** A tree's type and properties; its child count and children are the caller's to write. */
    void typeAndProperties (const juce::ValueTree& tree);

    void open (const juce::Identifier& type, int numProperties);
    void property (const juce::Identifier& name, const juce::var& value);
    void intProperty (const juce::Identifier& name, int value);
    void doubleProperty (const juce::Identifier& name, double value);
    void boolProperty (const juce::Identifier& name, bool value);
    void textProperty (const juce::Identifier& name, const juce::String& value);
    void childCount (int numChildren);

private:
    template <typename> friend class TreeWriter;

    void compressedInt (int value);
    void marker (char value);
    template <typename Bits> void fixedValue (char kind, Bits bits);
    void doubleValue (double value);
    void boolValue (bool value);
    void name (const juce::Identifier& id);
    void value (const juce::var& v);
    void textValue (const juce::String& text);

    Sink& sink;

    /** Names written before, by the address of their text: a state has a few dozen distinct
        names, written tens of thousands of times. Each entry holds its text, so that no other
        text can take that address while the writer lives. */
    struct KnownName
    {
        juce::String text;
        size_t size = 0;
    };
    std::array<KnownName, 64> knownNames;
};

/** Replaces the block's content with the tree's binary form. */
void writeTree (const juce::ValueTree& tree, juce::MemoryBlock& block);

/** True when the tree's binary form is exactly the start of the bytes (bytes may follow it):
    the same answer as writing the tree out and comparing, without writing it out. */
bool writesPrefixOf (const juce::ValueTree& tree, const void* data, size_t size);

} // namespace fwk::params
