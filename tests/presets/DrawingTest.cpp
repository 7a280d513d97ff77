// Drawings in value trees and the metadata of preset files.

#include "presets/Drawing.h"
#include "presets/PresetMeta.h"
#include "presets/VarNumbers.h"

#include <gtest/gtest.h>

using vlm::presets::readDrawing;
using vlm::presets::writeDrawing;

// Writing appends after the children already there: one other child and three points make four, so
// the first point is child 1. Reading skips the child that is not a point, or the clip would not
// compare equal at the end.
TEST (Drawing, PointsGoOutAndComeBackWithTheirWindows)
{
    vlm::DrawnClip clip;
    clip.add ({ 0.0f, 10.0f, 2, 0.5f, 0.0f, 1.0f });
    clip.add ({ 0.5f, 64.0f, 6, -0.25f, 0.25f, 0.75f });
    clip.add ({ 1.0f, 127.0f, 0, 0.0f, 0.0f, 1.0f });

    juce::ValueTree tree ("slot");
    tree.appendChild (juce::ValueTree ("other"), nullptr);
    writeDrawing (tree, clip);
    ASSERT_EQ (tree.getNumChildren(), 4);

    const auto first = tree.getChild (1);
    EXPECT_EQ (first.getNumProperties(), 4);
    EXPECT_EQ (first.getPropertyName (0).toString(), "x");
    EXPECT_EQ (first.getPropertyName (3).toString(), "bend");
    EXPECT_TRUE (first.getProperty ("x").isDouble());
    EXPECT_TRUE (first.getProperty ("shape").isInt());
    // The second point's window is 0.25 to 0.75, so `from` and `to` join the four usual
    // attributes.
    EXPECT_EQ (tree.getChild (2).getNumProperties(), 6);

    EXPECT_EQ (readDrawing (tree), clip);
}

TEST (Drawing, ReadingTakesDefaultsAndStopsAt256Points)
{
    // The tree holds 301 points, the one with a shape and 300 bare ones, of which the first 256
    // are kept. Shape 12 is held to 7, and a point without a window gets the whole one, 0 to 1.
    juce::ValueTree tree ("slot");
    juce::ValueTree bare ("point");
    bare.setProperty ("shape", 12, nullptr);
    tree.appendChild (bare, nullptr);
    for (int i = 0; i < 300; ++i)
        tree.appendChild (juce::ValueTree ("point"), nullptr);

    const auto clip = readDrawing (tree);
    EXPECT_EQ (clip.count, 256u);
    EXPECT_EQ (clip.points[0].shape, 7);
    EXPECT_EQ (clip.points[0].to, 1.0f);
    EXPECT_EQ (clip.points[0].from, 0.0f);
    EXPECT_EQ (readDrawing (juce::ValueTree ("empty")).count, 0u);

    vlm::DrawnClip none;
    juce::ValueTree written ("slot");
    writeDrawing (written, none);
    EXPECT_EQ (written.getNumChildren(), 0);
}

TEST (PresetMeta, NamesAuthorsTagsAndDescriptions)
{
    juce::ValueTree wrapper ("preset");
    EXPECT_EQ (fwk::params::preset::metaOf (wrapper).name, "Untitled");

    wrapper.setProperty ("name", juce::String::repeatedString ("n", 300), nullptr);
    wrapper.setProperty ("type", "Live", nullptr);
    wrapper.setProperty ("tags", " pad, live ,,Pad, Keys", nullptr);
    wrapper.setProperty ("style", "ignored while tags exist", nullptr);
    wrapper.setProperty ("desc", juce::String::repeatedString ("d", 5000), nullptr);
    auto meta = fwk::params::preset::metaOf (wrapper);
    EXPECT_EQ (meta.name.length(), 256);
    // The type leads the list, then the tags follow, trimmed and without empty ones. Repeats are
    // found without regard to case and the first spelling stays: "live" gives way to "Live" from
    // the type, and "Pad" to "pad".
    EXPECT_EQ (meta.tags, juce::StringArray ({ "Live", "pad", "Keys" }));
    EXPECT_EQ (meta.desc.length(), 4096);
    EXPECT_EQ (meta.author, "");

    wrapper.removeProperty ("tags", nullptr);
    // The style takes the place of the tags once they are gone, and still comes after the type.
    EXPECT_EQ (fwk::params::preset::metaOf (wrapper).tags, juce::StringArray ({ "Live", "ignored while tags exist" }));
}

// Fractions are cut towards zero, values too large stop at the int limits and NaN gives 0. Text is
// read up to the first character that does not fit, so " 42abc" gives 42 and "abc" gives 0.
TEST (VarNumbers, WholeNumbersSaturateInsteadOfOverflowing)
{
    using vlm::presets::intOf;
    EXPECT_EQ (intOf (juce::var (12)), 12);
    EXPECT_EQ (intOf (juce::var (2.9)), 2);
    EXPECT_EQ (intOf (juce::var (-2.9)), -2);
    EXPECT_EQ (intOf (juce::var (1.0e300)), 2147483647);
    EXPECT_EQ (intOf (juce::var (std::nan (""))), 0);
    EXPECT_EQ (intOf (juce::var ((juce::int64) 1 << 40)), 2147483647);
    EXPECT_EQ (intOf (juce::var (" 42abc")), 42);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus is applied.
    EXPECT_EQ (intOf (juce::var ("-99999999999999999999")), -2147483647 - 1);
    EXPECT_EQ (intOf (juce::var ("abc")), 0);
    EXPECT_EQ (intOf (juce::var (true)), 1);

    using vlm::presets::boolOf;
    EXPECT_TRUE (boolOf (juce::var ("yes")));
    EXPECT_TRUE (boolOf (juce::var ("-2147483648")));
    EXPECT_FALSE (boolOf (juce::var ("0")));
    // Truth is not taken from the whole number: 0.5 is true although cutting its fraction would
    // leave 0.
    EXPECT_TRUE (boolOf (juce::var (0.5)));
}
