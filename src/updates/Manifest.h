#pragma once

#include "updates/Signature.h"
#include "updates/Version.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace fwk::updates
{

// The bounds of the update envelope and the manifest it carries, in one place. Both must also
// be well-formed UTF-8 JSON within the depth and form of vlm::platform::isPlainJson
// (platform/PlainJson.h); each number keeps its own text and is judged from its digits.
inline constexpr int maxEnvelopeBytes = 131072;            // the reply is read to one byte more
inline constexpr int maxManifestBytes = 65536;
inline constexpr int64_t maxSequence = 9007199254740991;   // 2^53 - 1
inline constexpr int64_t maxPackageBytes = 268435456;      // 256 MiB, the "size" field
inline constexpr int maxPackageLength = 300;               // characters of the package address
// Notes: at most ManifestRules::maxNotes of at most ManifestRules::maxNoteLength characters.

/** What a manifest must match. */
struct ManifestRules
{
    juce::String pluginId;    // the product id; empty matches nothing
    juce::String packageBase; // every package lies under it ("https://" ... "/")
    juce::String packageSuffix = ".pkg";
    int32_t maxNotes = 40;
    int32_t maxNoteLength = 400; // characters
};

/** A verified release description. */
struct Manifest
{
    juce::String plugin;
    Version version;
    int64_t sequence = 0; // 1 .. 2^53 - 1
    juce::String package; // the installer package's full https address
    int64_t size = 0;     // 1 .. 256 MiB
    std::array<uint8_t, 32> sha256 {};
    juce::StringArray notes;
};

/** The manifest bytes of a checked envelope, or the reason it was refused. */
struct SignedResult
{
    std::optional<std::string> manifest;
    juce::String error;
};

/** A manifest that passed every check, or the first check it failed. */
struct ManifestResult
{
    std::optional<Manifest> manifest;
    juce::String error;
};

/** Checks the envelope ("format", "manifest", "signature") and the signature over the manifest's
    exact bytes; returns those bytes. Any thread; pure. */
SignedResult readSigned (const juce::String& text, const PublicKey& publicKey);

/** Checks a manifest's fields in their fixed order; the first failure gives its reason. Pure. */
ManifestResult parseManifest (const juce::String& text, const ManifestRules& rules);

/** readSigned, then the manifest bytes as UTF-8, then parseManifest. Pure. */
ManifestResult readLatest (const juce::String& envelope, const PublicKey& publicKey, const ManifestRules& rules);

namespace detail
{
/** Whether a package path below the base is plain: non-empty segments of letters, digits, ".",
    "_" and "-", none starting with ".". Pure. */
bool plainPath (const juce::String& path);
} // namespace detail

} // namespace fwk::updates
