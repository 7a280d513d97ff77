/*
 * Checks how an automation travels between an Automation and the value tree a file holds, and what
 * reading does with values out of range. wrapperWith() builds a wrapper by hand, so the reading
 * tests can give attributes that automationTree() would not write. automationOf() turns such a
 * wrapper into an automation, or into an empty optional when the content cannot be taken. The
 * writing tests go the other way and look at the attributes left in the tree.
 */
#include "presets/AutomationFiles.h"
#include "presets/Drawing.h"
#include "presets/PresetFiles.h"
#include "model/ValueTexts.h"

#include <gtest/gtest.h>

using namespace vlm;
using namespace vlm::presets;

namespace
{
/** A wrapper holding a "vlmAutomation" content with the given attributes and n points. */
juce::ValueTree wrapperWith (std::initializer_list<std::pair<const char*, juce::var>> attributes, int points = 2)
{
    juce::ValueTree content (kAutomationType);
    for (const auto& [key, value] : attributes)
        content.setProperty (key, value, nullptr);
    for (int i = 0; i < points; ++i)
    {
        juce::ValueTree p ("point");
        // Points spread evenly from x 0 to 1: three of them lie at 0, 0.5 and 1. A single point
        // takes 0, since 0 / 0 would give a NaN.
        p.setProperty ("x", points > 1 ? (double) i / (points - 1) : 0.0, nullptr);
        p.setProperty ("value", 10.0 * i, nullptr);
        content.appendChild (p, nullptr);
    }
    juce::ValueTree wrapper ("OstraPreset");
    wrapper.appendChild (content, nullptr);
    return wrapper;
}

// Gives the signature as its two numbers, so the cases below do not depend on the order of
// kSignatures. The index must already lie inside the table.
std::pair<int, int> signatureOf (const Automation& a)
{
    const auto& s = kSignatures[(size_t) a.signature];
    return { s.numerator, s.denominator };
}
} // namespace

TEST (AutomationFiles, TreeThenReadGivesTheAutomationBack)
{
    Automation a;
    a.mode = 1;
    a.duration = 3.75f;
    a.signature = signatureFromText ("7/8", 2);
    // One narrowed window and two whole ones, so both written forms of a point make the trip
    // through text.
    a.clip.add ({ 0.0f, 5.0f, 3, 0.0f, 0.25f, 0.75f });
    a.clip.add ({ 0.4f, 100.0f, 6, 0.5f, 0.0f, 1.0f });
    a.clip.add ({ 1.0f, 127.0f, 0, 0.0f, 0.0f, 1.0f });

    auto wrapper =
        fwk::params::preset::parse (fwk::params::preset::wrap (automationTree (a), {}, "Velmora", 3), "Velmora");
    const auto back = automationOf (wrapper);
    ASSERT_TRUE (back.has_value());
    EXPECT_EQ (back->mode, 1);
    EXPECT_FLOAT_EQ (back->duration, 3.75f);
    EXPECT_EQ (back->signature, a.signature);
    EXPECT_EQ (back->clip, a.clip);

    const auto content = wrapper.getChild (0);
    EXPECT_EQ ((int) content["numerator"], 7);
    EXPECT_EQ ((int) content["denominator"], 8);
}

TEST (AutomationFiles, ReadingClampsAndSnapsAsTheFormatSays)
{
    struct Case
    {
        // The values live as long as `cases` because Case is a plain aggregate. A constructor
        // storing the list would leave it pointing at values already gone.
        std::initializer_list<std::pair<const char*, juce::var>> attributes;
        int mode;
        float duration;
        std::pair<int, int> signature;
    };
    // A missing attribute gives mode 2, duration 2 and 4/4. Finite durations are held to 0.1 to
    // 999, so 1e300 gives 999, while inf and nan fall back to 2. Numerators are held to 1 to 99. A
    // denominator halfway between two powers of two takes the lower one: 12 gives 8 and 48 gives
    // 32. Zero and -8 give 2, though 1 stays 1, and 1000 stops at 64.
    const Case cases[] = {
        { {}, 2, 2.0f, { 4, 4 } },
        { { { "mode", 5 }, { "duration", 0 } }, 2, 0.1f, { 4, 4 } },
        { { { "mode", -3 }, { "duration", 5000 } }, 0, 999.0f, { 4, 4 } },
        { { { "duration", "inf" } }, 2, 2.0f, { 4, 4 } },
        { { { "duration", "nan" } }, 2, 2.0f, { 4, 4 } },
        { { { "duration", "1e300" } }, 2, 999.0f, { 4, 4 } },
        { { { "numerator", 7 }, { "denominator", 12 } }, 2, 2.0f, { 7, 8 } },
        { { { "numerator", 150 }, { "denominator", 4 } }, 2, 2.0f, { 99, 4 } },
        { { { "numerator", 3 }, { "denominator", 3 } }, 2, 2.0f, { 3, 2 } },
        { { { "numerator", 5 }, { "denominator", 6 } }, 2, 2.0f, { 5, 4 } },
        { { { "numerator", 5 }, { "denominator", 48 } }, 2, 2.0f, { 5, 32 } },
        { { { "numerator", 5 }, { "denominator", 0 } }, 2, 2.0f, { 5, 2 } },
        { { { "numerator", 5 }, { "denominator", -8 } }, 2, 2.0f, { 5, 2 } },
        { { { "numerator", 5 }, { "denominator", 1 } }, 2, 2.0f, { 5, 1 } },
        { { { "numerator", 0 }, { "denominator", 1000 } }, 2, 2.0f, { 1, 64 } },
        { { { "numerator", "99999999999999999999" }, { "mode", "-99999999999999999999" } }, 0, 2.0f, { 99, 4 } },
    };
    for (const auto& c : cases)
    {
        const auto a = automationOf (wrapperWith (c.attributes));
        ASSERT_TRUE (a.has_value());
        EXPECT_EQ (a->mode, c.mode);
        EXPECT_FLOAT_EQ (a->duration, c.duration);
        EXPECT_EQ (signatureOf (*a), c.signature);
    }
}

