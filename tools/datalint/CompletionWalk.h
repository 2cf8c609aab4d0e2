// Walks a game folder's family as a player would go through it, and names
// every gap that would stop the game from being completed: the tree's
// members and generations, each member's boards, the piece each board
// awards and the card that takes it (every piece awarded exactly once and
// shown by the inventory), the order in which winning boards opens the
// generations from the starting members up to the last one, the last
// member's back puzzle filling, and the display texts and hints that the
// game asks for by names it makes from the family (stories, lose dialog,
// story-win lines). Whether a board can be won is asked of the caller
// (the suite plays it with the solver), only for the boards the walk plays.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LintFinding.h"

class LintConfig;

class CompletionWalk {
public:
    // True when the board is won within its limits; false with the reason.
    using BoardWin = std::function<bool(const std::string& board, std::string& why)>;

    // sourceFolder: the repository, whose game/ and src/ are scanned for the
    // hint and display-text names the code asks for; empty skips that scan.
    CompletionWalk(const std::string& gameFolder, const std::string& sourceFolder, BoardWin win);
    ~CompletionWalk();
    CompletionWalk(const CompletionWalk&) = delete;
    CompletionWalk& operator=(const CompletionWalk&) = delete;

    std::vector<LintFinding> Run();

    // The boards the walk won, in the order it played them.
    const std::vector<std::string>& Played() const { return _played; }
    // The generations in the order they opened, the starting ones first.
    const std::vector<int>& Opened() const { return _opened; }

private:
    // One piece of a puzzle: the member whose card takes it, the back
    // puzzle or the front, the index in its img%d list.
    struct Piece {
        std::string member;
        bool back = false;
        int index = 0;
        bool operator<(const Piece& o) const
        {
            return member != o.member ? member < o.member : back != o.back ? back < o.back : index < o.index;
        }
    };
    struct Board {
        std::string name;
        int index = 0;       // n of boardName<n>
        int hints = 0;       // boardHints<n>: a tutorial
        bool locked = false; // needs another board won first
        Piece award;         // index 0: awards nothing
    };
    struct Member {
        std::string name, file;
        int generation = -1;
        bool starting = false;
        std::vector<Board> boards;
        std::vector<std::string> front, back;  // piece images, img1.. of [puzzle] / [backpuzzle]
    };

    void Add(const std::string& file, const std::string& section, const std::string& key, const std::string& problem);
    std::string Registered(const std::string& name) const;
    LintConfig* Open(const std::string& name);
    bool LoadTree();
    void LoadMember(Member& m);
    void CheckGenerationLists();
    void CheckAwards();
    void CheckTexts();
    void CheckHints();
    // Capture 1 of every match of pattern in the sources of game/ and src/.
    std::set<std::string> SourceLiterals(const std::string& pattern) const;
    void WalkGenerations();
    bool PlayBoard(const Member& m, const Board& b);
    std::string PieceImage(const Piece& p) const;

    std::string _game, _source;
    BoardWin _win;
    std::vector<LintFinding> _findings;
    std::map<std::string, std::unique_ptr<LintConfig>> _configs;  // by registered name
    std::vector<Member> _members;                                  // in the tree's [nodes] order
    std::map<std::string, size_t> _byName;
    std::set<int> _open;
    std::vector<int> _opened;
    std::vector<std::string> _played;
    std::set<Piece> _placed;  // pieces the walk's wins have awarded
    int _won = 0;             // boards and tutorials won so far
};
