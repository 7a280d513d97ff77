#pragma once

#include <array>
#include <cstdint>

namespace vlm
{

/** The 16 per-slot fields, in the order their host parameters and records use. */
enum class Field : int
{
    on, note, cc, ch, start, end, mode, len, bpm, sig, curve, tsrc, msg, beat, nrpn, grid
};

inline constexpr int kNumFields = 16;
inline constexpr int kMaxSlots = 256;

/** A slot's message kind (field "msg"). 31 is the program-change kind: the Message parameter
    cannot hold it, the slot-settings reader reports it for a slot that holds a program change. */
enum class SlotMessage : int
{
    cc, cc14, pitchBend, nrpn, nrpn14, mute, sceneRecall, dcaAssign, socketGain, mixSelect,
    sendLevel, groupAssign, pad, phantom48V, color, ahmSendLevel, ahmSendMute, ahmPlayback,
    ahmZoneSource, ahmRoomSource, ahmDivider, ccSwitch, consoleCc, nrpn14Switch, yamahaLevel,
    yamahaValue, yamahaOn, quNrpn, quPan, quSwitch, quAssign, programChange
};

inline constexpr int kNumMessageNames = 31;

enum class Output : int { velmoraPort, downTheStrip, both };
enum class Thru : int { allButTriggers, all, none };
/** The Beat Unit field, 0..5. */
enum class BeatUnit : std::uint8_t { half, dottedHalf, quarter, dottedQuarter, eighth, dottedEighth };
/** The Starts On field, 0..4. */
enum class StartGrid : std::uint8_t { key, eighth, beat, half, bar };
enum class TimeMode : int { seconds, beats, bars };
enum class CurveKind : int { linear, exponential, logarithmic, sCurve, drawn };
enum class TempoSource : int { slot, host };

inline constexpr std::array<const char*, kNumFields> kFieldIds {
    "on", "note", "cc", "ch", "start", "end", "mode", "len",
    "bpm", "sig", "curve", "tsrc", "msg", "beat", "nrpn", "grid"
};

inline constexpr std::array<const char*, kNumFields> kFieldNames {
    "Enabled", "Trigger Note", "CC Number", "MIDI Channel", "Start Value", "End Value",
    "Time Mode", "Duration", "Tempo (BPM)", "Time Signature", "Curve", "Tempo Source",
    "Message", "Beat Unit", "NRPN Number", "Starts On"
};

inline constexpr std::array<const char*, kNumMessageNames> kMessageNames {
    "CC", "14-bit CC", "Pitch Bend", "NRPN", "14-bit NRPN", "Mute", "Scene Recall",
    "DCA Assign", "Socket Gain", "Mix Select", "Send Level", "Group Assign", "Pad", "48V",
    "Color", "AHM Send Level", "AHM Send Mute", "AHM Playback", "AHM Zone Source",
    "AHM Room Source", "AHM Divider", "CC Switch", "Console CC", "14-bit NRPN Switch",
    "Yamaha Level", "Yamaha Value", "Yamaha On", "Qu NRPN", "Qu Pan", "Qu Switch", "Qu Assign"
};

inline constexpr std::array<const char*, 3> kOutputNames { "Velmora port", "Down the strip", "Both" };
inline constexpr std::array<const char*, 3> kThruNames { "All but triggers", "All", "None" };
inline constexpr std::array<const char*, 2> kTempoSourceNames { "Slot", "MainStage" };
inline constexpr std::array<const char*, 6> kBeatUnitNames {
    "Half", "Dotted Half", "Quarter", "Dotted Quarter", "Eighth", "Dotted Eighth"
};
inline constexpr std::array<const char*, 5> kStartGridNames { "Key", "1/8", "Beat", "1/2", "Bar" };
inline constexpr std::array<const char*, 3> kModeNames { "Seconds", "Beats", "Bars" };
inline constexpr std::array<const char*, 5> kCurveNames {
    "Linear", "Exponential", "Logarithmic", "S-Curve", "Drawn"
};

/** A note value as a fraction of a whole note. */
struct NoteValue
{
    int32_t numerator;
    int32_t denominator;
};

/** Each BeatUnit as a fraction of a whole note. */
inline constexpr std::array<NoteValue, 6> kBeatNotes { {
    { 1, 2 }, { 3, 4 }, { 1, 4 }, { 3, 8 }, { 1, 8 }, { 3, 16 }
} };

} // namespace vlm
