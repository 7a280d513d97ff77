/*
 * An update reply is read in two layers, and these tests pin the sentence each refusal gives. The
 * outer envelope is JSON with a format, a base64url manifest and a signature; readSigned checks it
 * and hands back the manifest's text. Then parseManifest checks that text field by field against
 * the plug-in's rules, and readLatest runs one after the other. The tables follow the order of the
 * checks, and some entries break two rules at once to prove which is reported. Where a limit is
 * tested, a value on it is accepted and the next one refused.
 */
#include "updates/Manifest.h"
#include "updates/UpdateFixtures.h"

#include "support/ChildRun.h"

#include <gtest/gtest.h>

using namespace fwk::updates;
using namespace vlm::test;

namespace
{
const SigningKey& key()
{
    // A function-local static is built on the first call and then reused, so signing and checking
    // use one key, and the fixed seed makes it the same in each run.
    static const auto k = SigningKey::fromSeed (7);
    return k;
}

// What gets signed is the manifest's own bytes, not the base64url text that carries them in the
// envelope.
std::string signatureOf (const std::string& manifest)
{
    const auto s = key().sign (manifest);
    return base64url (s.data(), s.size());
}

// The three parts are spliced in as raw JSON, so callers bring their own quotes. That is what lets
// a case put the number 1 where the format's text belongs, or 5 in place of the manifest.
juce::String envelopeWith (const std::string& format, const std::string& manifest, const std::string& signature)
{
    return juce::String ("{\"format\": ") + format + ", \"manifest\": " + manifest + ", \"signature\": " + signature +
           "}";
}

// A depth of 2 gives {"x": [[]]}. A depth of 60000 makes 120007 characters, which is under the
// envelope's limit of 131072, so the refusal comes from the nesting and not from the length.
std::string nested (int depth)
{
    return "{\"x\": " + std::string ((size_t) depth, '[') + std::string ((size_t) depth, ']') + "}";
}
} // namespace

TEST (ReadSigned, EachCheckGivesItsSentenceInOrder)
{
    const auto manifest = manifestJson();
    const auto goodManifest = jsonString (base64url (manifest));
    const auto goodSignature = jsonString (signatureOf (manifest));
    // This is a genuine signature by the right key and of the right length, but over the manifest
    // plus one space, so only the signature check itself can refuse it.
    const auto otherSignature = jsonString (signatureOf (manifest + " "));
    // Both are proper base64url but decode to 63 and 65 bytes, one either side of the 64 a
    // signature has. A wrong length is reported with the same sentence as bad characters.
    const auto signature63 = jsonString (base64url (std::string (63, 'x')));
    const auto signature65 = jsonString (base64url (std::string (65, 'x')));
    // Sixty-four bytes take 86 characters without padding; the two equals signs make it the padded
    // form, which is refused even though it would decode to the same bytes.
    const std::string padded = "\"" + signatureOf (manifest) + "==\"";
    // Plus and slash belong to the standard base64 alphabet; the URL form uses minus and
    // underscore in their place. The length stays right, so the characters alone cause the
    // refusal.
    auto plain = signatureOf (manifest);
    plain[0] = '+';
    plain[5] = '/';
    // Taking out the space after each comma leaves the JSON's meaning alone but changes its bytes,
    // and the signature covers the bytes.
    const auto reencoded = jsonString (base64url (juce::String (manifest).replace (", ", ",").toStdString()));

    struct Case
    {
        juce::String text;
        const char* error;
    };
    // The order is length, JSON object, format, presence of both fields, base64url, signature, and
    // a case is built to get past the checks before its own. The envelope with no format also has
    // empty fields, yet the format is what gets reported. The first text is one byte over 128 KB,
    // or 131072. A manifest of the single character A fails as base64url because one character
    // carries six bits, too few for a byte.
    const Case cases[] = {
        { juce::String::repeatedString ("x", 131073), "longer than 128 KB" },
        { "", "not a JSON object" },
        { "[1, 2]", "not a JSON object" },
        { "\"text\"", "not a JSON object" },
        { "{\"format\": ", "not a JSON object" },
        { "{} {}", "not a JSON object" },
        { "{'format': 'Ferrowick update 1'}", "not a JSON object" },
        { juce::String (nested (60000)), "not a JSON object" },
        { "{\"manifest\": \"\", \"signature\": \"\"}", "not in a format this build reads" },
        { envelopeWith ("\"ferrowick update 1\"", goodManifest, goodSignature), "not in a format this build reads" },
        { envelopeWith ("1", goodManifest, goodSignature), "not in a format this build reads" },
        { envelopeWith ("\"Ferrowick update 1\"", "5", goodSignature), "no manifest or signature" },
        { "{\"format\": \"Ferrowick update 1\", \"manifest\": \"AA\"}", "no manifest or signature" },
        { envelopeWith ("\"Ferrowick update 1\"", goodManifest, padded), "the manifest or signature isn't base64url" },
        { envelopeWith ("\"Ferrowick update 1\"", goodManifest, jsonString (plain)),
          "the manifest or signature isn't base64url" },
        { envelopeWith ("\"Ferrowick update 1\"", goodManifest, signature63),
          "the manifest or signature isn't base64url" },
        { envelopeWith ("\"Ferrowick update 1\"", goodManifest, signature65),
          "the manifest or signature isn't base64url" },
        { envelopeWith ("\"Ferrowick update 1\"", "\"A\"", goodSignature),
          "the manifest or signature isn't base64url" },
        { envelopeWith ("\"Ferrowick update 1\"", goodManifest, otherSignature), "the signature doesn't check" },
        { envelopeWith ("\"Ferrowick update 1\"", reencoded, goodSignature), "the signature doesn't check" },
    };
    for (const auto& c : cases)
    {
        const auto result = readSigned (c.text, key().publicKey);
        // The reference points into the array, so subtracting its start gives the index of the
        // failing case for the message.
        EXPECT_FALSE (result.manifest) << (&c - cases);
        EXPECT_EQ (result.error, c.error) << (&c - cases);
    }

    // The same good parts are used unaltered here, which shows that the cases above fail for the
    // part they changed and not for something in the setup.
    const auto accepted =
        readSigned (envelopeWith ("\"Ferrowick update 1\"", goodManifest, goodSignature), key().publicKey);
    ASSERT_TRUE (accepted.manifest) << accepted.error;
    EXPECT_EQ (*accepted.manifest, manifest);
    EXPECT_TRUE (accepted.error.isEmpty());
}

