#include "model/Parameters.h"

#include "model/ValueTexts.h"

#include <cmath>
#include <string>

namespace fwk::params
{
float HeldFloat::get() const noexcept
{
    // Until a value is set the framework's own value is the default.
    const auto v = played.load (std::memory_order_acquire);
    return std::isnan (v) ? juce::AudioParameterFloat::get() : v;
}

float HeldFloat::getValue() const
{
    const auto v = held.load (std::memory_order_acquire);
    return std::isnan (v) ? convertTo0to1 (get()) : v;
}

void HeldFloat::setValue (float newValue)
{
    // The value the copy plays is snapped, as the framework snaps it; the host's is kept as it
    // came, within the normalised range.
    held.store (std::isnan (newValue) ? newValue : juce::jlimit (0.0f, 1.0f, newValue), std::memory_order_release);
    const auto plain = convertFrom0to1 (newValue);
    played.store (plain, std::memory_order_release);
    valueChanged (plain);
}

bool HeldFloat::isBetweenSteps() const noexcept
{
    const auto v = held.load (std::memory_order_acquire);
    return ! std::isnan (v) && v != stepOf (v);
}

void HeldFloat::holdRestored (float normalised) noexcept
{
    const auto own = get();
    const bool fits = normalised >= 0.0f && normalised <= 1.0f && convertFrom0to1 (normalised) == own;
    held.store (fits ? normalised : convertTo0to1 (own), std::memory_order_release);
}

std::unique_ptr<juce::AudioParameterFloat> makeParameter (const Spec& spec)
{
    const auto textOf = [] (const juce::String& shared, const char* text)
    { return shared.isNotEmpty() ? shared : juce::String (juce::CharPointer_UTF8 (text)); };

    auto attributes = juce::AudioParameterFloatAttributes().withLabel (textOf (spec.labelText, spec.label));

    // The host's maximum text length is ignored: our texts are short and a cut note name or
    // signature would read as a different value.
    if (spec.toText)
        attributes =
            attributes.withStringFromValueFunction ([s = &spec] (float value, int) { return s->toText (value); });

    // The framework's own parsing reads "nan" as NaN, which would reach the host as a normalised
    // value, and lets a huge exponent wrap ("1e4294967296" reads as 1); plain numbers go through
    // our saturating parser instead. Text that is not a number counts as 0 (then limited to the
    // range), as any other unreadable text does.
    attributes = attributes.withValueFromStringFunction (
        [s = &spec] (const juce::String& text)
        {
            const auto value = s->fromText ? s->fromText (text) : vlm::decimalFromText (text);
            return std::isnan (value) ? 0.0f : value;
        });

    return std::make_unique<HeldFloat> (juce::ParameterID { textOf (spec.idText, spec.id), spec.versionHint },
                                        textOf (spec.nameText, spec.name), spec.range, spec.defaultValue, attributes);
}
} // namespace fwk::params

