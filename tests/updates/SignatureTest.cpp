/*
 * Covers the checks an update passes through before it is trusted: the signature over the manifest
 * bytes, base64url decoding, version parsing and ordering, and the form of package paths. The
 * signature tests first prove that a good signature is accepted and then alter one thing at a
 * time, so a refusal can only come from that change. The other tests are tables of accepted and
 * refused text, where a refusal is an empty optional or false.
 */
#include "updates/Signature.h"
#include "updates/Base64Url.h"
#include "updates/Manifest.h"
#include "updates/UpdateFixtures.h"

#include <gtest/gtest.h>

using namespace fwk::updates;
using vlm::test::fromHex;

namespace
{
// The fields hold hex text, two digits to a byte: 64 digits for the 32-byte key and 128 for the
// 64-byte signature.
struct Rfc8032Case
{
    const char* publicKey;
    const char* message;
    const char* signature;
};

// The first test vectors of RFC 8032, section 7.1.
const Rfc8032Case rfcCases[] = {
    { "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
      "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24"
      "655141438e7a100b" },
    { "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
      "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aee"
      "b00d291612bb0c00" },
    { "fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
      "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a7c15e9716ed28d"
      "c027beceea1ec40a" },
};

// The copy runs for as many bytes as the hex gives, so the text must not decode to more than the
// key holds. Shorter text would leave the remaining bytes zero.
PublicKey keyOf (const std::string& hex)
{
    PublicKey key {};
    const auto bytes = fromHex (hex);
    std::copy (bytes.begin(), bytes.end(), key.begin());
    return key;
}
} // namespace

TEST (Signature, Rfc8032VectorsCheckAndAnyChangedBitFails)
{
    for (const auto& c : rfcCases)
    {
        const auto key = keyOf (c.publicKey);
        const auto message = fromHex (c.message);
        auto signature = fromHex (c.signature);
        // signatureChecks takes the signature as a bare pointer with no length, so the size has to
        // be right before the call.
        ASSERT_EQ (signature.size(), 64u);
        EXPECT_TRUE (signatureChecks (signature.data(), key, message.data(), message.size())) << c.message;

        signature[10] ^= 0x01;
        EXPECT_FALSE (signatureChecks (signature.data(), key, message.data(), message.size())) << c.message;
        // Flipping the same bit again restores the signature, so the next refusal is due to the
        // longer message alone.
        signature[10] ^= 0x01;

        auto longer = message;
        // Even a zero byte at the end must break the signature, since the length of the message is
        // covered too.
        longer.push_back (0);
        EXPECT_FALSE (signatureChecks (signature.data(), key, longer.data(), longer.size())) << c.message;
    }
}

TEST (Signature, ManifestSignedWithAFixedSeedVerifiesAndNoChangedByteDoes)
{
    const auto key = vlm::test::SigningKey::fromSeed (0x42);
    const auto manifest = vlm::test::manifestJson();
    const auto signature = key.sign (manifest);
    // Stops the test if the untouched manifest is refused, because the refusals below would then
    // prove nothing.
    ASSERT_TRUE (signatureChecks (signature.data(), key.publicKey, (const uint8_t*) manifest.data(), manifest.size()));

    for (size_t i = 0; i < manifest.size(); ++i)
    {
        auto changed = manifest;
        // Flipping one bit guarantees a different byte whatever was there; for a letter it only
        // switches the case, as from "a" to "A".
        changed[i] = (char) (changed[i] ^ 0x20);
        EXPECT_FALSE (
            signatureChecks (signature.data(), key.publicKey, (const uint8_t*) changed.data(), changed.size()))
            << "byte " << i;
    }
    for (size_t i = 0; i < signature.size(); ++i)
    {
        auto changed = signature;
        // Runs over both halves of an Ed25519 signature, the encoded point in bytes 0 to 31 and
        // the scalar in bytes 32 to 63.
        changed[i] ^= 0x80;
        EXPECT_FALSE (
            signatureChecks (changed.data(), key.publicKey, (const uint8_t*) manifest.data(), manifest.size()))
            << "signature byte " << i;
    }

    const auto other = vlm::test::SigningKey::fromSeed (0x43);
    EXPECT_FALSE (
        signatureChecks (signature.data(), other.publicKey, (const uint8_t*) manifest.data(), manifest.size()));
}

