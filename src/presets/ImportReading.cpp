/*
 * Loads a chosen file, checks its text once as a pack or a single item, and strips the output-port
 * reference from the result. A refusal comes back as a reason text in the reading.
 */
#include "presets/ImportReading.h"

#include "platform/PlainXml.h"
#include "presets/Library.h"
#include "presets/PresetFiles.h"

namespace vlm::presets
{
namespace
{
ImportReading readAs (const juce::File& file, bool isPack)
{
    ImportReading reading { file, isPack, {}, {} };
    const auto text = platform::readRegularFile (file);
    if (! text)
    {
        reading.reason = fwk::params::preset::kDamaged;
        return reading;
    }

    const auto checked = fwk::params::preset::readChecked (*text, isPack, Library::kPlugin, Library::kVersion);
    reading.tree = checked.tree;
    reading.reason = checked.reason;

    // A pack holds its items as children. The loop's copies share their data with the tree, so
    // changing an item changes the reading itself.
    if (! isPack)
        Library::leaveOutPort (reading.tree);
    else
        for (auto item : reading.tree)
            Library::leaveOutPort (item);
    return reading;
}
} // namespace

ImportReading readChosenFile (const juce::File& file)
{
    if (file.hasFileExtension (".vlmpack"))
        return readAs (file, true);
    if (file.hasFileExtension (".vlmpreset") || file.hasFileExtension (".vlmcurve"))
        return readAs (file, false);
    // Here the reason is empty although nothing was read, so callers must look at the tree too.
    return { file, false, {}, {} };
}

ImportReading readPackFile (const juce::File& file)
{
    return readAs (file, true);
}

} // namespace vlm::presets
