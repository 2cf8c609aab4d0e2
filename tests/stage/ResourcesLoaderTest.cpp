/*
 * Drives the background loader of Resources through its static queue and registries. Groups writes
 * a listing and its files to disk, Queue hands a section to the loader thread, and the cases poll
 * with WaitFor until the group is reported loaded. Recorder notes what a listener is told and on
 * which thread. Whether the loader really sleeps is read from the Linux /proc entries of the other
 * threads. Since the registries are static, Groups is declared before the loader and so outlives
 * it.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <dirent.h>

#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "core/ConfigFile.h"
#include "core/CueListener.h"
#include "stage/Resources.h"
#include "core/TextFormat.h"

namespace {

// A listing of configuration groups: section G<g> lists CFG_G<g>_<i>, each a
// tiny file of its own, all registered as CFG_GROUPS.
struct Groups {
    testsupport::TempDir dir;

    Groups(int groups, int perGroup)
    {
        // Groups(2, 1) yields section G0 with CFG_G0_0 pointing to c0_0.cfg and section G1 with
        // CFG_G1_0 pointing to c1_0.cfg. Each file stores its own index i under k, so a lookup can
        // later be checked against the right content.
        std::string text;
        for (int g = 0; g < groups; ++g) {
            text += "[G" + std::to_string(g) + "]\n";
            for (int i = 0; i < perGroup; ++i) {
                const std::string file = dir.Path() + "/c" + std::to_string(g) + "_" + std::to_string(i) + ".cfg";
                testsupport::WriteFile(file, "[s]\nk=" + std::to_string(i) + "\n");
                text += "CFG_G" + std::to_string(g) + "_" + std::to_string(i) + "=" + file + "\n";
            }
        }
        const std::string list = dir.Path() + "/groups.cfg";
        testsupport::WriteFile(list, text);
        // The listing is passed to the registry and no pointer is kept here; the destructor
        // empties the registry instead.
        Resources::RegisterCfg(new ConfigFile(AsciiTo16(list), false, false, false, false), u"CFG_GROUPS");
    }
    ~Groups() { Resources::DestroyCfgs(); }

    static wstring16 Section(int g) { return TextFormat::Format(u"G%d", g); }
    static wstring16 Name(int g, int i) { return TextFormat::Format(u"CFG_G%d_%d", g, i); }
};

template <typename Condition>
bool WaitFor(Condition done, int ms = 30000)
{
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from
    // 0xFFFFFFF0 to 0x10 is still 32 ms.
    for (const Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < Uint32(ms);) {
        if (done()) return true;
        SDL_Delay(2);
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    return done();
}

// Records each cue with what was registered at that moment.
struct Recorder : CueListener {
    struct Heard {
        int id;
        ResourceType kind;
        wstring16 cfg, section;
        int user;
        bool nextGroupStarted;
        bool onLoaderThread;
    };
    // Guards heard, which the loader thread appends to while the test thread asks for its size.
    std::mutex mutex;
    std::vector<Heard> heard;
    // Taken when the Recorder is constructed, so it has to be built on the test's own thread.
    std::thread::id mainThread = std::this_thread::get_id();

    void Cue(CueTypes type, int id, ResourceType kind, const wstring16& cfg, const wstring16& section,
             int user) override
    {
        EXPECT_EQ(type, CUE_RESOURCES_LOADED);
        // After G0 the first entry of G1 is looked up, after any other section that of G2; if it
        // exists already, the groups overlapped. The lookup is done before locking, so the mutex
        // is not held during a call into the registries.
        const bool next = Resources::IsCreated(RESOURCE_CONFIGS, Groups::Name(section == u"G0" ? 1 : 2, 0));
        std::lock_guard<std::mutex> lock(mutex);
        heard.push_back({id, kind, cfg, section, user, next, std::this_thread::get_id() != mainThread});
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return heard.size();
    }
};

// How often the process's threads other than the calling one gave up the
// processor of their own accord: a thread that polls does so every time it
// sleeps, one that waits on a condition only when it is woken.
long OtherThreadsVoluntarySwitches()
{
    const std::string self = std::to_string(gettid());
    long total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    while (dirent* entry = readdir(tasks)) {
        const std::string id = entry->d_name;
        // The caller is left out because its own SDL_Delay calls would add to the count.
        if (id == "." || id == ".." || id == self) continue;
        // A thread may end between the listing and this open; the stream then fails and adds
        // nothing.
        std::ifstream status("/proc/self/task/" + id + "/status");
        for (std::string line; std::getline(status, line);) {
            // Matching at position 0 keeps out the nonvoluntary_ctxt_switches line, which contains
            // the same text. The label is 24 characters long, so the number is read from there,
            // and stol skips the blank before it.
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
        }
    }
    closedir(tasks);
    return total;
}

// Waits until every thread of the process but the calling one sleeps and
// stays asleep: in state S at two looks 20 ms apart without having given way
// between them. Then the loader has reached its wait, however slow the
// machine was to run it that far.
bool OtherThreadsAsleep()
{
    const std::string self = std::to_string(gettid());
    DIR* tasks = opendir("/proc/self/task");
    // Failing to look counts as not asleep, so a caller keeps waiting instead of trusting an
    // unknown state.
    if (!tasks) return false;
    bool asleep = true;
    while (dirent* entry = readdir(tasks)) {
        const std::string id = entry->d_name;
        if (id == "." || id == ".." || id == self) continue;
        std::ifstream stat("/proc/self/task/" + id + "/stat");
        std::string line;
        std::getline(stat, line);
        // The thread's name stands in parentheses and may itself hold blanks or a closing one, so
        // the last ')' is searched for. The state letter is two characters on: in "12 (a b) S 1"
        // that is the S. A thread that has gone gives an empty line and is passed over.
        const size_t name = line.rfind(')');
        if (name != std::string::npos && name + 2 < line.size() && line[name + 2] != 'S') asleep = false;
    }
    closedir(tasks);
    return asleep;
}

bool WaitUntilTheLoaderSleeps()
{
    return WaitFor([] {
        // The count is taken before the first look, so a thread that woke and slept again between
        // the two looks shows up as a changed total.
        const long before = OtherThreadsVoluntarySwitches();
        if (!OtherThreadsAsleep()) return false;
        SDL_Delay(20);
        return OtherThreadsAsleep() && OtherThreadsVoluntarySwitches() == before;
    }, 30000);
}

}  // namespace

TEST(ResourcesLoader, AnIdleLoaderSleepsUntilAGroupIsQueuedAndThenLoadsItAtOnce)
{
    Groups groups(1, 1);
    Resources loader;
    ASSERT_TRUE(WaitUntilTheLoaderSleeps());
    const long before = OtherThreadsVoluntarySwitches();
    SDL_Delay(300);
    const long after = OtherThreadsVoluntarySwitches();
    // Both counts are -1 when /proc cannot be read; their difference of 0 would then pass the next
    // check without having measured anything.
    ASSERT_GE(before, 0);
    // A loader that looked every millisecond would have given way some 300 times.
    EXPECT_LT(after - before, 10);
    const unsigned queued = SDL_GetTicks();
    const int id = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", u"G0", nullptr, 0);
    ASSERT_TRUE(WaitFor([id] { return Resources::ResourcesLoadedInQueue(id); }));
    // Measured from just before Queue, so it covers waking the loader, loading one small file and
    // up to one 2 ms polling step.
    EXPECT_LT(SDL_GetTicks() - queued, 200u);
    loader.Stop();
}

TEST(ResourcesLoader, StoppingASleepingLoaderEndsItWithinMilliseconds)
{
    // A paused loader and an idle one are both tried, since Stop has to wake the thread from
    // either state.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "idle");
        Resources loader;
        if (paused) loader.Pause();
        ASSERT_TRUE(WaitUntilTheLoaderSleeps());
        const unsigned stopped = SDL_GetTicks();
        loader.Stop();
        // The clock runs until IsExecuting turns false, so the limit below applies to the thread's
        // end and not just to the return of Stop.
        ASSERT_TRUE(WaitFor([&loader] { return !loader.IsExecuting(); }, 1000));
        EXPECT_LT(SDL_GetTicks() - stopped, 30u);
    }
}

TEST(ResourcesLoader, QueueIdsAscendAndARepeatIsToldApartFromARefusal)
{
    Groups groups(3, 2);
    Resources loader;
    const int first = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", Groups::Section(0), nullptr, 0);
    const int second = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", Groups::Section(1), nullptr, 0);
    EXPECT_GE(first, 1);
    EXPECT_EQ(second, first + 1);
    // The loader may or may not have finished G0 by now; the answer is the same for a queued and a
    // loaded group, so the timing does not matter.
    EXPECT_EQ(Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", Groups::Section(0), nullptr, 0),
              Resources::kAlreadyQueuedOrLoaded);
    EXPECT_EQ(Resources::Queue(RESOURCE_CONFIGS, u"CFG_NOBODY", u"G0", nullptr, 0), Resources::kRefused);
    // A kind outside the known ones is refused before anything is recorded: G2 still counts as
    // never queued at the end of this case.
    EXPECT_EQ(Resources::Queue(static_cast<ResourceType>(9), u"CFG_GROUPS", u"G2", nullptr, 0), Resources::kRefused);

    // Groups load in queue order, so once G1 is loaded G0 must be too.
    ASSERT_TRUE(WaitFor([] { return Resources::ResourcesLoadedInQueue(u"CFG_GROUPS", u"G1"); }));
    EXPECT_TRUE(Resources::ResourcesLoadedInQueue(first));
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_CONFIGS, Groups::Name(1, 1)));

    // Loaded and removed: queuing again is refused as "done already", and
    // only IsGroupLoaded tells the poller it may go on.
    Resources::ClearQueuedResource(u"CFG_GROUPS", u"G0");
    // Clearing a section that is not in the queue has to leave the other entries alone.
    Resources::ClearQueuedResource(u"CFG_GROUPS", u"NotQueued");
    EXPECT_EQ(Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", u"G0", nullptr, 0), Resources::kAlreadyQueuedOrLoaded);
    EXPECT_FALSE(Resources::ResourcesLoadedInQueue(u"CFG_GROUPS", u"G0"));
    EXPECT_TRUE(Resources::ResourcesLoaded(u"CFG_GROUPS", u"G0"));
    EXPECT_TRUE(Resources::IsGroupLoaded(u"CFG_GROUPS", u"G0"));
    EXPECT_TRUE(Resources::IsGroupLoaded(u"CFG_GROUPS", u"G1"));  // still in the queue
    EXPECT_FALSE(Resources::IsGroupLoaded(u"CFG_GROUPS", u"G2"));  // never queued
    loader.Stop();
}

TEST(ResourcesLoader, GroupsLoadInQueueOrderAndEachListenerHearsOnce)
{
    // Thirty files per group make loading take long enough for an overlap between groups to be
    // noticed.
    Groups groups(3, 30);
    Recorder recorder;
    Resources loader;
    const int a = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", u"G0", &recorder, 7);
    const int b = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", u"G1", &recorder, 8);
    const int c = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", u"G2", nullptr, 0);
    // G2 is waited for because it has no listener and so stays in the queue; G0 and G1 leave it
    // after their cues, and a poll on them could miss the loaded state.
    ASSERT_TRUE(WaitFor([] { return Resources::ResourcesLoadedInQueue(u"CFG_GROUPS", u"G2"); }));
    // Both cues are in by now, so the entries are read below without the lock.
    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.heard[0].id, a);
    EXPECT_EQ(recorder.heard[1].id, b);
    for (const auto& heard : recorder.heard) {
        EXPECT_FALSE(heard.nextGroupStarted) << "a group started before the one before it was done";
        EXPECT_TRUE(heard.onLoaderThread);
        EXPECT_EQ(heard.kind, RESOURCE_CONFIGS);
        EXPECT_EQ(heard.cfg, u"CFG_GROUPS");
    }
    EXPECT_EQ(recorder.heard[0].section, u"G0");
    EXPECT_EQ(recorder.heard[0].user, 7);
    EXPECT_EQ(recorder.heard[1].user, 8);
    // Groups with a listener leave the queue; the one without stays, loaded.
    EXPECT_FALSE(Resources::ResourcesLoadedInQueue(a));
    EXPECT_FALSE(Resources::ResourcesInQueue(u"CFG_GROUPS", u"G0"));
    EXPECT_TRUE(Resources::ResourcesLoadedInQueue(c));
    // Leaves time for a wrong second cue to arrive before counting again.
    SDL_Delay(20);
    EXPECT_EQ(recorder.Count(), 2u);
    loader.Stop();
}

TEST(ResourcesLoader, APausedLoaderLeavesQueuedGroupsWaiting)
{
    Groups groups(2, 2);
    Resources loader;
    loader.Pause();
    ASSERT_TRUE(WaitUntilTheLoaderSleeps());  // in its paused wait
    const int a = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", u"G0", nullptr, 0);
    const int b = Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", u"G1", nullptr, 0);
    // Far longer than two tiny files need, so finding nothing loaded means that the pause held.
    SDL_Delay(250);
    EXPECT_FALSE(Resources::ResourcesLoadedInQueue(a));
    EXPECT_FALSE(Resources::IsCreated(RESOURCE_CONFIGS, Groups::Name(0, 0)));
    loader.Resume();
    // Waiting for the later group is enough, as the earlier one has to be finished first.
    ASSERT_TRUE(WaitFor([b] { return Resources::ResourcesLoadedInQueue(b); }));
    EXPECT_TRUE(Resources::ResourcesLoadedInQueue(a));
    loader.Stop();
}

TEST(ResourcesLoader, AGroupOfNamedResourcesMakesWhicheverKindKnowsEachName)
{
    Groups groups(1, 3);
    Resources::RegisterCfgName(u"CFG_SOLO", AsciiTo16(groups.dir.Path() + "/c0_0.cfg"));
    Resources::RegisterSoundName(u"AU_SOLO", u"missing.wav");
    Resources loader;
    // The list mixes a configuration, an empty name, a sound and a name nobody registered; the
    // last two kinds of miss must not keep the group from being reported as loaded.
    const int id = Resources::Queue(nullptr, {u"CFG_SOLO", u"", u"AU_SOLO", u"NOBODY"});
    ASSERT_TRUE(WaitFor([id] { return Resources::ResourcesLoadedInQueue(id); }));
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_CONFIGS, u"CFG_SOLO"));
    // Created means that the object exists, not that its file was read: nothing here writes
    // missing.wav.
    EXPECT_TRUE(Resources::IsCreated(RESOURCE_SOUNDS, u"AU_SOLO"));
    loader.Stop();
    // Groups clears only the configurations, so the sound has to be removed here.
    Resources::DestroySounds();
}

// The main thread looks names up and registers others while the loader
// fills the same registries; every answer must be whole and right.
TEST(ResourcesLoader, LookupsWhileTheLoaderFillsTheRegistriesAreSafe)
{
    const int kGroups = 4;
    const int kPerGroup = 60;
    Groups groups(kGroups, kPerGroup);
    Resources loader;
    for (int g = 0; g < kGroups; ++g) {
        ASSERT_GT(Resources::Queue(RESOURCE_CONFIGS, u"CFG_GROUPS", Groups::Section(g), nullptr, 0), 0);
    }
    int seen = 0;
    int round = 0;
    // The last group is queued last, so its being loaded means that all are. The round limit ends
    // a stuck run, which the assertion after the loop then reports.
    while (!Resources::IsGroupLoaded(u"CFG_GROUPS", Groups::Section(kGroups - 1)) && round < 200000) {
        const int g = round % kGroups;
        // The group changes every round and the index every fourth: round 245 gives g = 1 and i =
        // 61 % 60 = 1. All 240 names are visited once in 240 rounds.
        const int i = (round / kGroups) % kPerGroup;
        if (ConfigFile* cfg = Resources::GetCfg(Groups::Name(g, i))) {
            ASSERT_EQ(cfg->GetCfgFileName(), Groups::Name(g, i));
            ++seen;
        }
        // The names repeat after 500 rounds, so both new and known names are registered while the
        // loader works.
        Resources::RegisterSoundName(TextFormat::Format(u"AU_MAIN%d", round % 500), u"none.wav");
        // The answer is dropped; the call adds another reader, on the mirrored group (0 looks at
        // 3, 1 at 2).
        Resources::IsCreated(RESOURCE_CONFIGS, Groups::Name(kGroups - 1 - g, i));
        ++round;
    }
    ASSERT_TRUE(Resources::IsGroupLoaded(u"CFG_GROUPS", Groups::Section(kGroups - 1)));
    for (int g = 0; g < kGroups; ++g) {
        for (int i = 0; i < kPerGroup; ++i) {
            ConfigFile* cfg = Resources::GetCfg(Groups::Name(g, i));
            ASSERT_NE(cfg, nullptr);
            // The default of -1 equals no index, so a missing value cannot pass as a right one.
            EXPECT_EQ(static_cast<double>(cfg->Value(u"s", u"k", -1.0)), i);
        }
    }
    // At least one lookup succeeded while loading was still under way; otherwise the loop would
    // have tested no overlap at all.
    EXPECT_GT(seen, 0);
    loader.Stop();
}