TEST (Base64Url, DecodesStrictlyAndRefusesEveryOtherForm)
{
    struct Case
    {
        const char* text;
        std::optional<std::vector<uint8_t>> bytes;
    };
    // A character carries six bits, and bits left over after the last whole byte must be zero.
    // "_-8" is 63, 62, 60, or 111111 111110 111100, which gives ff, ef and two zero bits. "AB" is
    // 000000 000001, so four bits remain and they are not zero. Refusing such text leaves one
    // spelling for any given bytes.
    const Case cases[] = {
        { "", std::vector<uint8_t> {} },
        { "AA", std::vector<uint8_t> { 0 } },
        { "AAA", std::vector<uint8_t> { 0, 0 } },
        { "AAAA", std::vector<uint8_t> { 0, 0, 0 } },
        { "_-8", std::vector<uint8_t> { 0xff, 0xef } },
        { "AB", std::nullopt }, // leftover bits not zero
        { "AAB", std::nullopt },
        { "A", std::nullopt }, // one character over
        { "AAAAA", std::nullopt },
        { "AA==", std::nullopt }, // padding
        { "AA A", std::nullopt }, // white space
        { "+/8", std::nullopt },  // plain base64
        { "AA\n", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (detail::base64urlDecode (c.text), c.bytes) << c.text;

    // These 19 bytes are not a multiple of three, so the round trip also passes through a
    // shortened last group.
    const std::string all = "any bytes \x01\xff at all";
    const auto encoded = vlm::test::base64url (all);
    const auto decoded = detail::base64urlDecode (encoded);
    ASSERT_TRUE (decoded);
    EXPECT_EQ (std::string (decoded->begin(), decoded->end()), all);
}

TEST (Version, ParsesExactlyThreePlainParts)
{
    struct Case
    {
        const char* text;
        std::optional<Version> version;
    };
    // A part runs from 0 to 9999 and has no leading zero, though a lone 0 is fine. Nothing is
    // trimmed, so a space on either side is refused.
    const Case cases[] = {
        { "0.0.0", Version { 0, 0, 0 } },
        { "2.1.0", Version { 2, 1, 0 } },
        { "9999.9999.9999", Version { 9999, 9999, 9999 } },
        { "10.20.30", Version { 10, 20, 30 } },
        { "2.1", std::nullopt },
        { "2.1.0.0", std::nullopt },
        { "02.1.0", std::nullopt },
        { "2.01.0", std::nullopt },
        { "2.1.00", std::nullopt },
        { "10000.0.0", std::nullopt },
        { "v2.1.0", std::nullopt },
        { " 2.1.0", std::nullopt },
        { "2.1.0 ", std::nullopt },
        { "2..1", std::nullopt },
        { "-1.0.0", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parseVersion (c.text), c.version) << c.text;

    EXPECT_EQ (toString (Version { 2, 10, 0 }), "2.10.0");
    EXPECT_LT ((Version { 2, 1, 9 }), (Version { 2, 2, 0 }));
    // The first part decides before the later ones are looked at, however large they are.
    EXPECT_LT ((Version { 1, 9999, 9999 }), (Version { 2, 0, 0 }));
    EXPECT_FALSE ((Version { 2, 1, 0 }) < (Version { 2, 1, 0 }));
}

TEST (PlainPath, AcceptsOnlyPlainSegments)
{
    struct Case
    {
        const char* path;
        bool plain;
    };
    // A segment may contain dots but not begin with one, which rules out ".." and hidden names
    // together. Slashes at the start or end, or two in a row, would make an empty segment. Percent
    // signs are refused outright, so no encoded form needs decoding.
    const Case cases[] = {
        { "v2/update-2.2.0.pkg", true },
        { "x.pkg", true },
        { "a_b/c-d/e.f", true },
        { "", false },
        { "../x.pkg", false },
        { "a//b.pkg", false },
        { ".hidden.pkg", false },
        { "a/.b/c.pkg", false },
        { "a b.pkg", false },
        { "x.pkg?y=1", false },
        { "/x.pkg", false },
        { "x/", false },
        { "a\\b.pkg", false },
        { "%2e.pkg", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (detail::plainPath (c.path), c.plain) << c.path;
}
