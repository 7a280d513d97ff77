/*
 * Gathers this product's fixed texts, parsed version, key and file paths into one plain value.
 */
#include "updates/UpdateProduct.h"

#include "platform/Paths.h"
#include "updates/UpdateSite.h"

namespace vlm::updates
{

fwk::updates::PublicKey productKey (const juce::String& digits)
{
    return fwk::updates::publicKeyFromHex (digits);
}

fwk::update_ui::Product product()
{
    const auto paths = vlm::platform::paths();

    fwk::update_ui::Product p;
    p.name = "Velmora";
    p.id = "velmora";
    p.host = "MainStage";
    p.version = fwk::updates::parseVersion (versionText).value_or (fwk::updates::Version {});
    // Reads the key text in force at this moment, so replacing it later does not change a Product
    // already made.
    p.publicKey = productKey (fwk::updates::publicKeyText());
    p.releaseNotes = paths.bundleResources.getChildFile ("release-notes.md");
    p.storeFile = paths.updateStoreFile;
    return p;
}

} // namespace vlm::updates
