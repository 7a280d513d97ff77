#pragma once

#include "updates/Signature.h"

#include <juce_core/juce_core.h>

namespace fwk::updates
{

/** The update site's base address (an https address ending in "/"): the build's unless a test
    or tool replaced it for the whole process. Any thread. */
juce::String siteBase();

/** Replaces the base address for the whole process; an empty text restores the build's. */
void overrideSiteBase (const juce::String& base);

/** The base address's host name, as the messages that name the site show it. */
juce::String siteHost();

/** The manifest's public key from the build's 64 hexadecimal digits; all zero (no update checks)
    when the build has none or the digits are malformed. */
PublicKey buildPublicKey();

/** The public key's 64 hexadecimal digits in force: the build's unless a test or tool replaced
    them for the whole process. Any thread. */
juce::String publicKeyText();

/** Replaces the key's digits for the whole process; an empty text restores the build's. */
void overridePublicKeyText (const juce::String& digits);

/** Reads 64 hexadecimal digits into a key; all zero when they are malformed. Pure. */
PublicKey publicKeyFromHex (const juce::String& digits);

/** The maker's Apple Developer team identifier (10 characters "A"-"Z", "0"-"9"). */
juce::String teamIdentifier();

} // namespace fwk::updates
