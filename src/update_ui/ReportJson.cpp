/*
 * Joins the report from fixed keys and values that each pass through quoted(), so a quote typed by
 * the user stays part of its value. quoted() walks whole characters and leaves the numeric escapes
 * to escapeUnit().
 */
#include "update_ui/ReportJson.h"

namespace vlm::ui::report_json
{
namespace
{
void escapeUnit (juce::MemoryOutputStream& out, uint32_t unit)
{
    out << "\\u" << juce::String::toHexString ((int) unit).paddedLeft ('0', 4);
}
} // namespace

juce::String quoted (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out << '"';
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = (uint32_t) p.getAndAdvance();
        switch (c)
        {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\b':
            out << "\\b";
            break;
        case '\f':
            out << "\\f";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        default:
            // The upper bound leaves out 0x7f, a control character, which is escaped below.
            if (c >= 0x20 && c < 0x7f)
                out << (char) c;
            else if (c >= 0x10000 && c <= 0x10ffff)
            {
                // The offset above 0x10000 has 20 bits, ten for each half. For 0x1f600 it is
                // 0xf600: the high part 0x3d gives d83d, the low part 0x200 gives de00.
                escapeUnit (out, 0xd800 + ((c - 0x10000) >> 10));
                escapeUnit (out, 0xdc00 + ((c - 0x10000) & 0x3ff));
            }
            else
                escapeUnit (out, c & 0xffff);
            break;
        }
    }
    out << '"';
    return out.toString();
}

juce::String report (bool bug, const juce::String& text, const juce::String& email, const juce::String& versions,
                     const juce::String& settings, const juce::String& log)
{
    return "{\"kind\":" + quoted (bug ? "bug" : "feature") + ",\"text\":" + quoted (text) +
           ",\"email\":" + quoted (email) + ",\"versions\":" + quoted (versions) +
           ",\"settings\":" + quoted (settings) + ",\"log\":" + quoted (log) + "}";
}

} // namespace vlm::ui::report_json
