// The shipped animations of the back puzzle and the end of the game, read
// as text: every state the back starts exists, every state change names a
// state the stage runs (below 1000) that exists, and the cue points the back
// waits for are sent, so the congratulation cannot stop half-way.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Animation {
    std::set<int> states;
    std::vector<std::pair<int, int>> changes;   // from state, to state
    std::set<int> cuePoints;
};

Animation Read(const std::string& file)
{
    Animation a;
    std::ifstream in(std::string(GAME_DIR) + "/cfg/anims/" + file);
    EXPECT_TRUE(in.good()) << file;
    const std::regex section(R"(^\[State(\d+)\])");
    const std::regex change(R"(^(?:ChangeState|LoopState)=(\d+))");
    const std::regex cue(R"(^CuePoint=(\d+))");
    int current = -1;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::smatch m;
        if (std::regex_search(line, m, section)) {
            current = std::stoi(m[1]);
            a.states.insert(current);
        } else if (std::regex_search(line, m, change)) {
            a.changes.emplace_back(current, std::stoi(m[1]));
        } else if (std::regex_search(line, m, cue)) {
            a.cuePoints.insert(std::stoi(m[1]));
        }
    }
    return a;
}

TEST(ShippedEndAnimations, EveryStateTheBackStartsOrReachesRunsAndTheCuesItWaitsForAreSent)
{
    struct Case {
        const char* file;
        std::vector<int> started;
        std::vector<int> cues;
    };
    const Case cases[] = {
        {"bigtextbounce.cfg", {903}, {1, 200}},
        {"congratulation.cfg", {1, 10, 70, 80, 110, 111, 120, 150}, {10, 300, 500}},
        {"puzzletotablet.cfg", {10, 20, 31, 32, 33, 34, 35}, {400}},
        {"puzzletopicture.cfg", {10, 20, 30}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Animation a = Read(c.file);
        for (int state : c.started)
            EXPECT_TRUE(a.states.count(state)) << "state " << state;
        for (const auto& [from, to] : a.changes) {
            EXPECT_LT(to, 1000) << "state " << from << " changes to " << to << ", which the stage ignores";
            EXPECT_TRUE(a.states.count(to)) << "state " << from << " changes to the missing state " << to;
        }
        for (int cue : c.cues)
            EXPECT_TRUE(a.cuePoints.count(cue)) << "cue point " << cue;
    }
}

}  // namespace
