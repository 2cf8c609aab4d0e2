#pragma once

#include "hints/Balloon.h"
#include "inventory/Satchel.h"
