#pragma once

#include "updates/Manifest.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace vlm::test
{

/** A signing key made from a fixed seed, so every run signs the same bytes the same way. */
struct SigningKey
{
    std::array<uint8_t, 64> secret {};
    fwk::updates::PublicKey publicKey {};

    static SigningKey fromSeed (uint8_t fill);

    std::array<uint8_t, 64> sign (const std::string& bytes) const;
};

std::string base64url (const uint8_t* data, size_t size);
inline std::string base64url (const std::string& s)
{
    return base64url ((const uint8_t*) s.data(), s.size());
}

std::vector<uint8_t> fromHex (const std::string& hex);

/** The rules the product sets, under a test base address. */
fwk::updates::ManifestRules testRules();

/** A manifest text that passes every check of testRules(); members of `replace` (JSON text of
    their values, or "" to leave a key out) replace the defaults. */
std::string manifestJson (const std::vector<std::pair<std::string, std::string>>& replace = {});

/** An envelope around `manifest`, signed by `key`. */
juce::String envelope (const std::string& manifest, const SigningKey& key);

/** A JSON string literal holding `text`. */
std::string jsonString (const std::string& text);

} // namespace vlm::test
