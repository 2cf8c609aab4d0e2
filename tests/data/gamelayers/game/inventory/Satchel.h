#pragma once

#include "core/Text.h"
#include "hints/Balloon.h"
