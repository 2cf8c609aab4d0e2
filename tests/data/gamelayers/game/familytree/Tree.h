#pragma once

#include "board/Board.h"
#include "inventory/Satchel.h"
