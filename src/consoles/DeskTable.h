#pragma once

#include "model/Fields.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vlm::desks
{

/** The value law of a console control: how a slot value 0..127 reads on the console.
    Values above 28 can occur in a row written by another version; they read as onOff. */
enum class Scale : uint8_t
{
    level,
    gain,
    frequency,
    hpf,
    width,
    type,
    onOff,
    ahm,
    preamp,
    trim,
    ahmGain,
    dliveGain,
    color,
    source,
    trigger,
    raw,
    x32,
    roland,
    ends,
    pan,
    percent,
    ah14,
    cq,
    pan14,
    yamaha,
    pan63,
    qu,
    pan37,
    dlive
};

inline constexpr int kNumScales = 29;

/** The message kind a control row stores, as the byte the row holds. */
constexpr uint8_t kindByte (SlotMessage kind) noexcept
{
    return static_cast<uint8_t> (kind);
}

/** One automatable control of a kind of channel strip.

    Generic rows (`base` −1 and no `numbers`) take their wire number from the strip's `first`;
    table rows take it from `base` + instance × `stride` or from the `numbers` list (laid out
    target by target, `columns` entries each, when `columns` is set). */
struct Control
{
    const char* name = nullptr;
    uint8_t param = 0;
    Scale scale = Scale::level;
    uint8_t kind = 0;
    int32_t targetCount = 0;
    const char* targetName = nullptr;
    int32_t targetChannelOffset = 0;
    int32_t targetFirst = 0;
    int32_t base = -1;
    int32_t stride = 1;
    const uint16_t* numbers = nullptr;
    uint64_t numberCount = 0;
    int32_t channelOffset = 0;
    const uint8_t* channels = nullptr;
    uint64_t channelCount = 0;
    int32_t value = 0;
    int32_t targetStride = 1;
    int32_t columns = 0;
};

/** One kind of channel strip of a console ("Inputs", "DCAs" …) with its instances 1..count. */
struct Strip
{
    const char* plural = nullptr;
    const char* singular = nullptr;
    int32_t count = 0;
    int32_t channelOffset = 0;
    int32_t first = 0;
    const Control* controls = nullptr;
    uint64_t controlCount = 0;
    int32_t numberBase = 1;
    bool letterNumbers = false;
    bool single = false;
    const char* hint = nullptr;
};

/** One mixing console. Rows never change; any thread may read them without locking. */
struct Desk
{
    const char* id = nullptr;
    const char* maker = nullptr;
    const char* model = nullptr;
    const char* shortName = nullptr;
    int32_t firstChannel = 1;
    int32_t lastChannel = 1;
    const Strip* strips = nullptr;
    uint64_t stripCount = 0;
    const char* citation = nullptr;
    const char* note = nullptr;
    bool plainMidi = false;
    int32_t gapMs = 0;
    int32_t skippedNrpn = -1;
};

inline constexpr int kNumDesks = 26;

/** The 26 consoles; a console's index here is how the running system refers to it. */
extern const std::array<Desk, kNumDesks> kDesks;

/** The plain-MIDI pseudo-console behind the CC picker ("midi-cc"); not part of kDesks. */
extern const Desk kMidiCcs;

/** The index in kDesks of the console with exactly this id, or −1 (also for "midi-cc").
    Any thread; no allocation. */
int deskIndexOf (std::string_view id) noexcept;

/** The strips of a console and the controls of a strip, as spans over the rows. */
inline std::span<const Strip> stripsOf (const Desk& desk) noexcept
{
    return { desk.strips, static_cast<std::size_t> (desk.stripCount) };
}

inline std::span<const Control> controlsOf (const Strip& strip) noexcept
{
    return { strip.controls, static_cast<std::size_t> (strip.controlCount) };
}

} // namespace vlm::desks
