/*
 * Builds signed update envelopes for the tests. manifestJson() writes the manifest text,
 * SigningKey signs exactly those bytes, and envelope() packs text and signature as base64url into
 * the outer JSON. The default manifest fits testRules(), so a test can change one member and sign
 * again to get a single deviation.
 */
#include "updates/UpdateFixtures.h"

#include <sodium.h>

namespace vlm::test
{

SigningKey SigningKey::fromSeed (uint8_t fill)
{
    SigningKey key;
    std::array<uint8_t, 32> seed;
    seed.fill (fill);
    // Returns 1, not an error, when the library is already initialised, so repeated calls are
    // fine. On failure the key stays zeroed.
    if (sodium_init() < 0)
        return key;
    crypto_sign_seed_keypair (key.publicKey.data(), key.secret.data(), seed.data());
    return key;
}

std::array<uint8_t, 64> SigningKey::sign (const std::string& bytes) const
{
    std::array<uint8_t, 64> signature {};
    crypto_sign_detached (signature.data(), nullptr, (const uint8_t*) bytes.data(), bytes.size(), secret.data());
    return signature;
}

// Writes no "=" padding. The single byte 77 gives 77 >> 2 = 19, "T", and the two bits left over,
// moved up by four, give 16, "Q".
std::string base64url (const uint8_t* data, size_t size)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    uint32_t pending = 0;
    int bits = 0;
    for (size_t i = 0; i < size; ++i)
    {
        // Used bits are never cleared; they shift out at the top, and at most the low 12 are read.
        pending = (pending << 8) | data[i];
        bits += 8;
        while (bits >= 6)
        {
            bits -= 6;
            out.push_back (alphabet[(pending >> bits) & 63]);
        }
    }
    if (bits > 0)
        out.push_back (alphabet[(pending << (6 - bits)) & 63]);
    return out;
}

// A trailing odd digit is dropped: "abc" gives one byte, 0xab.
std::vector<uint8_t> fromHex (const std::string& hex)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back ((uint8_t) std::stoi (hex.substr (i, 2), nullptr, 16));
    return bytes;
}

fwk::updates::ManifestRules testRules()
{
    fwk::updates::ManifestRules rules;
    rules.pluginId = "velmora";
    rules.packageBase = "https://updates.example.com/velmora/";
    return rules;
}

std::string jsonString (const std::string& text)
{
    return juce::JSON::toString (juce::var (juce::String::fromUTF8 (text.c_str())), true).toStdString();
}

std::string manifestJson (const std::vector<std::pair<std::string, std::string>>& replace)
{
    std::vector<std::pair<std::string, std::string>> members {
        { "plugin", "\"velmora\"" },
        { "version", "\"2.2.0\"" },
        { "sequence", "7" },
        { "package", "\"https://updates.example.com/velmora/v2/update-2.2.0.pkg\"" },
        { "size", "1024" },
        { "sha256", "\"" + std::string (64, 'a') + "\"" },
        { "notes", "[\"Faster start\", \"Fixes\"]" },
    };
    // Unknown keys are appended, so a test can also add members.
    for (const auto& [key, value] : replace)
    {
        bool found = false;
        for (auto& m : members)
            if (m.first == key)
            {
                m.second = value;
                found = true;
            }
        if (! found)
            members.emplace_back (key, value);
    }

    std::string out = "{";
    for (const auto& [key, value] : members)
    {
        if (value.empty())
            continue;
        // Tests the text written so far, not the position, because the first member may be left
        // out.
        if (out.size() > 1)
            out += ", ";
        out += "\"" + key + "\": " + value;
    }
    return out + "}";
}

juce::String envelope (const std::string& manifest, const SigningKey& key)
{
    // Signs the raw manifest, not its base64url form.
    const auto signature = key.sign (manifest);
    return juce::String ("{\"format\": \"Ferrowick update 1\", \"manifest\": \"") + base64url (manifest) +
           "\", \"signature\": \"" + base64url (signature.data(), signature.size()) + "\"}";
}

} // namespace vlm::test