TEST (ReadSigned, EnvelopeOfExactlyTheLimitIsReadAndOneByteMoreIsNot)
{
    const auto manifest = manifestJson();
    const auto base = envelope (manifest, key());
    // Unknown keys are ignored; pad one of them to the limit with a two-byte character.
    const auto padTo = [&] (int bytes)
    {
        // The text is first built with an empty pad to measure all but the padding. What is left
        // is filled with two-byte characters, plus one x when the rest is odd: 7 bytes become
        // three of them and an x. The pad then has about half as many characters as bytes, so a
        // limit counted in characters would let the longer text through.
        auto text = base.dropLastCharacters (1) + ", \"pad\": \"\"}";
        const auto missing = bytes - (int) text.getNumBytesAsUTF8();
        const auto pad = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), missing / 2) +
                         juce::String::repeatedString ("x", missing % 2);
        return base.dropLastCharacters (1) + ", \"pad\": \"" + pad + "\"}";
    };
    const auto atLimit = padTo (131072);
    // Checks the padding sums, so a slip in the helper can't pass for a reader that moved its
    // limit.
    ASSERT_EQ (atLimit.getNumBytesAsUTF8(), 131072u);
    EXPECT_TRUE (readSigned (atLimit, key().publicKey).manifest);
    const auto over = padTo (131073);
    ASSERT_EQ (over.getNumBytesAsUTF8(), 131073u);
    EXPECT_EQ (readSigned (over, key().publicKey).error, "longer than 128 KB");
}

/** Bytes the framework's parser decodes loosely: an overlong "[" and stray bytes it reads as
    digits. Before any signature is checked these must neither crash the reader nor overflow its
    numbers; they are not well-formed UTF-8 and are refused as not a JSON object. */
