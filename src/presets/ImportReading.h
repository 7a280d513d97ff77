#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace vlm::presets
{

/** One file chosen for import, read once: its text read and parsed a single time, then used by
    both libraries and, for a pack whose folder exists, by the answer to the question asked about
    it. A pack of a few hundred presets is tens of megabytes of XML, and each parse of it costs
    the message thread a second or more.

    The tree is what the parse (a pack's or a single item's) gives, with the output-port reference
    already left out of every item, as every import leaves it out. It is valid exactly when the
    parse is (also when the reason says the file is newer); `reason` is the refusal the file's text
    gives, empty when it can be read here. A ValueTree is shared, not copied, when the reading is. */
struct ImportReading
{
    juce::File file;
    bool isPack = false;
    juce::ValueTree tree;
    juce::String reason;
};

/** A chosen file read by its extension: a pack (".vlmpack") as a pack, a preset or automation
    file as one item; any other file is not read. An unreadable text is refused as damaged. */
ImportReading readChosenFile (const juce::File& file);

/** A file read as a pack whatever its extension (the answer to a pack's question names a file). */
ImportReading readPackFile (const juce::File& file);

} // namespace vlm::presets
