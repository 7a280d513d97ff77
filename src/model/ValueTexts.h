#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <functional>

/** How parameter values read as text and how typed text becomes a value: On/Off, note names,
    plain numbers, name tables, time signatures and NRPN numbers. The host shows these texts and
    the editor reuses them in its fields and summaries.

    Every function is pure (the note functions also read the middle-C setting once per call), keeps
    no state, takes no lock and never depends on the process locale; any thread may call them.
    They build juce::String results, so they allocate: the audio thread does not call them.

    Parsers never fail loudly: text they cannot read gives the fallback they were handed, and every
    integer read from text saturates instead of wrapping. */
namespace vlm
{

/** A time signature: beats per bar over the note value of a beat. */
struct Signature
{
    int32_t numerator;
    int32_t denominator;
};

inline constexpr int kNumSignatures = 693;
inline constexpr int kDefaultSignature = 2; // 4/4

namespace detail
{
/** The signature table: ten common signatures first, then n/d for every denominator in turn and
    every numerator 1 to 99 that is not already listed. */
constexpr std::array<Signature, kNumSignatures> makeSignatures()
{
    constexpr std::array<Signature, 10> common{
        {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {3, 8}, {6, 8}, {9, 8}, {12, 8}}};
    constexpr std::array<int32_t, 7> denominators{1, 2, 4, 8, 16, 32, 64};

    std::array<Signature, kNumSignatures> table{};
    size_t next = 0;

    for (const auto& s : common)
        table[next++] = s;

    for (const auto d : denominators)
    {
        for (int32_t n = 1; n <= 99; ++n)
        {
            bool isCommon = false;

            for (const auto& s : common)
                isCommon = isCommon || (s.numerator == n && s.denominator == d);

            if (!isCommon)
                table[next++] = {n, d};
        }
    }

    return table;
}
} // namespace detail

/** Every time signature a slot can hold; the Time Signature parameter stores an index into it. */
inline constexpr std::array<Signature, kNumSignatures> kSignatures = detail::makeSignatures();

/** The denominators the editor offers and that typed signatures snap to (1 is not among them). */
inline constexpr std::array<int32_t, 6> kChoosableDenominators{2, 4, 8, 16, 32, 64};

//==============================================================================
/** "On" when the value is above 0.5, else "Off". */
juce::String onOffText (float value);

/** 1 for "on" (any case) or text whose leading integer is not zero ("1", "-2", "7 dB"); else 0. */
float onOffFromText (const juce::String& text);

/** The note's name with its octave under the current middle-C setting: "C3" for 60 when middle C
    is C3, "C4" when it is C4. Sharps only; the note is clamped to 0 to 127. */
juce::String noteName (int note);

/** Reads "60", "C3", "c#3", "Db3", "E-1" as a note 0 to 127 (clamped) under the current middle-C
    setting; `fallback` for anything else. The editor passes -1 and accepts a result of 0 or more. */
int noteFromString (const juce::String& text, int fallback);

/** `x` with two decimals, then trailing zeros and a trailing point removed: 2 gives "2", 2.5
    gives "2.5", 0.25 gives "0.25". */
juce::String trimmedNumber (double x);

/** The Duration and Tempo parser: "," reads as ".", then the leading decimal number of the text,
    0 when there is none. Finite always: a number beyond the float range gives the largest float
    of its sign. The parameter's range limits the result. */
float decimalFromText (const juce::String& text);

/** The first index of the pair in kSignatures, or -1 when the table does not hold it. */
int signatureIndexOf (int numerator, int denominator) noexcept;

/** "numerator/denominator" of the signature at the index (clamped to the table). */
juce::String signatureName (int index);

/** Reads "7/8" (denominator snapped to the choosable ones, numerator clamped to 99) or a bare
    numerator "3" (meaning 3/4) as an index into kSignatures; `fallback` for anything else. */
int signatureFromText (const juce::String& text, int fallback);

/** The number clamped to 0 to 16383, written as MSB "/" LSB: 130 gives "1/2". */
juce::String nrpnText (int nrpn);

/** Reads one number 0 to 16383 ("16383", "3FFFh", "0x3FFF") or MSB and LSB 0 to 127 separated by
    "/", spaces or tabs ("1/2", "1 2"); `fallback` for anything else. */
int nrpnFromText (const juce::String& text, int fallback);

namespace detail
{
/** `value` rounded half away from zero and clamped to lo..hi; NaN gives lo. */
int roundedIndex (float value, int lo, int hi);

/** The text's leading integer after white space, with an optional sign; 0 when there is none.
    Saturates at the int range instead of wrapping. */
int leadingInt (const juce::String& text);

/** The nearest of the choosable denominators; a tie goes to the smaller one. */
int nearestChoosableDenominator (int64_t denominator);

/** One part of an NRPN text: decimal, "0x.." or "..h" hexadecimal, at most five digits, an
    all-zero fraction allowed ("12.0"); the value when it is 0 to `max`, else -1. */
int nrpnPart (juce::String text, int max);

/** The value text of a parameter that picks one of `count` names: the name at the rounded,
    clamped value. `names` must outlive the function (the name tables are constants). */
std::function<juce::String (float)> namesFor (const char* const* names, int count);

/** The matching parser: the index of the first name equal to the trimmed text ignoring (ASCII)
    case, else the text's leading integer clamped to 0 to count - 1. */
std::function<float (const juce::String&)> parseNames (const char* const* names, int count);
} // namespace detail

} // namespace vlm
