/*
 * Turns the text of a signed envelope into a checked Manifest. readLatest has readSigned decode
 * the envelope and check the signature, then hands the very bytes that were signed to
 * parseManifest, so no manifest field is read before the signature has checked. Each refusal
 * returns an empty optional with a short reason, and the first failed check ends the work.
 */
#include "updates/Manifest.h"

#include "updates/Base64Url.h"
#include "updates/JsonText.h"

namespace fwk::updates
{
namespace
{
SignedResult refused (const char* reason)
{
    return { std::nullopt, reason };
}
ManifestResult rejected (const char* reason)
{
    return { std::nullopt, reason };
}

std::string utf8Of (const juce::var& v)
{
    return v.toString().toStdString();
}

bool packageIsUnderBase (const juce::String& package, const ManifestRules& rules)
{
    const auto& base = rules.packageBase;
    // The closing slash makes the prefix match end on a whole segment: a base ending in "/p/"
    // can't match a package under "/p2/".
    if (! base.startsWith ("https://") || ! base.endsWith ("/"))
        return false;
    if (package.length() > maxPackageLength || ! package.startsWith (base) || ! package.endsWith (rules.packageSuffix))
        return false;
    // Only the part below the base is judged: "1.2/a.pkg" when the base ends just before "1.2".
    // The base itself comes from the rules and isn't held to plainPath.
    return detail::plainPath (package.substring (base.length()));
}

int hexValue (juce::juce_wchar c)
{
    if (c >= '0' && c <= '9')
        return (int) (c - '0');
    if (c >= 'a' && c <= 'f')
        return (int) (c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return (int) (c - 'A' + 10);
    return -1;
}

std::optional<std::array<uint8_t, 32>> readDigest (const juce::String& text)
{
    // The exact length keeps both indexes of each pair, up to 62 and 63, inside the text.
    if (text.length() != 64)
        return std::nullopt;
    std::array<uint8_t, 32> digest {};
    for (int i = 0; i < 32; ++i)
    {
        const auto high = hexValue (text[2 * i]);
        const auto low = hexValue (text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit of a pair is the high half: "9f" gives 9 * 16 + 15 = 159.
        digest[(size_t) i] = (uint8_t) (high * 16 + low);
    }
    return digest;
}

bool holdsControlCharacter (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f)
            return true;
    return false;
}

/** A top-level member that is a whole number in range, judged from its own text. */
std::optional<int64_t> wholeMember (const detail::JsonObject& json, const char* key, int64_t low, int64_t high)
{
    // Only unquoted numbers are in this map, so a missing member and a quoted "5" both fail here.
    // The parsed object can't be used instead, as it holds 0 for every number.
    const auto found = json.numbers.find (key);
    if (found == json.numbers.end())
        return std::nullopt;
    return detail::wholeNumberIn (found->second, low, high);
}
} // namespace

SignedResult readSigned (const juce::String& text, const PublicKey& publicKey)
{
    // Counts UTF-8 bytes, not characters, and comes before any parsing so that the work on a long
    // reply is bounded.
    if (text.getNumBytesAsUTF8() > (size_t) maxEnvelopeBytes)
        return refused ("longer than 128 KB");

    const auto json = detail::readJsonObject (text);
    if (! json)
        return refused ("not a JSON object");

    const auto& envelope = json->value;
    // A missing member comes back as a void value, so the isString tests here and below refuse
    // missing and wrongly typed members alike.
    const auto format = envelope.getProperty ("format", {});
    if (! format.isString() || format.toString() != "Ferrowick update 1")
        return refused ("not in a format this build reads");

    const auto manifestText = envelope.getProperty ("manifest", {});
    const auto signatureText = envelope.getProperty ("signature", {});
    if (! manifestText.isString() || ! signatureText.isString())
        return refused ("no manifest or signature");

    const auto manifest = detail::base64urlDecode (utf8Of (manifestText));
    const auto signature = detail::base64urlDecode (utf8Of (signatureText));
    // signatureChecks gets the signature as a bare pointer with no length, so the 64 bytes must be
    // assured before the call.
    if (! manifest || ! signature || signature->size() != 64)
        return refused ("the manifest or signature isn't base64url");

    if (! signatureChecks (signature->data(), publicKey, manifest->data(), manifest->size()))
        return refused ("the signature doesn't check");

    return { std::string (manifest->begin(), manifest->end()), {} };
}

ManifestResult parseManifest (const juce::String& text, const ManifestRules& rules)
{
    if (text.getNumBytesAsUTF8() > (size_t) maxManifestBytes)
        return rejected ("longer than 64 KB");

    const auto json = detail::readJsonObject (text);
    if (! json)
        return rejected ("not a JSON object");
    const auto& object = json->value;

    const auto plugin = object.getProperty ("plugin", {});
    if (rules.pluginId.isEmpty() || ! plugin.isString() || plugin.toString() != rules.pluginId)
        return rejected ("it's another plug-in's");

    const auto versionText = object.getProperty ("version", {});
    const auto version = versionText.isString() ? parseVersion (utf8Of (versionText)) : std::nullopt;
    if (! version)
        return rejected ("the version isn't three whole numbers");

    const auto sequence = wholeMember (*json, "sequence", 1, maxSequence);
    if (! sequence)
        return rejected ("the sequence isn't a whole number from 1");

    const auto packageValue = object.getProperty ("package", {});
    const auto package = packageValue.isString() ? packageValue.toString() : juce::String();
    // A missing or non-string package has become empty text, which can't start with the base and
    // is refused here.
    if (! packageIsUnderBase (package, rules))
        return rejected ("the package isn't under the plug-in's own address");

    const auto size = wholeMember (*json, "size", 1, maxPackageBytes);
    if (! size)
        return rejected ("the size isn't a whole number of bytes, up to 256 MB");

    const auto shaValue = object.getProperty ("sha256", {});
    const auto digest = readDigest (shaValue.isString() ? shaValue.toString() : juce::String());
    if (! digest)
        return rejected ("the SHA-256 isn't 64 hex digits");

    // The pointer outlives the temporary value because the array is shared with the parsed object;
    // json must therefore stay alive until the loop below is done. A missing or non-list member
    // gives null, while an empty list is accepted.
    const auto* notes = object.getProperty ("notes", {}).getArray();
    if (notes == nullptr || notes->size() > rules.maxNotes)
        return rejected ("the notes aren't a list, or there are too many");

    juce::StringArray trimmed;
    for (const auto& note : *notes)
    {
        // Trimming comes before the length and control character tests, so a line break at the end
        // of a note is dropped, while one in the middle gets the manifest refused. A note of white
        // space alone counts as empty.
        const auto line = note.isString() ? note.toString().trim() : juce::String();
        if (line.isEmpty() || line.length() > rules.maxNoteLength)
            return rejected ("a note is empty, too long or not text");
        trimmed.add (line);
    }
    for (const auto& line : trimmed)
        if (holdsControlCharacter (line))
            return rejected ("a note holds a control character");

    return { Manifest { rules.pluginId, *version, *sequence, package, *size, *digest, trimmed }, {} };
}

ManifestResult readLatest (const juce::String& envelope, const PublicKey& publicKey, const ManifestRules& rules)
{
    const auto signedResult = readSigned (envelope, publicKey);
    if (! signedResult.manifest)
        return { std::nullopt, signedResult.error };

    // The envelope limit of 131072 characters decodes to at most 98304 bytes, so the cast to int
    // can't overflow. That is still more than maxManifestBytes, so parseManifest needs its own
    // length check.
    const auto& bytes = *signedResult.manifest;
    return parseManifest (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()), rules);
}

namespace detail
{
bool plainPath (const juce::String& path)
{
    // Rules out empty segments before the split, so the loop below only has to judge the
    // characters of each one.
    if (path.isEmpty() || path.startsWith ("/") || path.endsWith ("/") || path.contains ("//"))
        return false;

    static const juce::String allowed ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-");
    for (const auto& segment : juce::StringArray::fromTokens (path, "/", {}))
        if (segment.startsWith (".") || ! segment.containsOnly (allowed))
            return false;
    return true;
}
} // namespace detail

} // namespace fwk::updates
