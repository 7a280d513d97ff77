#pragma once

#include "updates/Signature.h"
#include "updates/Version.h"

#include <juce_core/juce_core.h>

namespace fwk::update_ui
{

/** What a product says about itself to its update service: a plain value, copied into the
    service when it is made. */
struct Product
{
    juce::String name;                    // shown in card texts and messages; names the download cache
    juce::String id;                      // the product's part of update-site addresses and manifests
    juce::String host;                    // the host application, named in the update card's footnote
    fwk::updates::Version version;        // the running version
    fwk::updates::PublicKey publicKey {}; // verifies the signed manifest; all zero: no checks
    juce::File releaseNotes;              // the bundled release notes the What's New card reads
    juce::File storeFile;                 // the update state file
};

} // namespace fwk::update_ui

namespace vlm::updates
{

/** This product's description: its name, id, host, the running version "2.1.0" (0.0.0 were it
    not to parse), the key from the key setting's digits (productKey) and the files under the
    paths in force. Any thread. */
fwk::update_ui::Product product();

/** The key that 64 hexadecimal digits spell, pair by pair; 32 zero bytes for any other text
    (wrong length, anything outside "0123456789abcdefABCDEF"). Pure. */
fwk::updates::PublicKey productKey (const juce::String& digits);

/** The running version's text. */
inline constexpr const char* versionText = "2.1.0";

} // namespace vlm::updates
