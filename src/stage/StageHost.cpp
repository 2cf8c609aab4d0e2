/*
 * Defines the static host pointer, null until SetHost gives one.
 */
#include "stage/StageHost.h"

StageHost* StageHost::_host = nullptr;
