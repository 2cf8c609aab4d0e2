/*
 * Turns short texts into a playable board with no screen. Layout writes rows as definition lines
 * for the constructor's text, while Set skips the text and puts types straight onto a board
 * already built. Mode and seed are fixed at construction, so a position plays out the same way
 * each time.
 */
#include "BoardFixture.h"

#include "board/OrbelItemType.h"

namespace boardtest {

std::string Layout(const std::vector<std::string>& rowsTopFirst)
{
    std::string out;
    // The first string gets the highest row: 11 strings start at 10, so they run from rowa down to
    // row0. More than 11 would run past the digits.
    int row = static_cast<int>(rowsTopFirst.size()) - 1;
    for (const std::string& r : rowsTopFirst) {
        const char* hex = "0123456789a";
        out += std::string("row") + hex[row] + "=" + r + "\n";
        --row;
    }
    return out;
}

std::string FullLayout()
{
    return Layout(std::vector<std::string>(11, "1111111111111"));
}

Fixture::Fixture(const std::string& definition, const std::string& board, int seed, int mode,
                 OrbelGame::ImageLookup images)
    : _config(new OrbelBoardConfigText(definition)), _owner(mode)
{
    // The game comes first because the board keeps to it, and the runner needs the board.
    _game.reset(new OrbelGame(&_owner, nullptr, images));
    _board.reset(new OrbelBoard(_game.get(), _config.get(), Debug::S2WS(board), 2, &_owner, seed));
    _runner.reset(new OrbelTurnRunner(_board.get()));
}

int Fixture::TypeOf(char c)
{
    switch (c) {
    case '.': return ItemEmpty;
    case 'M': return ItemMonkey;
    case 'C': return ItemBlackCrow;
    case 'K': return ItemKey;
    case 'D': return ItemDelicate;
    case 'W': return ItemWarming;
    case 'S': return ItemSilverCoin;
    case 'G': return ItemGoldCoin;
    case 'B': return ItemBonusCoin;
    case 'U': return ItemUnswappable;
    default: return c >= 'a' && c <= 'z' ? c - 'a' + 2 : -1;
    }
}

void Fixture::Set(const std::vector<std::string>& rowsBottomFirst)
{
    for (size_t r = 0; r < rowsBottomFirst.size(); ++r)
        for (size_t c = 0; c < rowsBottomFirst[r].size(); ++c) {
            // '-' gives -1, so that cell keeps its item; '.' gives ItemEmpty and clears it.
            int type = TypeOf(rowsBottomFirst[r][c]);
            if (type >= 0) _board->SetItemTypeAt(static_cast<int>(c), static_cast<int>(r), type);
        }
}

std::string ShippedBoardsPath()
{
    return std::string(GAME_DIR) + "/cfg/boards/boards.cfg";
}

}  // namespace boardtest
