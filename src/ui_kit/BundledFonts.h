#pragma once

#include "ui_kit/FaceMetrics.h"

#include <juce_graphics/juce_graphics.h>

namespace fwk::ui
{

/** The four embedded Inter faces. */
enum class InterFace
{
    light,
    regular,
    semiBold,
    bold
};

/** Which face serves a style: "Semibold", "Semi Bold" or "Medium" (any case) SemiBold; else a
    bold font or a style with "Bold" Bold; else a style with "Light" Light; else Regular. */
InterFace interFaceFor (const juce::String& styleName, bool isBold);

/** The embedded face for a font's style. The four faces are made together on first use (thread-
    safe) and kept until unload; any thread. */
juce::Typeface::Ptr bundledInterTypeface (const juce::Font& font);

/** The embedded face itself. */
juce::Typeface::Ptr bundledInterTypeface (InterFace face);

/** The metrics the embedded face's file states (read once, with the faces). */
const FaceMetrics& bundledInterMetrics (InterFace face);

/** The metrics of `face` when it is one of the embedded faces, else nothing. Any thread. */
std::optional<FaceMetrics> bundledMetricsOf (const juce::Typeface* face);

} // namespace fwk::ui
