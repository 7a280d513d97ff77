#pragma once

#include "presets/Automation.h"
#include "presets/PresetMeta.h"
#include "model/Fields.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

// The built-in items every library lists in its bank "Factory": two presets and four
// automations. They live in code; a library turns one into a wrapper on demand by writing it as
// text and reading it back, exactly as a file would be read.

namespace vlm::presets::factory
{

/** A built-in preset or automation: its metadata and its content tree (a preset state or a
    "vlmAutomation" tree). */
struct Item
{
    fwk::params::preset::Meta meta;
    juce::ValueTree content;
};

/** One row of the automation table. */
struct StockAutomation
{
    const char* name;
    const char* slotName;
    const char* desc;
    const char* tags; ///< separated by ","
    Automation automation;
};

/** "Init" and "Starter Set", in that order. */
std::vector<Item> presets();

/** The four automation rows, in table order. */
std::vector<StockAutomation> automations();

/** One item per automation row. */
std::vector<Item> automationItems();

/** The name, the author "Ferrowick", the description and the tags split at ",". */
fwk::params::preset::Meta meta (const char* name, const char* desc, const char* tags);

/** A "PARAM" element for one slot field. */
juce::ValueTree param (int slot, Field field, float value);

/** The content of "Starter Set": the four automations on slots 1 to 4. */
juce::ValueTree starterState();

} // namespace vlm::presets::factory
