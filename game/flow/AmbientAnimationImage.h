// AmbientAnimationImage is one of the living pictures around the boards and
// the tree of a generation: an animated member of the generation's ambient
// animation configuration, started at its own state base (100, 200, ...),
// that jumps to other states of its animation when the game screen reports
// an event (a board starting, a match, a win). Its "Init<base>" section
// lists the reactions as "StartStateEvent<i>=event,state" points; a pair
// with a 0 in it is no reaction. It belongs to the cast it is put on.
#pragma once

#include <utility>
#include <vector>

#include "stage/CastMemberImage.h"

class AmbientAnimationImage : public CastMemberImage {
public:
    static constexpr int kMaxReactions = 99;

    // A member of that configuration (not owned), not yet started; Init
    // reads its reactions and starts it.
    AmbientAnimationImage(ConfigFile* cfg, int stateBase);

    void Init();
    // Every reaction to the event: its state, after 1 ms.
    void OnEvent(int event);

    int GetStateBase() const { return _stateBase; }
    const std::vector<std::pair<int, int>>& GetReactions() const { return _reactions; }

private:
    int _stateBase;                                  // 100 x its number in the configuration
    std::vector<std::pair<int, int>> _reactions;    // (event, state), in the file's order
};