TEST (AutomationFiles, NoAutomationWithoutTwoPointsOrTheRightContent)
{
    EXPECT_FALSE (automationOf (wrapperWith ({}, 1)).has_value());
    EXPECT_FALSE (automationOf (wrapperWith ({}, 0)).has_value());
    EXPECT_FALSE (automationOf (wrapperWith ({ { "ostraSchemaVersion", 4 } })).has_value());
    // A version that is no number is refused like one that is too new, not read as if it were
    // missing.
    EXPECT_FALSE (automationOf (wrapperWith ({ { "ostraSchemaVersion", "nan" } })).has_value());
    EXPECT_TRUE (automationOf (wrapperWith ({ { "ostraSchemaVersion", 3 } })).has_value());
    EXPECT_FALSE (automationOf (juce::ValueTree ("OstraPreset")).has_value());

    // The same points and attributes under another type name are refused. A tree's type is fixed
    // when it is made, so the content is copied into a new one.
    auto preset = wrapperWith ({});
    auto content = preset.getChild (0);
    preset.removeChild (0, nullptr);
    juce::ValueTree velmora ("Velmora");
    velmora.copyPropertiesAndChildrenFrom (content, nullptr);
    preset.appendChild (velmora, nullptr);
    EXPECT_FALSE (automationOf (preset).has_value());
}

TEST (AutomationFiles, ReadsAtMost256Points)
{
    const auto a = automationOf (wrapperWith ({}, 300));
    ASSERT_TRUE (a.has_value());
    // Points past the limit are dropped; the automation itself is still accepted.
    EXPECT_EQ (a->clip.size(), 256u);
}

TEST (AutomationFiles, PointAttributesAreWrittenInOrderWithWindowsOnlyWhenNarrowed)
{
    DrawnClip clip;
    clip.add ({ 0.0f, 1.0f, 2, 0.5f, 0.0f, 1.0f });
    clip.add ({ 1.0f, 2.0f, 3, 0.0f, 0.0f, 0.5f });
    juce::ValueTree parent ("p");
    writeDrawing (parent, clip);
    ASSERT_EQ (parent.getNumChildren(), 2);

    const auto first = parent.getChild (0);
    EXPECT_EQ (first.getNumProperties(), 4);
    const char* order[] = { "x", "value", "shape", "bend" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (first.getPropertyName (i).toString(), order[i]);
    EXPECT_TRUE (first["shape"].isInt());

    const auto second = parent.getChild (1);
    // Narrowing one end writes both: `from` is still 0 here, yet it goes out along with `to`.
    EXPECT_EQ (second.getNumProperties(), 6);
    EXPECT_EQ (second.getPropertyName (4).toString(), "from");
    EXPECT_EQ (second.getPropertyName (5).toString(), "to");
}

TEST (AutomationFiles, TreeHoldsTheSignatureIndexToTheTable)
{
    Automation a;
    // An index past the table takes its last entry instead of reading beyond the end.
    a.signature = 5000;
    a.clip.add ({});
    a.clip.add ({ 1.0f, 1.0f });
    const auto tree = automationTree (a);
    EXPECT_EQ ((int) tree["numerator"], kSignatures.back().numerator);
    EXPECT_EQ ((int) tree["denominator"], kSignatures.back().denominator);
    EXPECT_FALSE (tree.hasProperty ("ostraSchemaVersion"));
}
