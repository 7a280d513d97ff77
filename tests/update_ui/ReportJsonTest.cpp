/*
 * Checks the JSON writer by itself, first one string at a time against exact quoted output, then a
 * whole report that is compared character for character and read back through JUCE's parser. The
 * exact comparison pins the key order and the escapes, and the parse shows that the escapes still
 * stand for the original text.
 */
#include "update_ui/ReportJson.h"

#include <gtest/gtest.h>

namespace rj = vlm::ui::report_json;

TEST (ReportJson, EveryCharacterIsWrittenAsJsonAllowsIt)
{
    // Code points above U+FFFF need two escapes. U+1F3B9 less 0x10000 is 0xF3B9: its top ten bits,
    // 0x3c, give d83c and its low ten, 0x3b9, give dfb9.
    const std::vector<std::pair<juce::String, juce::String>> rows {
        { "", "\"\"" },
        { "plain text ~!", "\"plain text ~!\"" },
        { "a\"b\\c/d", "\"a\\\"b\\\\c/d\"" },
        { "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\"" },
        { juce::String::charToString (7) + juce::String::charToString (1) + juce::String::charToString (0x1f) +
              juce::String::charToString (0x7f),
          "\"\\u0007\\u0001\\u001f\\u007f\"" },
        { juce::String::fromUTF8 ("\xc3\xa9\xe2\x99\xab\xef\xbf\xbf"), "\"\\u00e9\\u266b\\uffff\"" },
        { juce::String::fromUTF8 ("\xf0\x9f\x8e\xb9"), "\"\\ud83c\\udfb9\"" },
        { juce::String::fromUTF8 ("\xf4\x8f\xbf\xbf"), "\"\\udbff\\udfff\"" },
    };
    for (const auto& [text, expected] : rows)
        EXPECT_EQ (rj::quoted (text), expected) << text;
}

TEST (ReportJson, TheReportHoldsItsSixKeysInOrderOnOneLine)
{
    const auto json = rj::report (true, "It\nbroke", "", "Velmora 2.1.0", "Slots: 4", "line 1\nline 2");
    EXPECT_EQ (json, "{\"kind\":\"bug\",\"text\":\"It\\nbroke\",\"email\":\"\",\"versions\":\"Velmora 2.1.0\","
                     "\"settings\":\"Slots: 4\",\"log\":\"line 1\\nline 2\"}");
    EXPECT_TRUE (rj::report (false, {}, {}, {}, {}, {}).startsWith ("{\"kind\":\"feature\","));

    const auto parsed = juce::JSON::parse (json);
    EXPECT_EQ (parsed["text"].toString(), "It\nbroke");
    EXPECT_EQ (parsed["log"].toString(), "line 1\nline 2");
}
