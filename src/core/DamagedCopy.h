// Judges a player's own copy of a configuration (the player list, a
// progress file, their scrambled copies) and keeps a damaged one aside:
// renamed beside itself, never overwritten, so that nothing the player made
// is lost to the next save.
#pragma once

#include <vector>

#include "core/Text.h"

class DamagedCopy {
public:
    // What is wrong with the plain copy at path, or empty when it reads as
    // a configuration: not a file, emptied or cut to nothing, holding bytes
    // no text has, or without a single section.
    static wstring16 PlainProblem(const wstring16& path, long smallest);
    // The same for a scrambled copy, whose check line must match.
    static wstring16 ScrambledProblem(const wstring16& path, long smallest);
    // Renames the copy beside itself ("players.cfg" to
    // "players.cfg.damaged", then ".damaged2" and on); the new name, or
    // empty when it could not be renamed.
    static wstring16 SetAside(const wstring16& path);
    // The same name, for a copy of it; the copy itself stays.
    static wstring16 CopyAside(const wstring16& path);
    // The files kept aside in this run, for the game to tell the player
    // once it can show a message: noted as they are kept, taken (and
    // forgotten) by the one that tells.
    static void NoteKeptAside(const wstring16& keptAs);
    static std::vector<wstring16> TakeKeptAside();
};