TEST (ReadSigned, LooselyDecodedBytesAreRefusedInTimeWithoutCrashing)
{
    // fromUTF8 with a length keeps the bytes as they are, as a fetched reply's text does.
    const auto raw = [] (const std::string& bytes) { return juce::String::fromUTF8 (bytes.data(), (int) bytes.size()); };
    // The bytes c1 9b carry the value 0x5b, an opening bracket, in a two-byte form that UTF-8
    // forbids. 65000 of them with the ten characters in front make 130010 bytes, still under the
    // envelope's limit. A parser that took them for brackets would nest 65000 deep.
    std::string overlong = "{\"format\":";
    for (int i = 0; i < 65000; ++i)
        overlong += "\xc1\x9b";
    // Clearing the top bit of b3 leaves 33 in hex, the digit 3, so a loose decoder would see a
    // number of forty digits, far more than 64 bits can hold.
    const std::string stray = "{\"format\":[" + std::string (40, '\xb3') + "]}";

    for (const auto& bytes : { overlong, stray })
    {
        const auto text = raw (bytes);
        // Running out of stack would end the whole test program, so the readers run in a child
        // process. A failed expectation there would not reach the parent; the exit code does
        // instead, 3 for the envelope reader and 4 for the manifest reader.
        const auto end = vlm::test::runInChild (
            [&]
            {
                if (readSigned (text, key().publicKey).error != "not a JSON object")
                    ::_exit (3);
                if (parseManifest (text, testRules()).error != "not a JSON object")
                    ::_exit (4);
            });
        EXPECT_TRUE (end.finished) << bytes.substr (0, 20) << ": " << end.describe();
    }
    // Forty ASCII digits never reach the parser: each number is kept as its own text.
    EXPECT_EQ (readSigned (raw ("{\"format\":[" + std::string (40, '3') + "]}"), key().publicKey).error,
               "not in a format this build reads");
}