namespace vlm
{
namespace
{
using fwk::params::Spec;

// Slots 1 to 88 came first and the other fields and slots were appended as they arrived, which is
// why the host order is not simply slot by slot: hosts that address parameters by position rely on
// every existing parameter keeping its place.
constexpr int kFirstSlots = 88;
constexpr int kNumTexts = kMaxSlots * kNumFields * 2;

// The skew that puts a Duration of 16 at the middle of the slider, as the framework's
// setSkewForCentre would compute it.
float durationSkew()
{
    return (float) (std::log (0.5) / std::log ((16.0 - 0.1) / (999.0 - 0.1)));
}

juce::NormalisableRange<float> steps (float minimum, float maximum, float step = 1.0f)
{
    return { minimum, maximum, step };
}

template <size_t N> void pickOneOf (Spec& spec, const std::array<const char*, N>& names, int defaultIndex)
{
    spec.range = steps (0.0f, (float) (N - 1));
    spec.defaultValue = (float) defaultIndex;
    spec.toText = detail::namesFor (names.data(), (int) N);
    spec.fromText = detail::parseNames (names.data(), (int) N);
}

/** One slot field's Spec record; `texts` holds every id followed by its name. */
Spec slotSpec (const std::vector<std::string>& texts, int slot, Field field, int versionHint)
{
    const auto at = (size_t) (2 * (kNumFields * slot + (int) field));

    Spec spec;
    spec.id = texts[at].c_str();
    spec.name = texts[at + 1].c_str();
    spec.versionHint = versionHint;
    spec.range = steps (0.0f, 127.0f);

    switch (field)
    {
    case Field::on:
        spec.range = steps (0.0f, 1.0f);
        spec.defaultValue = slot < 2 ? 1.0f : 0.0f;
        spec.toText = onOffText;
        spec.fromText = onOffFromText;
        break;

    case Field::note:
    {
        const int defaultNote = 36 + slot % kFirstSlots;
        spec.defaultValue = (float) defaultNote;
        spec.toText = [] (float v) { return noteName (detail::roundedIndex (v, 0, 127)); };
        spec.fromText = [defaultNote] (const juce::String& text) { return (float) noteFromString (text, defaultNote); };
        break;
    }

    case Field::cc:
        spec.defaultValue = (float) (21 + slot % kFirstSlots);
        break;

    case Field::ch:
        spec.range = steps (1.0f, 16.0f);
        spec.defaultValue = 1.0f;
        break;

    case Field::start:
        spec.defaultValue = 0.0f;
        break;

    case Field::end:
        spec.defaultValue = 127.0f;
        break;

    case Field::mode:
        pickOneOf (spec, kModeNames, (int) TimeMode::bars);
        break;

    case Field::len:
        spec.range = juce::NormalisableRange<float> (0.1f, 999.0f, 0.01f, durationSkew());
        spec.defaultValue = 2.0f;
        spec.toText = [] (float v) { return trimmedNumber (v); };
        spec.fromText = decimalFromText;
        break;

    case Field::bpm:
        spec.range = steps (10.0f, 600.0f, 0.01f);
        spec.defaultValue = 120.0f;
        spec.label = "BPM";
        spec.toText = [] (float v) { return trimmedNumber (v); };
        spec.fromText = decimalFromText;
        break;

    case Field::sig:
        spec.range = steps (0.0f, (float) (kNumSignatures - 1));
        spec.defaultValue = (float) kDefaultSignature;
        spec.toText = [] (float v) { return signatureName (detail::roundedIndex (v, 0, kNumSignatures - 1)); };
        spec.fromText = [] (const juce::String& text) { return (float) signatureFromText (text, kDefaultSignature); };
        break;

    case Field::curve:
        pickOneOf (spec, kCurveNames, (int) CurveKind::drawn);
        break;

    case Field::tsrc:
        pickOneOf (spec, kTempoSourceNames, (int) TempoSource::slot);
        break;

    case Field::msg:
        pickOneOf (spec, kMessageNames, (int) SlotMessage::cc);
        break;

    case Field::beat:
        pickOneOf (spec, kBeatUnitNames, (int) BeatUnit::quarter);
        break;

    case Field::nrpn:
        spec.range = steps (0.0f, 16383.0f);
        spec.defaultValue = 0.0f;
        spec.toText = [] (float v) { return nrpnText (detail::roundedIndex (v, 0, 16383)); };
        spec.fromText = [] (const juce::String& text) { return (float) nrpnFromText (text, 0); };
        break;

    case Field::grid:
        pickOneOf (spec, kStartGridNames, (int) StartGrid::key);
        break;
    }

    return spec;
}

template <size_t N> Spec copySpec (const char* id, const char* name, const std::array<const char*, N>& names)
{
    Spec spec;
    spec.id = id;
    spec.name = name;
    spec.versionHint = 1;
    pickOneOf (spec, names, 0);
    return spec;
}
} // namespace

juce::String paramId (int slot, Field field)
{
    return "s" + juce::String (slot + 1) + "_" + kFieldIds[(size_t) field];
}

const std::vector<fwk::params::Spec>& parameterSpecs()
{
    // Each slot's id and name, the id of slot index i and field f at 2 * (16 * i + f). Reserved to
    // the final size so that no text moves: Spec records point into these strings.
    static const std::vector<std::string> texts = []
    {
        std::vector<std::string> t;
        t.reserve ((size_t) kNumTexts);

        for (int slot = 0; slot < kMaxSlots; ++slot)
        {
            const auto number = std::to_string (slot + 1);

            for (int f = 0; f < kNumFields; ++f)
            {
                t.push_back ("s" + number + "_" + kFieldIds[(size_t) f]);
                t.push_back ("S" + number + " " + kFieldNames[(size_t) f]);
            }
        }

        return t;
    }();

    static const std::vector<Spec> specs = []
    {
        std::vector<Spec> v;
        v.reserve ((size_t) kNumParameters);

        const auto add = [&v] (int slot, Field field, int hint) { v.push_back (slotSpec (texts, slot, field, hint)); };

        for (int slot = 0; slot < kFirstSlots; ++slot)
            for (int f = (int) Field::on; f <= (int) Field::curve; ++f)
                add (slot, (Field) f, 1);

        v.push_back (copySpec ("output", "Output", kOutputNames));
        v.push_back (copySpec ("thru", "MIDI Thru", kThruNames));

        for (const auto field : { Field::tsrc, Field::msg, Field::beat })
            for (int slot = 0; slot < kFirstSlots; ++slot)
                add (slot, field, 2);

        for (int slot = 0; slot < kFirstSlots; ++slot)
            add (slot, Field::nrpn, 3);

        for (int slot = kFirstSlots; slot < kMaxSlots; ++slot)
            for (int f = (int) Field::on; f <= (int) Field::nrpn; ++f)
                add (slot, (Field) f, 4);

        for (int slot = 0; slot < kMaxSlots; ++slot)
            add (slot, Field::grid, 5);

        jassert ((int) v.size() == kNumParameters);

        for (auto& spec : v)
        {
            spec.idText = juce::String (juce::CharPointer_UTF8 (spec.id));
            spec.nameText = juce::String (juce::CharPointer_UTF8 (spec.name));
            spec.labelText = juce::String (juce::CharPointer_UTF8 (spec.label));
        }

        return v;
    }();

    return specs;
}

} // namespace vlm
