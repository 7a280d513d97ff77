#pragma once

#include "FieldFixture.h"
#include "ui_kit/ValueField.h"

namespace vlm::test
{

/** A value field 120 x 40 on the product's Start (0..127), Tempo (10..600 in hundredths) and
    Duration (skewed) parameters, every callback written into the log. */
class ValueFieldFixture : public ProductLook
{
protected:
    ValueFieldFixture()
    {
        field.setBounds (0, 0, 120, 40);
        field.onEditStart = [this] { log.add ("editStart"); };
        field.onChange = [this] { log.add ("change"); };
        field.onEditEnd = [this] { log.add ("editEnd"); };
        field.onTypingDone = [this] { log.add ("typingDone"); };
        field.bind (&start, false);
        setPlain (start, 64.0f);
        setPlain (tempo, 120.0f);
        setPlain (duration, 2.0f);
    }

    void setPlain (juce::RangedAudioParameter& p, float x)
    {
        p.setValueNotifyingHost (p.convertTo0to1 (x));
        field.refresh (false);
        log.clear();
    }

    static float plain (const juce::RangedAudioParameter& p) { return p.convertFrom0to1 (p.getValue()); }

    /** Sends every write through an owner writer that the log sees. */
    void useWriter()
    {
        field.writer = [this] (juce::RangedAudioParameter& p, float v)
        {
            log.add ("writer");
            p.setValueNotifyingHost (v);
        };
    }

    const juce::Point<float> inBox { 60.0f, 27.0f };
    const juce::Point<float> up10 { 60.0f, 17.0f };

    EditLog log;
    RecordingProcessor processor { log };
    juce::RangedAudioParameter& start = processor.add ("s1_start");
    juce::RangedAudioParameter& tempo = processor.add ("s1_bpm");
    juce::RangedAudioParameter& duration = processor.add ("s1_len");
    vlm::ui::ValueField field { "Start" };
    Pointer mouse { field };
};

using Events = std::vector<std::string>;

} // namespace vlm::test
