#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

namespace fwk::params
{

/** Reads one value tree in the framework's binary form from the start of the bytes: gives
    exactly what juce::ValueTree::readFromData gives for the same bytes.

    Saved states are large (a full copy is some 700 KB and 50,000 properties), and the
    framework's reader goes through a virtual call per byte and a text and a pooled name per
    property. Bytes in the form the framework's writer produces (whole numbers, doubles, truth
    values and texts, each with the size the writer gives it, names and texts terminated) are
    read here directly, with each distinct name looked up once; anything else is handed to the
    framework's reader, so that every input gives the framework's answer.

    The caller checks the structure first (isReadableTree, whose bounds in state/BlobCheck.h are
    those of every saved state read): this reader, like the framework's, trusts the counts it
    reads. Message thread or any thread that may allocate. */
juce::ValueTree readTree (const void* data, size_t size);

/** The same, and `exactLength` tells when the framework's writer is known to write the tree
    read as exactly the bytes it was read from: then it is the number of those bytes (the tree's
    own, without anything after it), otherwise 0 (a tree the framework's reader read, a text that
    is not well-formed UTF-8, a NaN). A restore's check that the blob is exactly what the tree
    writes needs no writing when it is above 0. */
juce::ValueTree readTree (const void* data, size_t size, size_t& exactLength);

} // namespace fwk::params