// Three kinds of case fix the order. A plugin of 5 with a bad version reports the plugin, and a
// bad version with a sequence of 0 reports the version. The list holding a tab in its first note
// and nothing in its second reports the empty note, so all notes pass check 8 before check 9 looks
// at any of them.
TEST (ParseManifest, EachCheckGivesItsSentenceInOrder)
{
    const auto note = [] (int length) { return jsonString (std::string ((size_t) length, 'n')); };
    std::string fortyOne = "[";
    for (int i = 0; i < 41; ++i)
        fortyOne += (i > 0 ? ", " : "") + jsonString ("note");
    fortyOne += "]";
    const std::string base = "https://updates.example.com/velmora/";
    // The base is 36 characters and the ending 4, so a total of 301 takes a stem of 261. The
    // address is otherwise acceptable, which leaves its length as the only reason to refuse it.
    const auto packageOf = [&] (int totalLength)
    {
        const auto stem = std::string ((size_t) (totalLength - (int) base.size() - 4), 'p');
        return jsonString (base + stem + ".pkg");
    };

    struct Case
    {
        // Pairs of a field and the raw JSON to put in its place. An empty string stands for
        // leaving the field out, as nothing after the colon would not be JSON.
        std::vector<std::pair<std::string, std::string>> replace;
        const char* error;
    };
    // Numbers are judged by how they are written: 1.0 and 1e3 are whole in value but refused. The
    // sequence 9007199254740992 is 2^53, one above the largest accepted, and 2^64 + 5 would come
    // out as an acceptable 5 if it were let wrap in 64 bits. The size 268435457 is one byte over
    // 256 MB. Letter case counts for both the plugin and the package's ending.
    const Case cases[] = {
        // 1: plugin
        { { { "plugin", "\"Velmora\"" } }, "it's another plug-in's" },
        { { { "plugin", "" } }, "it's another plug-in's" },
        { { { "plugin", "5" }, { "version", "\"x\"" } }, "it's another plug-in's" },
        // 2: version
        { { { "version", "\"2.1\"" } }, "the version isn't three whole numbers" },
        { { { "version", "2" }, { "sequence", "0" } }, "the version isn't three whole numbers" },
        // 3: sequence
        { { { "sequence", "0" } }, "the sequence isn't a whole number from 1" },
        { { { "sequence", "-1" } }, "the sequence isn't a whole number from 1" },
        { { { "sequence", "1.0" } }, "the sequence isn't a whole number from 1" },
        { { { "sequence", "1e3" } }, "the sequence isn't a whole number from 1" },
        { { { "sequence", "9007199254740992" } }, "the sequence isn't a whole number from 1" },
        { { { "sequence", "18446744073709551621" } }, "the sequence isn't a whole number from 1" }, // 2^64 + 5
        { { { "sequence", "\"7\"" } }, "the sequence isn't a whole number from 1" },
        { { { "sequence", "" } }, "the sequence isn't a whole number from 1" },
        // 4: package
        { { { "package", "" } }, "the package isn't under the plug-in's own address" },
        { { { "package", "\"http://updates.example.com/velmora/x.pkg\"" } },
          "the package isn't under the plug-in's own address" },
        { { { "package", jsonString (base + "../x.pkg") } }, "the package isn't under the plug-in's own address" },
        { { { "package", jsonString (base + "x.PKG") } }, "the package isn't under the plug-in's own address" },
        { { { "package", jsonString (base + "x.pkg?y=1") } }, "the package isn't under the plug-in's own address" },
        { { { "package", packageOf (301) } }, "the package isn't under the plug-in's own address" },
        // 5: size
        { { { "size", "0" } }, "the size isn't a whole number of bytes, up to 256 MB" },
        { { { "size", "268435457" } }, "the size isn't a whole number of bytes, up to 256 MB" },
        { { { "size", "12.5" } }, "the size isn't a whole number of bytes, up to 256 MB" },
        // 6: sha256
        { { { "sha256", "" } }, "the SHA-256 isn't 64 hex digits" },
        { { { "sha256", jsonString (std::string (63, 'a')) } }, "the SHA-256 isn't 64 hex digits" },
        { { { "sha256", jsonString (std::string (65, 'a')) } }, "the SHA-256 isn't 64 hex digits" },
        { { { "sha256", jsonString (std::string (63, 'a') + "g") } }, "the SHA-256 isn't 64 hex digits" },
        // 7: notes
        { { { "notes", "" } }, "the notes aren't a list, or there are too many" },
        { { { "notes", "\"text\"" } }, "the notes aren't a list, or there are too many" },
        { { { "notes", fortyOne } }, "the notes aren't a list, or there are too many" },
        // 8: each note
        { { { "notes", "[\"   \"]" } }, "a note is empty, too long or not text" },
        { { { "notes", "[5]" } }, "a note is empty, too long or not text" },
        { { { "notes", "[" + note (401) + "]" } }, "a note is empty, too long or not text" },
        { { { "notes", "[\"a\\tb\", \"\"]" } }, "a note is empty, too long or not text" },
        // 9: control characters
        { { { "notes", "[\"a\\tb\"]" } }, "a note holds a control character" },
        { { { "notes", "[\"a\\u007fb\"]" } }, "a note holds a control character" },
        { { { "notes", "[\"a\\nb\"]" } }, "a note holds a control character" },
    };
    for (const auto& c : cases)
    {
        const auto text = manifestJson (c.replace);
        const auto result = parseManifest (juce::String::fromUTF8 (text.c_str()), testRules());
        EXPECT_FALSE (result.manifest) << text;
        EXPECT_EQ (result.error, c.error) << text;
    }
}

TEST (ParseManifest, RefusesOversizedAndMalformedTextBeforeTheChecks)
{
    // The pad's value alone fills the 65536 bytes of the limit, so the text around it is what
    // takes the manifest over.
    const auto big = manifestJson ({ { "pad", jsonString (std::string (65536, 'x')) } });
    EXPECT_EQ (parseManifest (juce::String (big), testRules()).error, "longer than 64 KB");
    EXPECT_EQ (parseManifest ("[]", testRules()).error, "not a JSON object");
    // Only 147 characters long, so it is the depth of the brackets that is refused.
    EXPECT_EQ (parseManifest (juce::String (nested (70)), testRules()).error, "not a JSON object");
    // JSON allows no leading zero, so the whole text is refused before the size is looked at and
    // the size's own sentence isn't used.
    EXPECT_EQ (parseManifest (juce::String (manifestJson ({ { "size", "01" } })), testRules()).error,
               "not a JSON object");

    auto rules = testRules();
    // A plain comparison would call two empty ids equal; rules without an id must match no
    // manifest, not even one whose plugin is empty.
    rules.pluginId = {};
    EXPECT_EQ (parseManifest (juce::String (manifestJson ({ { "plugin", "\"\"" } })), rules).error,
               "it's another plug-in's");
    rules = testRules();
    // The package does lie under this base, so a prefix test alone would accept it. The refusal
    // shows that https is demanded whatever the rules hold.
    rules.packageBase = "http://updates.example.com/velmora/";
    EXPECT_EQ (
        parseManifest (juce::String (manifestJson ({ { "package", "\"http://updates.example.com/velmora/x.pkg\"" } })),
                       rules)
            .error,
        "the package isn't under the plug-in's own address");
}

