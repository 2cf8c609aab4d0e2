/*
 * Two things are tested: MessageHandler, which passes messages from child to parent, and Thread,
 * which runs OnExecute on a worker. Node writes what it receives to a shared log, so the order of
 * calls across several nodes can be compared. The thread tests poll with a time limit until the
 * worker reaches a state, then check that state.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <atomic>
#include <vector>

#include "core/Thread.h"

namespace {

// Logs the messages that reach it. An id equal to handles stops here with true; anything else goes
// to the base class, which deals with the built-in ids and passes the rest to the parent.
class Node : public MessageHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    unsigned handles = 9999;
    Node(std::vector<std::string>* l, std::string name) : log(l), label(std::move(name)) {}
    void OnAddChild(MessageHandler*) override { log->push_back(label + ":add"); }
    void OnRemoveChild(MessageHandler*) override { log->push_back(label + ":remove"); }
    bool OnMessage(unsigned id, void* p1, void* p2, void* p3, void* p4) override
    {
        if (id == handles) {
            log->push_back(label + ":handled");
            return true;
        }
        return MessageHandler::OnMessage(id, p1, p2, p3, p4);
    }
};

}  // namespace

TEST(MessageHandler, BuiltInIdsComeFirst)
{
    EXPECT_EQ(MessageHandler::MSGID_AddChild, 0u);
    EXPECT_EQ(MessageHandler::MSGID_RemoveChild, 1u);
    EXPECT_GE(MessageHandler::GetNextMSGID(), 2u);
}

TEST(MessageHandler, ReparentingSendsRemoveBeforeAdd)
{
    std::vector<std::string> log;
    Node a(&log, "a"), b(&log, "b"), child(&log, "child");
    // Going from no parent to no parent must send nothing.
    child.SetParent(nullptr);
    EXPECT_TRUE(log.empty());
    child.SetParent(&a);
    child.SetParent(&b);
    child.SetParent(nullptr);
    std::vector<std::string> expected = {"a:add", "a:remove", "b:add", "b:remove"};
    EXPECT_EQ(log, expected);
}

TEST(MessageHandler, MessagesClimbTheChain)
{
    std::vector<std::string> log;
    Node root(&log, "root"), middle(&log, "middle"), leaf(&log, "leaf");
    middle.SetParent(&root);
    leaf.SetParent(&middle);
    // Setting up the chain has logged its own add messages, which would spoil the comparison
    // below.
    log.clear();
    unsigned id = MessageHandler::GetNextMSGID();
    root.handles = id;
    EXPECT_TRUE(leaf.SendMessage(id, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(log, std::vector<std::string>{"root:handled"});
    // No node handles this id, so it climbs past the root and comes back as false.
    EXPECT_FALSE(leaf.SendMessage(id + 1000, nullptr, nullptr, nullptr, nullptr));
    // Leaf and middle are detached while the three nodes and the log still exist, since leaving a
    // parent sends it a message.
    leaf.SetParent(nullptr);
    middle.SetParent(nullptr);
}

namespace {

class CountingThread : public Thread {
public:
    // The counters are atomic because the worker changes them while the test reads them.
    std::atomic<int> stops{0};
    std::atomic<int> passes{0};
    // This one is a plain bool, so it has to be set before Start and left alone while the worker
    // runs.
    bool loop = true;
    int OnExecute() override
    {
        while (loop && IsRunning()) {
            if (!IsPaused()) {
                ++passes;
            }
            SDL_Delay(1);
        }
        return 7;
    }
    void OnStop() override { ++stops; }
};

// Gives up after 2000 waits of at least 1 ms without reporting it, so the caller must check the
// condition again afterwards.
void WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 2000 && !done(); ++i) {
        SDL_Delay(1);
    }
}

}  // namespace

TEST(Thread, BodyEndingOnItsOwnStopsOnce)
{
    CountingThread t;
    t.loop = false;
    t.Start();
    // Waits for both flags, so that OnStop has been counted before the check for exactly one stop.
    WaitUntil([&] { return !t.IsRunning() && !t.IsExecuting(); });
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.stops.load(), 1);
}

TEST(Thread, StopEndsTheLoopAndTheDestructorJoins)
{
    auto t = std::make_unique<CountingThread>();
    t->Start();
    // A counted pass proves that the body is in its loop before the test pauses and stops it.
    WaitUntil([&] { return t->passes > 0; });
    EXPECT_TRUE(t->IsExecuting());
    t->Pause();
    EXPECT_TRUE(t->IsPaused());
    t->Resume();
    t->Stop();
    WaitUntil([&] { return !t->IsExecuting(); });
    EXPECT_FALSE(t->IsExecuting());
    t.reset();
}

// An owner that looks right after Start sees a thread at work, also when
// the new thread has not been scheduled yet (its body waits at a gate, so
// that it cannot have ended before the look). Taking it for an ended one
// made the board sets' owner build them a second time beside the worker.
TEST(Thread, ExecutingFromStartBeforeTheThreadFirstRuns)
{
    class GatedThread : public Thread {
    public:
        std::atomic<bool> open{false};
        int OnExecute() override
        {
            while (!open) {
                SDL_Delay(1);
            }
            return 0;
        }
    };
    for (int round = 0; round < 20; ++round) {
        GatedThread t;
        t.Start();
        EXPECT_TRUE(t.IsExecuting()) << "round " << round;
        // The gate opens after the look at IsExecuting; opened earlier, the body could have ended
        // and the check would fail by chance.
        t.open = true;
        WaitUntil([&] { return !t.IsExecuting(); });
        EXPECT_FALSE(t.IsExecuting());
    }
}

TEST(Thread, StartTwiceMakesOneThreadAndRestartWorks)
{
    CountingThread t;
    t.Start();
    SDL_Thread* first = t.GetThread();
    t.Start();
    // The same handle shows that the second Start made no new thread.
    EXPECT_EQ(t.GetThread(), first);
    t.Stop();
    // The first worker must have ended before the restart, or Start would again find a running
    // thread.
    WaitUntil([&] { return !t.IsExecuting(); });
    t.Start();
    WaitUntil([&] { return t.IsExecuting(); });
    EXPECT_TRUE(t.IsRunning());
    t.Stop();
    WaitUntil([&] { return !t.IsExecuting(); });
}

TEST(Thread, KillWithoutThreadStillStops)
{
    CountingThread t;
    // With no worker, OnStop still runs once and the return value stays 0, not the 7 that the body
    // would give.
    t.Kill();
    EXPECT_EQ(t.stops.load(), 1);
    EXPECT_EQ(t.GetReturnValue(), 0);
}
