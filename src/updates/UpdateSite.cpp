/*
 * Answers where updates come from and which key and team apply. The macros give the build's
 * values, and two process-wide texts under one lock can replace the address and the key; an empty
 * text means no replacement.
 */
#include "updates/UpdateSite.h"

#include <mutex>

#ifndef FWK_UPDATE_SITE
#define FWK_UPDATE_SITE "https://updates.ferrowick.com/"
#endif
#ifndef FWK_UPDATE_KEY
#define FWK_UPDATE_KEY ""
#endif
#ifndef FWK_TEAM_ID
#define FWK_TEAM_ID "FRWK000000"
#endif

namespace fwk::updates
{
namespace
{
std::mutex siteLock;
juce::String overriddenBase;
juce::String overriddenKey;
} // namespace

juce::String siteBase()
{
    const std::lock_guard<std::mutex> guard (siteLock);
    return overriddenBase.isNotEmpty() ? overriddenBase : juce::String (FWK_UPDATE_SITE);
}

void overrideSiteBase (const juce::String& base)
{
    const std::lock_guard<std::mutex> guard (siteLock);
    overriddenBase = base;
}

juce::String siteHost()
{
    // Takes no lock itself: siteBase locks the same non-recursive mutex.
    return juce::URL (siteBase()).getDomain();
}

PublicKey publicKeyFromHex (const juce::String& digits)
{
    PublicKey key {};
    if (digits.length() != 64 || ! digits.containsOnly ("0123456789abcdefABCDEF"))
        return key;
    // Two digits make one byte, so "0aff" at the start gives key[0] = 10 and key[1] = 255.
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = (uint8_t) digits.substring ((int) i * 2, (int) i * 2 + 2).getHexValue32();
    return key;
}

PublicKey buildPublicKey()
{
    // Ignores a replaced key, unlike publicKeyText.
    return publicKeyFromHex (FWK_UPDATE_KEY);
}

juce::String publicKeyText()
{
    const std::lock_guard<std::mutex> guard (siteLock);
    return overriddenKey.isNotEmpty() ? overriddenKey : juce::String (FWK_UPDATE_KEY);
}

void overridePublicKeyText (const juce::String& digits)
{
    const std::lock_guard<std::mutex> guard (siteLock);
    overriddenKey = digits;
}

juce::String teamIdentifier()
{
    return FWK_TEAM_ID;
}

} // namespace fwk::updates
