// A core header that reaches up to the stage: the include check refuses it.
#pragma once

#include "core/Text.h"
#include "stage/Cast.h"
