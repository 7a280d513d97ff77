/*
 * Turns typed text into a pick by cutting it into words and matching them against the names in the
 * desk's table. The first number splits the words: those before it are compared with strip names,
 * those after it go to fitControl, which handles program banks, plain controls and controls with
 * targets differently. Typed text and names both pass through wordsOf, so case, punctuation and
 * short forms are treated alike on both sides. Strips and controls are tried in table order and
 * the first fit wins.
 */
#include "consoles/QuickEntry.h"

#include <algorithm>

namespace vlm::desks
{

namespace detail
{

namespace
{

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}
bool isLetter (char c) noexcept
{
    return c >= 'a' && c <= 'z';
}

char lowered (char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char> (c - 'A' + 'a') : c;
}

bool startsWith (std::string_view word, std::string_view start) noexcept
{
    // substr stops at the end of the word, so a word shorter than the start compares unequal.
    return word.substr (0, start.size()) == start;
}

bool matches (std::string_view typed, std::string_view nameWord) noexcept
{
    // "matrix" is not a prefix of its plural, so the short form would miss "Matrices".
    return startsWith (nameWord, typed) || (typed == "matrix" && nameWord == "matrices");
}

} // namespace

std::vector<std::string> wordsOf (std::string_view text)
{
    std::vector<std::string> words;
    std::string word;

    const auto finish = [&]
    {
        // Neighbouring separators, as in "12, msb", would otherwise add empty words.
        if (word.empty())
            return;

        // Replaced only once the word is complete, so "grp" becomes "group" while "grps" stays as
        // typed.
        if (word == "grp")
            word = "group";
        else if (word == "mtx")
            word = "matrix";
        else if (word == "pc")
            word = "program";

        words.push_back (std::move (word));
        word.clear();
    };

    for (const char raw : text)
    {
        const char c = lowered (raw);

        if (! isDigit (c) && ! isLetter (c))
        {
            finish();
            continue;
        }

        // A word holds either digits or letters, so its last character tells which. "In5" gives
        // "in" and "5".
        if (! word.empty() && isDigit (word.back()) != isDigit (c))
            finish();

        word += c;
    }

    finish();
    return words;
}

bool startsWordsOf (std::span<const std::string> typed, std::string_view name)
{
    if (typed.empty())
        return true;

    const auto nameWords = wordsOf (name);
    std::size_t next = 0;

    for (const auto& word : typed)
    {
        // Taking the earliest match leaves the most name words for the rest. "s 3" fits "Send Aux
        // 3" by skipping "aux", while "aux send" does not fit "Send Aux".
        while (next < nameWords.size() && ! matches (word, nameWords[next]))
            ++next;

        if (next == nameWords.size())
            return false;

        ++next;
    }

    return true;
}

} // namespace detail

namespace
{

constexpr int kProgram = 31;

// Words split at every change between letters and digits, so one starting with a digit is all digits.
bool startsWithDigit (const std::string& word) noexcept
{
    return ! word.empty() && word[0] >= '0' && word[0] <= '9';
}

bool isNumberWord (const std::string& word, std::size_t maxDigits) noexcept
{
    return startsWithDigit (word) && word.size() <= maxDigits;
}

// Expects digits only and does not check for overflow; callers limit the length to three or four
// digits first.
int numberOf (const std::string& word) noexcept
{
    int value = 0;

    for (const char c : word)
        value = value * 10 + (c - '0');

    return value;
}

// Fills the banks of a program change from pairs of "msb" or "lsb" and a number 0..127.
bool readBanks (std::span<const std::string> words, Pick& pick)
{
    // The loop reads words in pairs, so an odd count would run past the end. No words is fine and
    // leaves both banks at −1; a bank given twice keeps the later value.
    if (words.size() % 2 != 0)
        return false;

    for (std::size_t i = 0; i < words.size(); i += 2)
    {
        const auto& key = words[i];
        const auto& number = words[i + 1];

        if ((key != "msb" && key != "lsb") || ! isNumberWord (number, 3) || numberOf (number) > 127)
            return false;

        (key == "msb" ? pick.bankMsb : pick.bankLsb) = numberOf (number);
    }

    return true;
}

bool fitControl (const Control& c, std::span<const std::string> words, Pick& pick)
{
    pick.target = 1;
    pick.bankMsb = -1;
    pick.bankLsb = -1;

    if (c.kind == kProgram)
        return readBanks (words, pick);

    if (c.targetCount <= 0)
        return words.empty() || detail::startsWordsOf (words, c.name);

    // The last word is the target and the rest must match the name: "send aux 3" looks for "send
    // aux" and takes target 3. Without a trailing number such a control never fits.
    if (words.empty() || ! isNumberWord (words.back(), 4))
        return false;

    const int target = numberOf (words.back());

    if (target < 1 || target > c.targetCount || ! detail::startsWordsOf (words.first (words.size() - 1), c.name))
        return false;

    pick.target = target;
    return true;
}

} // namespace

std::optional<Pick> find (const Desk& desk, std::string_view typed)
{
    const auto words = detail::wordsOf (typed);
    std::size_t numberAt = 0;

    while (numberAt < words.size() && ! startsWithDigit (words[numberAt]))
        ++numberAt;

    // Without a number there is no instance to choose, and more than four digits is refused before
    // numberOf runs.
    if (numberAt == words.size() || words[numberAt].size() > 4)
        return {};

    const std::span<const std::string> all (words);
    const auto stripWords = all.first (numberAt);
    const auto controlWords = all.subspan (numberAt + 1);
    const int shown = numberOf (words[numberAt]);
    // With no strip words the text would fit the name of any strip, so "5 mute" is tried on the
    // first strip alone.
    const uint64_t stripsToTry = stripWords.empty() ? std::min<uint64_t> (desk.stripCount, 1) : desk.stripCount;

    for (uint64_t si = 0; si < stripsToTry; ++si)
    {
        const Strip& s = desk.strips[si];
        // numberBase is the number shown for the first instance. With a base of 0, typing 0 gives
        // index 0, which becomes instance 1 in the pick.
        const int index = shown - s.numberBase;

        if (s.controlCount == 0 || index < 0 || index >= s.count || ! detail::startsWordsOf (stripWords, s.plural))
            continue;

        for (uint64_t ci = 0; ci < s.controlCount; ++ci)
        {
            Pick pick { static_cast<int32_t> (si), index + 1, static_cast<int32_t> (ci), 1, -1, -1 };

            if (fitControl (s.controls[ci], controlWords, pick))
                return pick;
        }
    }

    return {};
}

} // namespace vlm::desks
