/*
 * Turns a board's settings into the lines of text a preview shows. The constructor does all the
 * work: it first decides which limits the board has, then uses those answers both to choose the
 * kind and to build the joined limits, and reads the goal texts last. The texts are looked up by
 * keys made from the board's values, and the results are stored, so they do not follow later
 * changes of the board.
 */
#include "board/OrbelBoardSummary.h"

#include <vector>

#include "board/OrbelBoard.h"
#include "core/TextFormat.h"
#include "stage/Resources.h"

namespace {

// The extra goals whose coins the board must hold (see OrbelBoard).
constexpr int kGoldCoinsGoal = 1;
constexpr int kSilverCoinsGoal = 6;

wstring16 Number(int n)
{
    return TextFormat::Format(u"%d", n);
}

}  // namespace

// Replaces only the first mark; a text without one comes back unchanged.
wstring16 OrbelBoardSummary::WithNumber(const wstring16& text, const wstring16& number)
{
    static const wstring16 mark = u"{n}";
    const size_t at = text.find(mark);
    if (at == wstring16::npos)
        return text;
    return text.substr(0, at) + number + text.substr(at + mark.size());
}

wstring16 OrbelBoardSummary::ClockTime(int seconds)
{
    // Minutes are not split into hours: 3700 seconds give 61:40, and a negative time gives 0:00.
    seconds = seconds < 0 ? 0 : seconds;
    return TextFormat::Format(u"%d:%02d", seconds / 60, seconds % 60);
}

OrbelBoardSummary::OrbelBoardSummary(const OrbelBoard& board)
{
    const bool swaps = board.IsSwapsEnabled() && board.GetSwapsCount() > 0;
    const bool timed = board.IsTimerEnabled() && board.TimerSeconds() > 0;
    // Here 0 is a limit and only a negative number means none, unlike swaps and time, which must
    // be above 0.
    const bool orbels = board.GetMaxItemsToRefillPerRow() >= 0;

    // The kind is named by the board's type, so a new type names its own.
    const wstring16 kindKey = u"PreviewKind_" + board.GetBoardTypeWord();
    _kind = Resources::GetString(kindKey);
    if (timed && !swaps && !orbels)
        _kind = Resources::GetString(u"PreviewKind_timed");

    std::vector<wstring16> limits;
    if (swaps)
        limits.push_back(WithNumber(Resources::GetString(u"PreviewLimitSwaps"), Number(board.GetSwapsCount())));
    if (orbels)
        limits.push_back(
            WithNumber(Resources::GetString(u"PreviewLimitOrbels"), Number(board.GetMaxItemsToRefillPerRow())));
    if (timed)
        limits.push_back(WithNumber(Resources::GetString(u"PreviewLimitTime"), ClockTime(board.TimerSeconds())));
    const wstring16 separator = Resources::GetString(u"PreviewLimitSeparator");
    for (const wstring16& limit : limits)
        _limits += (_limits.empty() ? u"" : separator) + limit;
    if (limits.empty())
        _limits = Resources::GetString(u"PreviewLimits_none");

    _goal = Resources::GetString(TextFormat::Format(u"PreviewGoal%d", board.GetBoardGoal()));
    const int extra = board.GetExtraGoal();
    if ((extra == kGoldCoinsGoal && board.HasGoldCoins()) || (extra == kSilverCoinsGoal && board.HasSilverCoins()))
        _extraGoal = WithNumber(Resources::GetString(TextFormat::Format(u"PreviewExtraGoal%d", extra)),
                                Number(board.GetSilverCoinsRequired()));
}
