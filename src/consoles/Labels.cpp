/*
 * Builds the names that picks of console controls are shown under. labelOf joins strip, instance
 * number and control for one pick, using numberName and controlName; labelOfMany tries to shorten
 * a list to a range or a count and falls back on labelOf. The functions keep no state and do not
 * check their picks, so callers must pass picks that are valid for the desk.
 */
#include "consoles/Labels.h"

namespace vlm::desks
{

namespace
{

// Compared with the raw byte in Control::kind, so it must stay equal to what the program rows
// store.
constexpr int kProgram = 31;

// True when each value is one above the value before it, in list order: 3, 4, 5 passes, but 5, 4,
// 3 and 3, 3 do not. The member pointer lets one loop serve both numbers and targets.
bool isRun (std::span<const Pick> picks, int Pick::*field) noexcept
{
    for (std::size_t i = 1; i < picks.size(); ++i)
        if (picks[i].*field != picks[i - 1].*field + 1)
            return false;

    return true;
}

} // namespace

std::string numberName (const Strip& strip, int n)
{
    if (strip.letterNumbers)
    {
        std::string text;
        // Eight instances share a letter: n = 8 gives A8 and n = 9 gives B1. The letters stay
        // within A to Z up to n = 208.
        text += static_cast<char> ('A' + (n - 1) / 8);
        text += static_cast<char> ('0' + (n - 1) % 8 + 1);
        return text;
    }

    return std::to_string (n + strip.numberBase - 1);
}

std::string controlName (const Control& control, int target)
{
    std::string text (control.name);

    if (control.targetCount > 0)
        text += " " + std::to_string (target);

    return text;
}

std::string labelOf (const Desk& desk, const Pick& pick)
{
    const Strip& s = stripOf (desk, pick);
    const Control& c = controlOf (desk, pick);
    std::string text (s.singular);

    // A program label leaves out the control name and shows the banks that are set; negative means
    // unset, so bank 0 still appears.
    if (c.kind == kProgram)
    {
        text += " " + numberName (s, pick.number);

        if (pick.bankMsb >= 0)
            text += std::string (kLabelSeparator) + "Bank MSB " + std::to_string (pick.bankMsb);

        if (pick.bankLsb >= 0)
            text += std::string (kLabelSeparator) + "Bank LSB " + std::to_string (pick.bankLsb);

        return text;
    }

    if (! s.single)
        text += " " + numberName (s, pick.number);

    return text + kLabelSeparator + controlName (c, pick.target);
}

std::string labelOfMany (const Desk& desk, std::span<const Pick> picks)
{
    if (picks.empty())
        return {};

    const Pick& first = picks.front();

    if (picks.size() == 1)
        return labelOf (desk, first);

    bool sameControl = true;
    bool sameTarget = true;
    bool sameNumber = true;

    for (const auto& p : picks)
    {
        // Control is compared together with strip because controls are listed per strip.
        sameControl = sameControl && p.strip == first.strip && p.control == first.control;
        sameTarget = sameTarget && p.target == first.target;
        sameNumber = sameNumber && p.number == first.number;
    }

    const auto count = std::to_string (picks.size());

    if (sameControl)
    {
        const Strip& s = stripOf (desk, first);
        const Control& c = controlOf (desk, first);

        if (sameTarget)
        {
            if (isRun (picks, &Pick::number))
                return std::string (s.plural) + " " + numberName (s, first.number) + " to " +
                       numberName (s, picks.back().number) + kLabelSeparator + controlName (c, first.target);

            return count + " " + s.plural + kLabelSeparator + controlName (c, first.target);
        }

        // Uses the bare control name, since controlName would add a single target. Targets 5, 6, 7
        // end in "5 to 7"; targets 5 and 7 end in "(2 of them)".
        if (sameNumber && c.targetCount > 0)
        {
            auto text = std::string (s.singular) + " " + numberName (s, first.number) + kLabelSeparator + c.name;

            if (isRun (picks, &Pick::target))
                return text + " " + std::to_string (first.target) + " to " + std::to_string (picks.back().target);

            return text + " (" + count + " of them)";
        }
    }

    return labelOf (desk, first) + " and " + std::to_string (picks.size() - 1) + " more";
}

} // namespace vlm::desks
