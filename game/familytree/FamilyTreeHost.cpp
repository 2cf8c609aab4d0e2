#include "familytree/FamilyTreeHost.h"

#include "app/Framework.h"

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