TEST (ParseManifest, AcceptsTheLimitsAndKeepsEveryField)
{
    const std::string base = "https://updates.example.com/velmora/";
    const auto package300 = base + std::string (300 - base.size() - 4, 'p') + ".pkg";
    std::string forty = "[";
    for (int i = 0; i < 40; ++i)
        forty += (i > 0 ? ", " : "") + jsonString ("note " + std::to_string (i));
    forty += "]";
    // The limit counts characters: this note passes with 401 bytes, while 401 plain letters are
    // refused in the table above.
    const auto longNote = std::string (399, 'x') + "\xc3\xa9"; // 400 characters, 401 bytes

    struct Case
    {
        std::vector<std::pair<std::string, std::string>> replace;
    };
    // These sit just inside the limits refused above: a sequence of 2^53 - 1, exactly 256 MB, 300
    // characters of address, forty notes. An empty list of notes is fine, though an empty note is
    // not. The tab at the end of a note passes because notes are trimmed before the search for
    // control characters, whereas a tab between letters stays and is refused. An unknown field is
    // ignored, even with a nested value.
    const Case cases[] = {
        { { { "sequence", "1" } } },
        { { { "sequence", "9007199254740991" } } },
        { { { "size", "268435456" } } },
        { { { "sha256", jsonString (std::string (64, 'F')) } } },
        { { { "package", jsonString (package300) } } },
        { { { "notes", "[]" } } },
        { { { "notes", forty } } },
        { { { "notes", "[" + jsonString (longNote) + "]" } } },
        { { { "notes", "[\"ends with a tab\\t\"]" } } },
        { { { "extra", "{\"deep\": [[1.5e3]]}" } } },
    };
    for (const auto& c : cases)
    {
        const auto text = manifestJson (c.replace);
        const auto result = parseManifest (juce::String::fromUTF8 (text.c_str()), testRules());
        EXPECT_TRUE (result.manifest) << text << " -> " << result.error;
        EXPECT_TRUE (result.error.isEmpty());
    }

    // The hash is 00ff and sixty letters A, 64 digits in all, so its first three bytes are 0x00,
    // 0xff and 0xaa. That shows the order of the digits and that capitals are read.
    const auto text = manifestJson ({ { "sha256", jsonString ("00ff" + std::string (60, 'A')) },
                                      { "notes", "[\"  Faster start  \", \"Fixes\"]" } });
    const auto result = parseManifest (juce::String (text), testRules());
    ASSERT_TRUE (result.manifest) << result.error;
    const auto& m = *result.manifest;
    EXPECT_EQ (m.plugin, "velmora");
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ (m.version, (Version { 2, 2, 0 }));
    EXPECT_EQ (m.sequence, 7);
    EXPECT_EQ (m.package, "https://updates.example.com/velmora/v2/update-2.2.0.pkg");
    EXPECT_EQ (m.size, 1024);
    EXPECT_EQ (m.sha256[0], 0x00);
    EXPECT_EQ (m.sha256[1], 0xff);
    EXPECT_EQ (m.sha256[2], 0xaa);
    EXPECT_EQ (m.notes, juce::StringArray ({ "Faster start", "Fixes" }));
}

TEST (ReadLatest, PassesEnvelopeFailuresOnAndParsesTheSignedManifest)
{
    const auto good = envelope (manifestJson(), key());
    const auto result = readLatest (good, key().publicKey, testRules());
    ASSERT_TRUE (result.manifest) << result.error;
    EXPECT_EQ (result.manifest->sequence, 7);

    // The envelope is the one just accepted; only the public key differs.
    EXPECT_EQ (readLatest (good, SigningKey::fromSeed (8).publicKey, testRules()).error, "the signature doesn't check");
    // The signature is right here, so the error comes from the manifest's fields and reaches the
    // caller unchanged.
    EXPECT_EQ (
        readLatest (envelope (manifestJson ({ { "plugin", "\"other\"" } }), key()), key().publicKey, testRules()).error,
        "it's another plug-in's");
}
