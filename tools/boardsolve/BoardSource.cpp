/*
 * Loads the board definitions and the image list of a game folder and builds started boards from
 * them. FromGameFolder goes from the registrations in configs.cfg to the two files they name,
 * testing that each can be opened before it is parsed, so a failure can name its path. The boards
 * it builds share the one game object, definitions and owner held here.
 */
#include "BoardSource.h"

#include <fstream>

#include "board/OrbelBoard.h"

namespace {

// The first field of a registration "path[,options]".
wstring16 RegisteredPath(OrbelBoardConfigText& configs, const wstring16& name)
{
    // The first section that has the name decides. A value without a comma is taken whole, since
    // find then gives npos.
    for (const wstring16& section : configs.Sections()) {
        if (!configs.Has(section, name)) continue;
        wstring16 value = configs.Value(section, name, u"");
        return value.substr(0, value.find(u','));
    }
    return wstring16();
}

bool Readable(const std::string& path)
{
    std::ifstream file(path);
    return static_cast<bool>(file);
}

}  // namespace

// The owner is declared before the game in the class, so it already exists when the game is given
// its address.
BoardSource::BoardSource(std::unique_ptr<OrbelBoardConfigText> boards, const OrbelGame::ImageLookup& images,
                         Arrangement arrangement)
    : _boards(std::move(boards)), _game(&_owner, nullptr, images), _arrangement(std::move(arrangement))
{
}

std::unique_ptr<BoardSource> BoardSource::FromGameFolder(const std::string& folder, std::string& error)
{
    const std::string configsPath = folder + "/cfg/configs.cfg";
    if (!Readable(configsPath)) {
        error = configsPath + " cannot be read";
        return nullptr;
    }
    std::unique_ptr<OrbelBoardConfigText> configs(OrbelBoardConfigText::FromFile(configsPath));
    const wstring16 boardsName = RegisteredPath(*configs, u"CFG_BOARDS");
    const wstring16 imagesName = RegisteredPath(*configs, u"CFG_IMAGES");
    if (boardsName.empty() || imagesName.empty()) {
        error = configsPath + " registers no CFG_BOARDS or no CFG_IMAGES";
        return nullptr;
    }
    const std::string boardsPath = folder + "/" + Debug::WS2S(boardsName);
    const std::string imagesPath = folder + "/" + Debug::WS2S(imagesName);
    for (const std::string& path : {boardsPath, imagesPath})
        if (!Readable(path)) {
            error = path + " cannot be read";
            return nullptr;
        }
    // Shared ownership lets the lookup keep the image list alive after this function returns.
    std::shared_ptr<OrbelBoardConfigText> images(OrbelBoardConfigText::FromFile(imagesPath));
    // An image exists when any group of the image list names it.
    auto lookup = [images](const wstring16& name) {
        for (const wstring16& section : images->Sections())
            if (images->Has(section, name)) return true;
        return false;
    };
    std::unique_ptr<OrbelBoardConfigText> boards(OrbelBoardConfigText::FromFile(boardsPath));
    return std::make_unique<BoardSource>(std::move(boards), lookup);
}

std::vector<wstring16> BoardSource::BoardNames() const
{
    static const wstring16 typePrefix = u"boardtype_";
    std::vector<wstring16> names;
    // A section whose name merely begins with the type prefix is left out too, so no board can be
    // named that way.
    for (const wstring16& section : _boards->Sections())
        if (section != u"boards" && section.compare(0, typePrefix.size(), typePrefix) != 0) names.push_back(section);
    return names;
}

bool BoardSource::HasBoard(const wstring16& name) const
{
    for (const wstring16& board : BoardNames())
        if (board == name) return true;
    return false;
}

std::unique_ptr<OrbelBoard> BoardSource::Build(const wstring16& name, int seed)
{
    auto board = std::make_unique<OrbelBoard>(&_game, _boards.get(), name, 2, &_owner, seed);
    board->SetHelp(1, false);
    board->RestartBoard();
    // The arrangement comes after the restart, so it changes the filled board instead of being
    // overwritten by the fill.
    if (_arrangement) _arrangement(*board);
    return board;
}
