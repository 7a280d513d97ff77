#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

/** Byte-level helpers for the log tests: files are compared as raw bytes, never as text. */
namespace vlm::test::logfiles
{
inline std::string readBytes (const juce::File& f)
{
    juce::MemoryBlock block;
    if (! f.existsAsFile() || ! f.loadFileAsData (block))
        return {};
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

inline void writeBytes (const juce::File& f, const std::string& bytes)
{
    f.getParentDirectory().createDirectory();
    ASSERT_TRUE (f.replaceWithData (bytes.data(), bytes.size()));
}

/** Numbered lines of `width` bytes each (line feed included) until `total` bytes; the last line
    is shortened so the size is exact. */
inline std::string numberedLines (size_t total, size_t width = 50, const std::string& prefix = "line")
{
    std::string out;
    for (int i = 0; out.size() < total; ++i)
    {
        auto line = prefix + " " + std::to_string (i) + " ";
        line.resize (width - 1, 'x');
        out += line + "\n";
    }
    out.resize (total);
    if (! out.empty())
        out.back() = '\n';
    return out;
}

inline std::vector<std::string> splitLines (const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (auto lf = text.find ('\n'); lf != std::string::npos; lf = text.find ('\n', from))
    {
        lines.push_back (text.substr (from, lf - from));
        from = lf + 1;
    }
    EXPECT_EQ (from, text.size()) << "text does not end with a whole line";
    return lines;
}

/** The message part of a log line, after checking the stamp's shape. */
inline std::string messageOf (const std::string& line)
{
    static const std::regex shape (R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  )");
    EXPECT_TRUE (std::regex_search (line, shape)) << line;
    return line.size() >= 21 ? line.substr (21) : std::string();
}


} // namespace vlm::test::logfiles
