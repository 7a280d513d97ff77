#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vlm::test
{

/** The readers of outside input beside the saved state, each fed arbitrary bytes: a crash, a
    sanitizer report or a hang is a fault, and so is a broken promise of the reader, for which
    the harness returns false. Each harness is its own libFuzzer target (scripts/fuzz.sh) and runs
    over its seed corpus in every test build (OutsideCorpusTest). */
namespace fuzz
{
/** A preset file: the full parse, the listing head and the import check read it alike. */
bool presetFile (const uint8_t* data, size_t size);

/** A pack: parsed, its usable presets picked, the import check. */
bool pack (const uint8_t* data, size_t size);

/** updates.xml read through the update store: every value within its range. */
bool updatesFile (const uint8_t* data, size_t size);

/** An update envelope and a manifest: both readers, and readLatest. */
bool updateAnswer (const uint8_t* data, size_t size);

/** A favourites or library settings file. */
bool libraryJson (const uint8_t* data, size_t size);

/** The per-user settings.xml: every setting within its range after a load. */
bool settingsFile (const uint8_t* data, size_t size);

/** The span edits on a clip and numbers taken from the bytes: no NaN is ever written. */
bool spanEdits (const uint8_t* data, size_t size);

/** Text typed into the editor through every reader of it: numbers always finite and within
    each reader's range, slot names within their limit, folder names the listing shows. */
bool typedText (const uint8_t* data, size_t size);

struct Harness
{
    const char* name; // also the seed folder's name under tests/fuzz/corpus
    bool (*run) (const uint8_t*, size_t);
};

/** Every harness above, by name. */
const std::vector<Harness>& harnesses();
} // namespace fuzz

} // namespace vlm::test
