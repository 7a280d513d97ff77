/*
 * Builds a one-line description of a slot's length from its settings, its duration in seconds and
 * its tempo. The result is either plain text or two texts with a beat glyph between them, which
 * the drawing code measures and paints.
 */
#include "curve_view/LengthReadout.h"

#include "model/ValueTexts.h"
#include "processor/VlmProcessor.h"

namespace vlm::ui
{

NoteText lengthReadout (const VlmProcessor& processor, int slot)
{
    const auto settings = processor.getSlotSettings (slot);
    const auto seconds = juce::String (processor.getSlotSeconds (slot), 3) + " s";
    const auto mode = (vlm::TimeMode) settings.timeMode;
    if (mode != vlm::TimeMode::beats && mode != vlm::TimeMode::bars)
        return { seconds, vlm::BeatUnit::quarter, false, {} };

    // Picks singular or plural. The exact comparison means 1.0 alone is singular; 1.5 and 0.5 read
    // as plural.
    const bool one = settings.duration == 1.0;
    auto length = vlm::trimmedNumber (settings.duration);
    if (mode == vlm::TimeMode::beats)
        length << (one ? " beat at " : " beats at ");
    else
        length << (one ? " bar of " : " bars of ") << vlm::signatureName (settings.signature) << " at ";
    if (settings.followsHostTempo)
        length << "MainStage's ";

    const auto tempo = vlm::playedTempo (settings, processor.getHostTempo());
    const auto tempoPart = tempoText (processor.getTempoEnd (slot), " \xe2\x86\x92 ", tempo);
    const auto dot = juce::String::fromUTF8 ("  \xc2\xb7  ");

    const auto unit = (vlm::BeatUnit) settings.beatUnit;
    // A quarter needs no glyph, so all the text goes in the first part and "BPM" names the unit.
    // Other units split the text around the glyph.
    if (unit == vlm::BeatUnit::quarter)
        return { length + tempoPart + " BPM" + dot + seconds, unit, false, {} };
    return { length, unit, true, " = " + tempoPart + dot + seconds };
}

} // namespace vlm::ui
