// The game flow on top may use every game floor below it.
#include "board/Board.h"
#include "familytree/Tree.h"
#include "hints/Balloon.h"
#include "inventory/Satchel.h"
