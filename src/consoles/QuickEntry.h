#pragma once

#include "consoles/Targets.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::desks
{

/** Reads quick-entry text such as "in 5 send aux 3", "dca 1 mute" or "program 12, msb 1"
    into a pick of the console: the words before the first number choose a strip, the number
    its instance (as shown), the words after it a control and its target. Every typed word
    only has to start a word of the name, in order. Empty when nothing fits. Any thread. */
std::optional<Pick> find (const Desk& desk, std::string_view typed);

namespace detail
{

/** The text lower-cased (ASCII) and cut into words of letters and digits; a word also ends
    where letters meet digits. The short forms grp, mtx and pc become group, matrix and
    program. */
std::vector<std::string> wordsOf (std::string_view text);

/** Whether each typed word, in order, starts a later word of the name than the word before
    it matched (the first such word is taken). The typed word "matrix" also matches the name
    word "matrices", so that "mtx" reaches strips named either way. True for no words. */
bool startsWordsOf (std::span<const std::string> typed, std::string_view name);

} // namespace detail

} // namespace vlm::desks
