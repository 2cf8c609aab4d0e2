#include "familytree/FamilyTreeHost.h"

#include "app/Framework.h"
#include "board/OrbelBoard.h"

Framework* FamilyTreeHost::GetApplication()
{
    return Framework::GetApp();
}

Cast* FamilyTreeHost::GetCurrentCast()
{
    return GetGameCast();
}

ConfigFilePlayers* FamilyTreeHost::GetPlayersConfig()
{
    Framework* app = GetApplication();
    return app ? app->GetPlayers() : nullptr;
}

CastMember* FamilyTreeHost::FindBoardMember(const wstring16& boardName)
{
    return FindBoard(boardName, true);
}
