// The faint patterns of the board art of each art set 2..13: the large
// motif of the backing's recess and the pattern that runs across the sheet
// of space tiles, so that neighbouring tiles join into one picture. Both
// are values about 0 (most of the surface) reaching about 1 on the lit
// strokes and -1 in the shaded ones; the caller turns them into a small
// change of brightness, so the items on top stay easy to read.
#pragma once

// (x, y) in pixels from the recess's top-left corner (520 x 440).
double RecessMotif(int set, double x, double y);
// (x, y) in pixels of the 520 x 440 sheet of tiles.
double TilePattern(int set, double x, double y);
// Smooth value noise in [0, 1] on a lattice of the given cell size, the
// grain the motifs are made of, for the other pictures to share; each salt
// gives a different field.
double ValueNoise(double x, double y, double cell, int salt);
