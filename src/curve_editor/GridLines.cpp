/*
 * Builds flat lists of grid lines, placed by lane value (0..127) or by share of the clip (0..1).
 * timeLines checks the frame, then passes it to the seconds or the musical builder, which divide
 * by its span without checking again. Each builder works in its own unit, walks whole multiples of
 * a step and converts to shares as it calls addTime, which drops lines outside the view. Pixel
 * spacing decides which minor, snap and beat lines appear and which bars are numbered.
 */
#include "curve_editor/GridLines.h"

#include "consoles/LawTables.h"

#include <cmath>

namespace vlm::grid
{

namespace
{
constexpr double kEps = 1e-9;

juce::String wholeNumber (double v)
{
    return juce::String ((juce::int64) std::llround (v));
}

bool inView (double x, const TimeFrame& f) noexcept
{
    return x >= f.viewStart - kEps && x <= f.viewEnd + kEps;
}

void addTime (std::vector<TimeLine>& out, const TimeFrame& f, double x, LineInk ink, juce::String label = {})
{
    if (inView (x, f))
        out.push_back ({ x, ink, std::move (label) });
}

void secondsGrid (std::vector<TimeLine>& out, const TimeFrame& f, double length)
{
    const auto viewSeconds = (f.viewEnd - f.viewStart) * length;
    const auto start = f.viewStart * length;
    const auto end = f.viewEnd * length;
    const auto major = secondsStep (viewSeconds, f.width);
    const auto minor = major / 4.0;

    // A major step from the table is at least 64 px wide, so its quarters pass; only the 600 s
    // fallback can fail. A 20000 s view 600 px wide would put the 150 s quarters 4.5 px apart, so
    // they are left out.
    if (minor / viewSeconds * f.width >= 7.0)
    {
        for (auto i = (long long) std::floor (start / minor); (double) i * minor <= end + kEps; ++i)
        {
            const auto t = (double) i * minor;
            // Multiples of four fall on major lines, and the clip's end gets its own line in
            // timeLines.
            if (i == 0 || i % 4 == 0 || t >= length)
                continue;
            addTime (out, f, t / length, LineInk::minor);
        }
    }

    for (auto k = (long long) std::floor (start / major); (double) k * major <= end + kEps; ++k)
    {
        const auto t = (double) k * major;
        addTime (out, f, t / length, LineInk::wash, secondsLabel (t, major));
    }
}

void musicalGrid (std::vector<TimeLine>& out, const TimeFrame& f)
{
    const auto q = f.quarters;
    const auto bar = f.barQuarters;
    const auto beat = f.beatQuarters;
    const auto p = f.width / ((f.viewEnd - f.viewStart) * q);
    const auto start = f.viewStart * q;
    const auto end = f.viewEnd * q;

    const auto step = f.snapStep * q;
    // Snap lines must add something to the beats: a step of 0.5 or 1.5 beats passes, a step of one
    // or two beats does not.
    const auto offBeat = step < beat - kEps || std::abs (std::fmod (step, beat)) > kEps;
    if (step > 0.0 && offBeat && step * p >= 7.0)
    {
        for (auto k = std::max (1LL, (long long) std::floor (start / step));
             (double) k * step <= end + kEps && (double) k * step < q - kEps; ++k)
            addTime (out, f, (double) k * step / q, LineInk::snap);
    }

    if (beat > 0.0 && beat * p >= 5.0)
    {
        const auto labelled = beat * p >= 56.0;
        for (auto k = std::max (1LL, (long long) std::floor (start / beat));; ++k)
        {
            const auto t = (double) k * beat;
            if (t > end + kEps || t >= q - kEps)
                break;
            juce::String label;
            if (labelled && bar > 0.0)
            {
                // kEps keeps a quotient just under a whole number from losing a bar or beat. With
                // bar 4 and beat 1, t = 5 gives j = 1, m = 1 and the label 2.2; m = 0 is a bar
                // line, numbered below.
                const auto j = (long long) std::floor (t / bar + kEps);
                const auto m = (long long) std::floor ((t - (double) j * bar) / beat + kEps);
                if (m > 0)
                    label = wholeNumber ((double) j + 1.0) + "." + wholeNumber ((double) m + 1.0);
            }
            addTime (out, f, t / q, LineInk::stripe, label);
        }
    }

    if (bar > 0.0)
    {
        long long group = 1;
        // Bars 8 px wide double the group to 4 (32 px), so bars 1, 5 and 9 are numbered while the
        // bars between keep plain lines.
        while ((double) group * bar * p < 26.0 && group < 4096)
            group *= 2;
        for (auto k = (long long) std::floor (start / bar);; ++k)
        {
            const auto t = (double) k * bar;
            if (t > end + kEps || t > q + kEps)
                break;
            const auto label = (k % group == 0 && t < q - kEps) ? wholeNumber ((double) k + 1.0) : juce::String();
            addTime (out, f, t / q, LineInk::wash, label);
        }
    }
}
} // namespace

double tempoStep (double spanBpm) noexcept
{
    for (const auto s : { 1.0, 2.0, 5.0, 10.0, 20.0, 25.0, 50.0, 100.0 })
        if (spanBpm / s <= 8.0)
            return s;
    return 200.0;
}

std::vector<ValueLine> tempoLines (double low, double high, double baseBpm)
{
    std::vector<ValueLine> out;
    if (! std::isfinite (low) || ! std::isfinite (high) || ! std::isfinite (baseBpm) || high <= low || baseBpm <= 0.0)
        return out;

    const auto lowBpm = low * baseBpm;
    const auto highBpm = high * baseBpm;
    // For 0.8 to 1.2 of 125 BPM the span is 50: too many steps at 5, five at 10, so s is 10. The
    // 110 line then lands at (0.88 - 0.8) * 127 / 0.4 = 25.4.
    const auto s = tempoStep (highBpm - lowBpm);
    // Ranges are stored as floats: 0.8f of 125 BPM is 100.0000015, which must still draw 100.
    constexpr double kFloatSlack = 1e-6;
    for (auto m = std::ceil (lowBpm / s - kFloatSlack) * s; m <= highBpm + kFloatSlack * s; m += s)
        out.push_back (
            { (m / baseBpm - low) * 127.0 / (high - low), LineInk::stripe, wholeNumber (m), LabelInk::faint });

    out.push_back ({ 0.0, LineInk::wash, {}, LabelInk::faint });
    out.push_back ({ 127.0, LineInk::wash, {}, LabelInk::faint });
    return out;
}

std::vector<ValueLine> consoleLines (vlm::desks::Scale law)
{
    std::vector<ValueLine> out { { 0.0, LineInk::wash, {}, LabelInk::faint },
                                 { 127.0, LineInk::wash, {}, LabelInk::faint } };
    // A tick at 0 or 127 is listed as well as the unlabelled edge line already there.
    for (const auto& tick : vlm::desks::ticksOf (law))
        out.push_back ({ tick.value, tick.major ? LineInk::wash : LineInk::stripe, juce::String::fromUTF8 (tick.label),
                         tick.major ? LabelInk::secondary : LabelInk::faint });
    return out;
}

std::vector<ValueLine> plainLines()
{
    std::vector<ValueLine> out;
    for (const auto v : { 0, 32, 64, 96, 127 })
        out.push_back (
            { (double) v, (v == 0 || v == 127) ? LineInk::wash : LineInk::stripe, juce::String (v), LabelInk::faint });
    return out;
}

double secondsStep (double viewSeconds, double width) noexcept
{
    // A 10 s view 600 px wide gives 60 px at 1 s, just short, and 120 px at 2 s, so 2 is returned.
    // viewSeconds must be above zero.
    for (const auto v : { 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0 })
        if (v / viewSeconds * width >= 64.0)
            return v;
    return 600.0;
}

juce::String secondsLabel (double t, double step)
{
    // The decimals follow the step, not t, so the labels of one grid match: 0.025 needs three,
    // 0.25 two.
    if (step < 0.1)
        return juce::String (t, 3) + " s";
    if (step < 1.0)
        return juce::String (t, 2) + " s";
    return wholeNumber (t) + " s";
}

std::vector<TimeLine> timeLines (const TimeFrame& frame)
{
    std::vector<TimeLine> out;
    const auto span = frame.viewEnd - frame.viewStart;
    // The negated comparisons also refuse a NaN span or width.
    if (! (span > 0.0) || ! (frame.width > 0.0) || ! std::isfinite (frame.seconds) || ! std::isfinite (frame.quarters))
        return out;

    if (frame.quarters > 0.0)
        musicalGrid (out, frame);
    else
        secondsGrid (out, frame, std::max (frame.seconds, 0.01));

    if (frame.viewStart - kEps <= 1.0 && 1.0 <= frame.viewEnd + kEps)
        out.push_back ({ 1.0, LineInk::wash, {} });
    return out;
}

} // namespace vlm::grid
