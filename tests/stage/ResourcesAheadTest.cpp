/*
 * Asks for named resources ahead of use and polls until they are made or the wait gives up. Files
 * registers twelve configurations by name, ResourcesAhead queues the ones still to be made, and a
 * Resources object, when a case has one, makes them on its own thread. Registries and queue are
 * static, so each case has to leave them empty for the next.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/QueuedResources.h"
#include "core/TextFormat.h"
#include "stage/ImageResource.h"
#include "stage/Resources.h"
#include "stage/ResourcesAhead.h"

namespace {

// Twelve tiny configuration files registered by name only, as a delayed
// entry is: the first lookup reads one.
struct Files {
    testsupport::TempDir dir;
    std::vector<wstring16> names;

    Files()
    {
        for (int i = 0; i < 12; ++i) {
            const std::string file = dir.Path() + "/m" + std::to_string(i) + ".cfg";
            testsupport::WriteFile(file, "[s]\nk=" + std::to_string(i) + "\n");
            names.push_back(TextFormat::Format(u"CFG_AHEAD_%d", i));
            Resources::RegisterCfgName(names.back(), AsciiTo16(file));
        }
    }
    ~Files()
    {
        Resources::ClearAllQueuedResources();
        Resources::DestroyCfgs();
    }
    int Made() const
    {
        int made = 0;
        for (const wstring16& name : names)
            made += Resources::IsCreated(RESOURCE_CONFIGS, name);
        return made;
    }
};

}  // namespace

TEST(ResourcesAhead, TheLoaderMakesWhatWasAskedInGroupsOfTenAndTheWaitThenEnds)
{
    Files files;
    Resources loader;
    ResourcesAhead ahead;
    ahead.Ask(RESOURCE_CONFIGS, files.names);
    EXPECT_TRUE(ahead.IsAsking());
    int polls = 0;
    // The second bound ends the loop even if Waiting never returns false.
    while (ahead.Waiting(5000) && polls < 5000) {
        ++polls;
        SDL_Delay(2);
    }
    EXPECT_LT(polls, 5000);
    EXPECT_EQ(files.Made(), 12) << "made on the loader thread before the wait ended";
    EXPECT_FALSE(ahead.IsAsking());
    QueuedResources left;
    EXPECT_FALSE(Resources::GetFirstUnloadedQueuedResource(left)) << "the groups are off the queue";
    loader.Stop();
}

TEST(ResourcesAhead, WithoutALoaderTheWaitEndsAfterItsPollsAndNothingIsMade)
{
    Files files;
    ResourcesAhead ahead;
    ahead.Ask(RESOURCE_CONFIGS, files.names);
    int polls = 0;
    // The argument is a number of polls: Waiting(3) answers true three times and then false.
    while (ahead.Waiting(3))
        ++polls;
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(files.Made(), 0);
    QueuedResources left;
    // Giving up also takes the unmade groups off the queue, so a later loader does not find them.
    EXPECT_FALSE(Resources::GetFirstUnloadedQueuedResource(left));
}

TEST(ResourcesAhead, WhatIsMadeAlreadyOrCannotBeMadeIsNotAskedFor)
{
    Files files;
    // This lookup makes the first configuration, so asking for it below has nothing left to do.
    ASSERT_NE(Resources::GetCfg(files.names[0]), nullptr);
    ResourcesAhead ahead;
    // A made configuration, a name nobody registered, and a picture that
    // has no file to be made from.
    auto* sheet = new ImageResource(1, 1, 4, 4, nullptr, false);
    Resources::RegisterImageResource(sheet, u"img_ahead_only_in_memory");
    ahead.Ask(RESOURCE_CONFIGS, {files.names[0], u""});
    ahead.Ask(RESOURCE_IMAGES, {u"img_ahead_only_in_memory", u"img_ahead_never_registered"});
    EXPECT_FALSE(ahead.IsAsking());
    EXPECT_FALSE(ahead.Waiting(100)) << "nothing to wait for";
    // Files clears only the queue and the configurations, so the sheet has to be removed here.
    Resources::PurgeImageResource(u"img_ahead_only_in_memory");
}
